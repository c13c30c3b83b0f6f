// Tab follows each online dialog's template, skipping the controls that are hidden or
// disabled, and comes round to where it started. Picture checks take the focus, so that
// Space can flip them.
#include <gtest/gtest.h>

#include <QApplication>

#include "online/ui/address_book_dlg.h"
#include "online/ui/create_account_dlg.h"
#include "online/ui/insert_messages_tab_dlg.h"
#include "online/ui/sign_in_dlg.h"
#include "online/ui/upload_show_dlg.h"
#include "platform/profile.h"
#include "tests/support/memory_server_config.h"
#include "tests/support/test_environment.h"
#include "tests/ui/keyboard_focus.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

class OnlineDialogsKeyboardTest : public test::EnvironmentTest {
protected:
    // The ids Tab visits from the dialog's first focus, one more than the cycle holds.
    static std::vector<int32_t> TabCycle(CDialog& dialog, int steps) {
        test::ActivateWindow(dialog);
        std::vector<int32_t> ids = test::FocusRun(dialog, steps);
        dialog.close();
        return ids;
    }

    test::MemoryServerConfig config_;
};

TEST_F(OnlineDialogsKeyboardTest, SignInTabsThroughItsEditsAndButtons) {
    CSignInDlg dialog(nullptr, config_);
    dialog.EnsureInitialized();
    EXPECT_EQ(TabCycle(dialog, 8),
              (std::vector<int32_t>{1249, 1250, 1252, 1253, 1328, IDCANCEL, 1251, 1249}));
}

TEST_F(OnlineDialogsKeyboardTest, AccountCreationTabsThroughItsFieldsThenItsButtons) {
    CCreateAccountDlg dialog(nullptr, config_);
    dialog.EnsureInitialized();
    EXPECT_EQ(TabCycle(dialog, 8),
              (std::vector<int32_t>{1262, 1263, 1264, 1266, 1505, IDOK, IDCANCEL, 1262}));
}

// With the hosted account chosen, the own site's FTP settings, Organize (no manager) and
// the progress's Cancel are hidden; without a name Start uploading and Preview are disabled.
TEST_F(OnlineDialogsKeyboardTest, TheUploadDialogSkipsTheButtonsItHidesOrDisables) {
    AppProfile().SetInt("UploadShow", "Tips", 0);
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {"", {1532, 1625, 1687, 1853, 1688, 1637, IDCANCEL, 1532}},
        {"My show", {1532, 1625, 1687, 1853, 1688, 1637, 1630, 1629, IDCANCEL, 1532}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CUploadShowDlg dialog(nullptr);
        dialog.EnsureInitialized();
        dialog.SetDlgItemText(1625, test.name);
        dialog.ApplyAndUpdate();
        EXPECT_EQ(TabCycle(dialog, static_cast<int>(test.ids.size())), test.ids);
    }
}

TEST_F(OnlineDialogsKeyboardTest, TheEmptyAddressBookTabsThroughItsListAndTheButtonsItCanUse) {
    CAddressBookDlg dialog(nullptr);
    dialog.EnsureInitialized();
    EXPECT_EQ(TabCycle(dialog, 5), (std::vector<int32_t>{1532, 1273, 1276, IDCANCEL, 1532}));
}

// The six recipients row by row, the address book, the sender, subject and message, then
// Send and Back; Tab leaves the message box instead of typing into it.
TEST_F(OnlineDialogsKeyboardTest, TheECardPageTabsRowByRowThroughTheCard) {
    CInsertMessagesTabDlg page(nullptr);
    page.EnsureInitialized();
    EXPECT_EQ(TabCycle(page, 20),
              (std::vector<int32_t>{1075, 1076, 1083, 1084, 1078, 1079, 1085, 1086, 1080, 1082, 1087,
                                    1088, 1275, 1073, 1074, 1267, 1077, 1091, 1092, 1075}));
    EXPECT_TRUE(page.GetDlgItemText(1077).empty());
}

}  // namespace
}  // namespace tarveny
