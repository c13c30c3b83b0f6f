/*
 * Drives the account dialog as a user would: a test types into its edits, gives the OK command and
 * steps the dialog's timer by hand until the work ends. The fixture points the settings and the
 * server configuration at a fake online service, so a test can read back what the dialog sent. The
 * cases follow a request from the range of the year, through an address refused before anything is
 * sent, to an account that the service accepts but whose last check fails.
 */
#include "online/ui/create_account_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "online/account_validation.h"
#include "online/stored_account.h"
#include "tests/online/online_test_support.h"
#include "tests/support/fake_online_service.h"
#include "tests/support/local_ftp_server.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/test_environment.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kCreateDlgYear = 1505;
// Fill pairs this list with its texts by index, so the order matters: the password goes to both
// 1263 and 1264, the address to 1266 and the year comes last.
constexpr int32_t kCreateDlgEdits[] = {1262, 1263, 1264, 1266, kCreateDlgYear};

class CreateAccountDlgTest : public test::EnvironmentTest {
protected:
    CreateAccountDlgTest() {
        service_.UseInSettings();
        service_.Answer("qv_pn", "0");
        config_.mainServer = service_.Host();
    }

    void Fill(CCreateAccountDlg& dialog, const char* email, const char* year) {
        const char* texts[] = {"new_user", "Fresh_Pass9", "Fresh_Pass9", email, year};
        for (size_t i = 0; i < std::size(kCreateDlgEdits); ++i) {
            auto& edit = dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(kCreateDlgEdits[i]));
            // Typed keys replace a selection. Without it they would be added to the text already
            // there, such as the 1980 the year edit starts with.
            edit.selectAll();
            QTest::keyClicks(&edit, QString::fromUtf8(texts[i]));
        }
    }

    test::FakeOnlineService service_;
    test::MemoryServerConfig config_;
};

TEST_F(CreateAccountDlgTest, YearBornIsKeptWithinOneAnd2100) {
    CCreateAccountDlg dialog(nullptr, config_, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Creating Tarveny Online account");
    EXPECT_EQ(dialog.GetDlgItemText(kCreateDlgYear), "1980");
    // Values out of range are clamped, not refused: 3000 becomes 2100 and 0 becomes 1. Text that
    // is no number counts as 1, and a number too large for 64 bits still ends at 2100.
    for (const auto& [typed, kept] : {std::pair{"3000", 2100}, std::pair{"0", 1},
                                      std::pair{"1975", 1975}, std::pair{"x", 1},
                                      std::pair{"99999999999999999999", 2100}}) {
        dialog.SetDlgItemText(kCreateDlgYear, typed);
        dialog.Apply();
        EXPECT_EQ(dialog.GetYearBorn(), kept) << typed;
    }
}

TEST_F(CreateAccountDlgTest, ARefusedAddressSendsNothingAndKeepsTheDialogIdle) {
    CCreateAccountDlg dialog(nullptr, config_, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    Fill(dialog, "a!b@c", "1975");
    dialog.OnCommand(IDOK, BN_CLICKED);
    // The address is checked inside OnCommand, so the dialog is idle here without a single timer
    // step.
    EXPECT_FALSE(dialog.IsBusy());
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Your email address is not valid!"});
    EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(CreateAccountDlgTest, WhileBusyOnlyCancelIsUsableAndAFailedCheckKeepsItOpen) {
    test::TempFolder folder;
    fs::create_directories(folder.Path() / "home");
    test::FtpTestServerOptions options;
    // The host knows new_user under another password than the Fresh_Pass9 that Fill types, so the
    // login with the new account is refused.
    options.users = {{"new_user", "wrong", folder.Path() / "home"}};
    test::LocalFtpServer hosting(options);
    service_.Answer("qv_au", "0 " + hosting.Site());
    service_.Answer("qv_gd", "0 5 0 0 " + hosting.Site());

    CCreateAccountDlg dialog(nullptr, config_, test::FastOnlineOptions());
    dialog.EnsureInitialized();
    Fill(dialog, "new@example.org", "3000");
    dialog.OnCommand(IDOK, BN_CLICKED);
    ASSERT_TRUE(dialog.IsBusy());
    // The year typed as 3000 is written back to the edit as 2100, and the same value is the last
    // field of the request checked below.
    EXPECT_EQ(dialog.GetDlgItemText(kCreateDlgYear), "2100");
    for (const int32_t id : kCreateDlgEdits) {
        EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
    }
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(IDCANCEL)->isEnabled());
    test::StepUntil(
        [&] {
            dialog.DeliverTimer(CCreateAccountDlg::kTimerId);
            return !dialog.IsBusy();
        },
        [&](std::chrono::milliseconds limit) { dialog.GetFlow().WaitForActivity(limit); });
    EXPECT_EQ(environment_.Prompts().Texts().back(),
              "Failed to validate your created account.\nError code: 0014");
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
    // The service had accepted the account by now, yet a failed check must leave neither a stored
    // account nor an hServer behind.
    EXPECT_EQ(LoadStoredAccount().userName, "");
    EXPECT_EQ(config_.hServer, "");
    ASSERT_EQ(service_.RequestsOf("qv_au").size(), 1u);
    EXPECT_EQ(service_.RequestsOf("qv_au")[0].fields.back(), "2100");
}

}  // namespace
}  // namespace tarveny
