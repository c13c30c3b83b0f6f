/*
 * Checks that the FTP account dialog hands back edited values on OK and the caller's own values on
 * Cancel. A test sets the account through the setters, opens the dialog, edits its controls from a
 * callback that runs while it is modal, and reads the getters after it has closed. Passive mode
 * has both a shown state, which clicks flip, and a returned one, which changes only when OK is
 * pressed.
 */
#include "output/web/ftp_account_dlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/ui/ui_test_support.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kAccountSiteEdit = 1667;
constexpr int32_t kAccountUserEdit = 1668;
constexpr int32_t kAccountPasswordEdit = 1669;
constexpr int32_t kAccountFolderEdit = 1670;
constexpr int32_t kAccountPassiveCheck = 1841;
constexpr int32_t kAccountPassiveLabel = 1842;

struct FtpAccount {
    std::string site;
    std::string user;
    std::string password;
    std::string folder;
    bool passive = true;

    // Compares all the fields, so one check on a read-back account covers everything the dialog
    // returns.
    bool operator==(const FtpAccount&) const = default;
};

// GoogleTest calls this to show an account in a failure message. It prints a fixed word where the
// password would be, so the password stays out of test logs.
void PrintTo(const FtpAccount& account, std::ostream* out) {
    *out << account.site << " " << account.user << " (password) " << account.folder << " "
         << (account.passive ? "passive" : "active");
}

const FtpAccount kAccountCallersAccount = {"ftp.example.org", "anna", "s3cret!", "/shows", true};

void Fill(CFtpAccountDlg& dialog, const FtpAccount& account) {
    dialog.SetFtpSite(account.site);
    dialog.SetUserName(account.user);
    dialog.SetPassword(account.password);
    dialog.SetUploadFolder(account.folder);
    dialog.SetPassiveMode(account.passive);
}

FtpAccount Read(const CFtpAccountDlg& dialog) {
    return {dialog.GetFtpSite(), dialog.GetUserName(), dialog.GetPassword(),
            dialog.GetUploadFolder(), dialog.GetPassiveMode()};
}

// The cast to a reference throws if the control is not a line edit, so a wrong id fails the test
// at once.
QLineEdit& Edit(CFtpAccountDlg& dialog, int32_t id) {
    return dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(id));
}

// Types over every field of the open dialog and flips passive mode, then ends it.
void EditEverything(CFtpAccountDlg& dialog, int32_t ending) {
    for (const auto& [id, text] : std::initializer_list<std::pair<int32_t, const char*>>{
             {kAccountSiteEdit, "upload.example.net"},
             {kAccountUserEdit, "bert"},
             {kAccountPasswordEdit, "n3w pass"},
             {kAccountFolderEdit, "/www/album"}}) {
        QLineEdit& edit = Edit(dialog, id);
        // With the old text selected, the first key typed replaces it; otherwise the new text
        // would be added to the caller's.
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromUtf8(text));
    }
    // Flips the mode rather than setting it: an account that starts passive ends up active.
    dialog.OnCommand(kAccountPassiveLabel, STN_CLICKED);
    // Enter applies the edits but presses no button (the dialogs' rule): OK is clicked.
    if (ending == IDOK) {
        QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
    } else {
        test::PressKey(dialog, Qt::Key_Escape);
    }
}

TEST(FtpAccountDlgTest, OkReturnsTheEditedAccount) {
    CFtpAccountDlg dialog(nullptr);
    Fill(dialog, kAccountCallersAccount);
    // Registered before DoModal, which does not return until the dialog has ended; the callback is
    // the only chance to act on the open dialog.
    test::WhenModalOpens([&dialog](QWidget&) {
        EXPECT_EQ(Edit(dialog, kAccountSiteEdit).text().toStdString(), kAccountCallersAccount.site);
        EXPECT_EQ(Edit(dialog, kAccountPasswordEdit).text().toStdString(),
                  kAccountCallersAccount.password);
        EditEverything(dialog, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Read(dialog),
              (FtpAccount{"upload.example.net", "bert", "n3w pass", "/www/album", false}));
}

TEST(FtpAccountDlgTest, CancelReturnsTheCallersValuesUnchanged) {
    CFtpAccountDlg dialog(nullptr);
    Fill(dialog, kAccountCallersAccount);
    // The same edits as in the OK test, so the two differ only in how the dialog ends. The getters
    // must not pick up what is left in the controls.
    test::WhenModalOpens([&dialog](QWidget&) { EditEverything(dialog, IDCANCEL); });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Read(dialog), kAccountCallersAccount);
}

TEST(FtpAccountDlgTest, TheCheckAndItsLabelBothTogglePassiveMode) {
    CFtpAccountDlg dialog(nullptr);
    dialog.SetPassiveMode(false);
    // Creates the controls without opening the dialog, so clicks can be delivered without a modal
    // loop.
    dialog.EnsureInitialized();
    EXPECT_FALSE(dialog.IsPassiveModeShown());
    dialog.OnCommand(kAccountPassiveCheck, STN_CLICKED);
    EXPECT_TRUE(dialog.IsPassiveModeShown());
    dialog.OnCommand(kAccountPassiveLabel, STN_CLICKED);
    EXPECT_FALSE(dialog.IsPassiveModeShown());
    EXPECT_EQ(dialog.GetDlgItemText(kAccountPassiveLabel), "Passive");
}

TEST(FtpAccountDlgTest, ThePasswordEditEchoesNoText) {
    CFtpAccountDlg dialog(nullptr);
    Fill(dialog, kAccountCallersAccount);
    dialog.EnsureInitialized();
    const QLineEdit& password = Edit(dialog, kAccountPasswordEdit);
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    EXPECT_FALSE(password.displayText().contains(QStringLiteral("s3cret")));
    // One mask character stands for each character typed, so "s3cret!" shows as 7.
    EXPECT_EQ(password.displayText().size(),
              QString::fromStdString(kAccountCallersAccount.password).size());
    for (const int32_t id : {kAccountSiteEdit, kAccountUserEdit, kAccountFolderEdit}) {
        EXPECT_EQ(Edit(dialog, id).echoMode(), QLineEdit::Normal) << id;
    }
}

}  // namespace
}  // namespace tarveny
