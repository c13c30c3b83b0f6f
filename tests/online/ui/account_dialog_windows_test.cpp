/*
 * Signs an OnlineSession in through the real dialog windows while a fake service answers its
 * requests. SignIn does not return while a modal dialog is open, so each test registers a
 * WhenModalOpens callback beforehand, and that callback plays the user from inside the dialog's
 * loop. The SignIn helper then polls the session until it reports something other than kWorking.
 */
#include "online/ui/account_dialog_windows.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "online/online_session.h"
#include "online/stored_account.h"
#include "online/ui/account_status_dlg.h"
#include "online/ui/sign_in_dlg.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"

namespace tarveny {
namespace {

class AccountDialogWindowsTest : public test::EnvironmentTest {
protected:
    AccountDialogWindowsTest() {
        service_.UseInSettings();
        service_.Answer("qv_pn", "0");
        config_.mainServer = service_.Host();
    }

    int32_t SignIn() {
        // The session's SignIn both starts the work and continues it, so the predicate calls it
        // repeatedly and keeps the last result for the caller.
        int32_t result = OnlineSession::kWorking;
        test::StepUntil(
            [&] { return (result = session_.SignIn()) != OnlineSession::kWorking; },
            [&](std::chrono::milliseconds limit) { session_.WaitForActivity(limit); });
        return result;
    }

    test::FakeOnlineService service_;
    test::MemoryServerConfig config_;
    // Must stay above session_, whose initializer takes it; the session is also destroyed first.
    AccountDialogWindows dialogs_{config_, test::FastOnlineOptions()};
    OnlineSession session_{config_, dialogs_, test::FastOnlineOptions()};
};

// The sign-in dialog's own timer runs inside its modal loop here, as it does for the user.
TEST_F(AccountDialogWindowsTest, TypingIntoTheSignInDialogSignsTheSessionIn) {
    service_.Answer("qv_gd", "0 5 0 0 " + service_.Host());
    std::string title;
    test::WhenModalOpens([&title](QWidget& modal) {
        title = modal.windowTitle().toStdString();
        // The cast to a reference throws when a different dialog opens, so the wrong window cannot
        // pass unnoticed.
        auto& dialog = dynamic_cast<CSignInDlg&>(modal);
        for (const auto& [id, text] : {std::pair{1249, "anna_b"}, std::pair{1250, "Typed_pw2"}}) {
            auto& edit = dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(id));
            // Selecting everything first makes the typed text replace whatever the field already
            // holds.
            edit.selectAll();
            QTest::keyClicks(&edit, QString::fromUtf8(text));
        }
        QTest::mouseClick(dialog.GetDlgItem(1253), Qt::LeftButton);
    });
    EXPECT_EQ(SignIn(), OnlineSession::kFinished);
    EXPECT_EQ(title, "Sign in to Tarveny Online");
    EXPECT_EQ(session_.GetCredits(), 5);
    EXPECT_FALSE(session_.IsExpired());
    EXPECT_EQ(LoadStoredAccount().password, "Typed_pw2");
    // One request in all: the session takes over the dialog's result and does not ask for the
    // account details a second time.
    ASSERT_EQ(service_.RequestsOf("qv_gd").size(), 1u);
}

TEST_F(AccountDialogWindowsTest, AnExpiredAccountShowsItsStatusAndCancels) {
    // An account stored with automatic sign-in lets the session go ahead without the sign-in
    // dialog, so the first window to open is the status dialog.
    ASSERT_TRUE(SaveStoredAccount({"anna_b", "Stored_pw1", true}));
    service_.Answer("qv_gd", "-225 3 1 0 " + service_.Host());
    std::string status;
    test::WhenModalOpens([&status](QWidget& modal) {
        auto& dialog = dynamic_cast<CAccountStatusDlg&>(modal);
        status = dialog.GetStatusText();
        // The reply grants 3 credits, yet the button stays disabled because code -225 marks the
        // account as expired.
        EXPECT_FALSE(dialog.GetDlgItem(1181)->isEnabled());
        test::PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(SignIn(), OnlineSession::kCancelled);
    EXPECT_EQ(status,
              "Your account has expired. Please contact the service's support to renew your "
              "account.");
}

}  // namespace
}  // namespace tarveny
