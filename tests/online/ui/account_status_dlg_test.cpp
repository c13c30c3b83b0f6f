/*
 * Checks the account status dialog: which text it shows for a given expiry flag and credit count,
 * when it lets the user continue, and which outcome each way of closing it reports. The text cases
 * only initialize the dialog and read its controls. The others run DoModal, with a callback
 * registered beforehand to act inside the modal loop.
 */
#include "online/ui/account_status_dlg.h"

#include <gtest/gtest.h>

#include <QTest>

#include "online/stored_account.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kStatusDlgContinue = 1181;
constexpr int32_t kStatusDlgOtherUser = 1256;

struct StatusCase {
    bool expired;
    int32_t credits;
    const char* supportEmail;
    const char* text;
    bool continueEnabled;
};

// The rows fix the precedence. Credits of -100 mean disabled even when the account is also
// expired, as in the second row; expired comes next and wins over 7 credits; a count of 0 or -3
// means the quota is used up. An empty support address is replaced by "the service's support".
const StatusCase kStatusCases[] = {
    {false, -100, "help@tarveny.example",
     "Your Tarveny Online account is disabled. Please contact help@tarveny.example.", false},
    {true, -100, "", "Your Tarveny Online account is disabled. Please contact the service's support.",
     false},
    {true, 7, "help@tarveny.example",
     "Your account has expired. Please contact help@tarveny.example to renew your account.", false},
    {false, 0, "",
     "You are running out of quota for this month. Please contact the service's support.", false},
    {false, -3, "help@tarveny.example",
     "You are running out of quota for this month. Please contact help@tarveny.example.", false},
};

class AccountStatusDlgTest : public test::EnvironmentTest {};

TEST_F(AccountStatusDlgTest, StatusTextsAndContinueFollowTheStanding) {
    ASSERT_TRUE(SaveStoredAccount({"anna_b", "Stored_pw1", true}));
    for (const StatusCase& test : kStatusCases) {
        SCOPED_TRACE(test.text);
        AppProfile().SetString("Online", "SupportEmail", test.supportEmail);
        CAccountStatusDlg dialog(nullptr, test.expired, test.credits);
        // Creates the controls without entering a modal loop, so they can be read directly.
        dialog.EnsureInitialized();
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Validating your username");
        EXPECT_EQ(dialog.GetStatusText(), test.text);
        EXPECT_EQ(dialog.GetDlgItemText(1259), "anna_b");
        EXPECT_EQ(dialog.GetDlgItem(kStatusDlgContinue)->isEnabled(), test.continueEnabled);
        // isVisible would be false for any control here, as the dialog itself is not shown;
        // isHidden is true only for a control that was hidden explicitly.
        EXPECT_TRUE(dialog.GetDlgItem(1292)->isHidden());
    }
}

TEST_F(AccountStatusDlgTest, AnAccountWithCreditsIsNeverShown) {
    CAccountStatusDlg dialog(nullptr, false, 5);
    bool opened = false;
    // Expected not to run. It closes the window so that a dialog opened by mistake fails the test
    // instead of blocking it.
    test::WhenModalOpens([&opened](QWidget& modal) {
        opened = true;
        modal.close();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetOutcome(), AccountStatusOutcome::ContinueSending);
    // Runs the event loop briefly, giving a pending callback the chance to fire before the flag is
    // checked.
    QTest::qWait(20);
    EXPECT_FALSE(opened);
    // The callback was not used up and refers to a local variable, so it must be dropped before
    // the test returns.
    test::CancelModalWaits();
}

TEST_F(AccountStatusDlgTest, ButtonsEndWithTheirOutcomesAndTheCheckIsStored) {
    // Starting from 0 means that the 1 read later can only come from the click on control 1257.
    AppProfile().SetInt("Reg", "AutoLogin", 0);
    {
        CAccountStatusDlg dialog(nullptr, false, 0);
        test::WhenModalOpens([&dialog](QWidget&) {
            dialog.OnCommand(1257, STN_CLICKED);
            QTest::mouseClick(dialog.GetDlgItem(kStatusDlgOtherUser), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // IDOK alone is ambiguous, since continuing to send returns it too; the outcome tells the
        // two apart.
        EXPECT_EQ(dialog.GetOutcome(), AccountStatusOutcome::SignInAsOther);
    }
    EXPECT_EQ(AppProfile().GetInt("Reg", "AutoLogin", 0), 1);

    CAccountStatusDlg dialog(nullptr, true, 2);
    test::WhenModalOpens([&dialog](QWidget&) { test::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetOutcome(), AccountStatusOutcome::Cancelled);
}

}  // namespace
}  // namespace tarveny
