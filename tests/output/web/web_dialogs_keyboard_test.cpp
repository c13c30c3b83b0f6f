// Tab follows each dialog's template, Enter takes the dialog's values and Esc leaves them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "output/web/ftp_account_dlg.h"
#include "output/web/ftp_passive_mode_dlg.h"
#include "output/web/make_html_dlg.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

TEST(WebDialogsKeyboardTest, TheFtpAccountTabsThroughItsEditsCheckAndButtons) {
    CFtpAccountDlg account(nullptr);
    account.EnsureInitialized();
    test::ActivateWindow(account);
    // The dialog has seven stops and the run asks for eight, so the last id is 1667 again: the
    // order closes into a ring after Cancel.
    EXPECT_EQ(test::FocusRun(account, 8),
              (std::vector<int32_t>{1667, 1668, 1669, 1670, 1841, IDOK, IDCANCEL, 1667}));
    account.close();
}

TEST(WebDialogsKeyboardTest, ThePassiveModeTabsBetweenItsCheckAndButtons) {
    CFtpPassiveModeDlg passive(nullptr);
    passive.EnsureInitialized();
    test::ActivateWindow(passive);
    // FocusRun leaves the focus one step beyond the last id it returns. After these three ids it
    // stands on 1855 again, which the Space key below relies on.
    EXPECT_EQ(test::FocusRun(passive, 3), (std::vector<int32_t>{1855, IDOK, IDCANCEL}));
    ASSERT_EQ(ControlIdOf(*QApplication::focusWidget()), 1855) << "round to the check";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // A single flip ends at false, so the check has to start out ticked.
    EXPECT_FALSE(passive.IsPassiveModeShown()) << "Space flips the focused check";
    passive.close();
}

TEST(WebDialogsKeyboardTest, TheWebExportStartsInTheNameAndTabsThroughItsControls) {
    test::TestEnvironment environment;
    // The compression tip is switched off before the dialog is made, so it plays no part in the
    // focus order.
    AppProfile().SetInt("CompressShow", "Tips", 0);
    CMakeHtmlDlg dialog(nullptr, "album", environment.Root().string());
    dialog.EnsureInitialized();
    test::ActivateWindow(dialog);
    EXPECT_EQ(test::FocusRun(dialog, 6),
              (std::vector<int32_t>{1592, 1637, IDOK, IDCANCEL, 1532, 1593}));
    ASSERT_EQ(ControlIdOf(*QApplication::focusWidget()), 1592) << "round to the name";
    // QLineEdit selects its whole text when Tab brings the focus in. End drops that selection, so
    // the typed text is added to "album" and does not replace it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" now!"));
    EXPECT_EQ(dialog.GetFileName(), "album now!") << "no cleaning at each key";
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Return);
    // The space and the exclamation mark each become an underscore once the editing ends: "album
    // now!" gives "album_now_".
    EXPECT_EQ(dialog.GetFileName(), "album_now_") << "Enter ends the editing";
    EXPECT_TRUE(dialog.isVisible()) << "Enter presses no button";
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace tarveny
