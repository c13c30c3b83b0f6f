/*
 * Drives the sign-in dialog with keys, clicks and commands against a fake online service and
 * checks its outcome, its controls and the account it stores. The fixture points the settings and
 * the server config at the fake before a dialog is built. A sign-in then runs as a request that
 * the dialog follows by timer, so a test starts it and delivers ticks until the dialog is idle
 * before it looks at the result.
 */
#include "online/ui/sign_in_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "online/stored_account.h"
#include "platform/profile.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/test_environment.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kSignInDlgUser = 1249;
constexpr int32_t kSignInDlgPassword = 1250;
constexpr int32_t kSignInDlgAutoCheck = 1252;
constexpr int32_t kSignInDlgButton = 1253;
constexpr int32_t kSignInDlgSignUp = 1328;
constexpr int32_t kSignInDlgForgot = 1251;
constexpr int32_t kSignInDlgBusy = 1292;

class SignInDlgTest : public test::EnvironmentTest {
protected:
    // The members are built before this body runs, so the service already has its host when the
    // config takes it over.
    SignInDlgTest() {
        service_.UseInSettings();
        config_.mainServer = service_.Host();
    }

    // Selecting first makes the first key replace a stored text instead of adding to it. An empty
    // text types nothing and leaves the old one in place.
    void Type(CSignInDlg& dialog, int32_t id, const char* text) {
        auto& edit = dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(id));
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromUtf8(text));
    }

    // Delivers the dialog's timer ticks until its request ends.
    void TickUntilIdle(CSignInDlg& dialog) {
        // The first function ticks and tells whether the request has ended; the second waits for
        // the flow's activity, up to the limit, so the loop need not spin.
        test::StepUntil(
            [&] {
                dialog.DeliverTimer(CSignInDlg::kTimerId);
                return !dialog.IsBusy();
            },
            [&](std::chrono::milliseconds limit) { dialog.GetFlow().WaitForActivity(limit); });
    }

    test::FakeOnlineService service_;
    test::MemoryServerConfig config_;
};

TEST_F(SignInDlgTest, ShowsTheStoredAccountAndAutoSignInDefaultsOn) {
    ASSERT_TRUE(SaveStoredAccount({"anna_b", "Stored_pw1", false}));
    // Removed after the save, so that the dialog meets a missing value and has to fall back on its
    // default.
    AppProfile().RemoveKey("Reg", "AutoLogin");
    CSignInDlg dialog(nullptr, config_, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Sign in to Tarveny Online");
    EXPECT_EQ(dialog.GetDlgItemText(kSignInDlgUser), "anna_b");
    EXPECT_EQ(dialog.GetDlgItemText(kSignInDlgPassword), "Stored_pw1");
    EXPECT_EQ(dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(kSignInDlgPassword)).echoMode(),
              QLineEdit::Password);
    EXPECT_TRUE(dialog.IsAutoSignInShown());
    dialog.OnCommand(kSignInDlgAutoCheck, STN_CLICKED);
    EXPECT_FALSE(dialog.IsAutoSignInShown());
    // Control 1421 flips the same choice as the picture: on at first, off by 1252, on again here.
    dialog.OnCommand(1421, STN_CLICKED);
    EXPECT_TRUE(dialog.IsAutoSignInShown());
}

TEST_F(SignInDlgTest, SigningInByTypingClosesAsSignedInAndStoresTheAccount) {
    // This reply signs in although its first number is negative, unlike the -222 below; its second
    // number, 4, comes back as the credits.
    service_.Answer("qv_gd", "-223 4 1 0 " + service_.Host());
    CSignInDlg dialog(nullptr, config_, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    Type(dialog, kSignInDlgUser, "anna_b");
    Type(dialog, kSignInDlgPassword, "Typed_pw2");
    dialog.OnCommand(kSignInDlgAutoCheck, STN_CLICKED);
    QTest::mouseClick(dialog.GetDlgItem(kSignInDlgButton), Qt::LeftButton);
    ASSERT_TRUE(dialog.IsBusy());
    EXPECT_TRUE(dialog.HasTimer(CSignInDlg::kTimerId));
    for (const int32_t id : {kSignInDlgButton, kSignInDlgSignUp, kSignInDlgForgot,
                             kSignInDlgUser, kSignInDlgPassword}) {
        EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
    }
    // Cancel stays usable while the request runs, as the way out of it.
    EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->isEnabled());
    TickUntilIdle(dialog);
    EXPECT_EQ(dialog.GetOutcome(), SignInOutcome::SignedIn);
    EXPECT_FALSE(dialog.GetStanding().expired);
    EXPECT_EQ(dialog.GetStanding().credits, 4);
    EXPECT_FALSE(dialog.HasTimer(CSignInDlg::kTimerId));
    const StoredAccount stored = LoadStoredAccount();
    EXPECT_EQ(stored.userName, "anna_b");
    EXPECT_EQ(stored.password, "Typed_pw2");
    EXPECT_FALSE(stored.autoLogin);
}

TEST_F(SignInDlgTest, AFailureLeavesTheDialogOpenAndIdle) {
    service_.Answer("qv_gd", "-222");
    CSignInDlg dialog(nullptr, config_, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    Type(dialog, kSignInDlgUser, "anna_b");
    Type(dialog, kSignInDlgPassword, "Typed_pw2");
    dialog.OnCommand(kSignInDlgButton, BN_CLICKED);
    TickUntilIdle(dialog);
    // Cancelled is also what a dialog reports that is still open after a refusal.
    EXPECT_EQ(dialog.GetOutcome(), SignInOutcome::Cancelled);
    EXPECT_EQ(environment_.Prompts().Texts(), std::vector<std::string>{"Password not match!"});
    EXPECT_TRUE(dialog.GetDlgItem(kSignInDlgButton)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(kSignInDlgBusy)->isHidden());
}

TEST_F(SignInDlgTest, TheBusyPictureBlinksEveryThreeRefreshes) {
    CSignInDlg dialog(nullptr, config_, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    Type(dialog, kSignInDlgUser, "anna_b");
    Type(dialog, kSignInDlgPassword, "Typed_pw2");
    dialog.OnCommand(kSignInDlgButton, BN_CLICKED);
    // Without the timer no tick can refresh the picture in between, so the count moves just with
    // the calls below.
    dialog.KillTimer(CSignInDlg::kTimerId);
    std::string pattern;
    // Twelve refreshes cover two periods of six, and the 18 characters searched hold such a run
    // from any phase: a start at the second shown refresh gives ##---###---#, found at offset 1.
    for (int refresh = 0; refresh < 12; ++refresh) {
        dialog.UpdateControls();
        pattern += dialog.GetDlgItem(kSignInDlgBusy)->isHidden() ? '-' : '#';
    }
    // Three refreshes shown, three hidden, from wherever the count stood.
    EXPECT_NE(std::string("###---###---###---").find(pattern), std::string::npos) << pattern;
}

TEST_F(SignInDlgTest, SignUpAndCancelEndWithTheirOutcomes) {
    {
        CSignInDlg dialog(nullptr, config_, test::FastOnlineOptions());
        // The hook is set before DoModal, which blocks until the dialog ends.
        test::WhenModalOpens([&dialog](QWidget&) {
            QTest::mouseClick(dialog.GetDlgItem(kSignInDlgSignUp), Qt::LeftButton);
        });
        // Signing up also returns IDOK, so GetOutcome is what tells it from a sign-in.
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetOutcome(), SignInOutcome::SignUp);
    }
    CSignInDlg dialog(nullptr, config_, test::FastOnlineOptions());
    test::WhenModalOpens([&dialog](QWidget&) { test::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetOutcome(), SignInOutcome::Cancelled);
    EXPECT_TRUE(service_.Requests().empty());
}

}  // namespace
}  // namespace tarveny
