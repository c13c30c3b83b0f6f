// Tab follows each dialog's template and Esc closes an idle dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "output/cd/burn_to_cd_dlg.h"
#include "output/cd/make_cd_dlg.h"
#include "output/program/make_exe_dlg.h"
#include "output/program/make_screen_saver_dlg.h"
#include "platform/cd/xorriso_cd_writer.h"
#include "platform/profile.h"
#include "tests/support/test_environment.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/ui_test_support.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// The tests send real keys to real dialogs. The expected lists hold control ids in Tab order,
// starting with the control that has the focus.
class DiscDialogsKeyboardTest : public test::EnvironmentTest {
protected:
    // Stored before a dialog is made, with the value that closing the tip leaves behind, so no tip
    // gets in the way of the keys.
    DiscDialogsKeyboardTest() { AppProfile().SetInt("MakeEXE", "Tips", 0); }
};

TEST_F(DiscDialogsKeyboardTest, TheProgramDialogTabsThroughItsControlsAndEscCloses) {
    CMakeExeDlg dialog(nullptr);
    dialog.EnsureInitialized();
    test::ActivateWindow(dialog);
    // Seven controls and the first again: the eighth entry shows that Tab comes back round to
    // where it started.
    EXPECT_EQ(test::FocusRun(dialog, 8),
              (std::vector<int32_t>{1935, 1637, 1991, 1987, IDOK, IDCANCEL, 1532, 1935}));
    // The path is chosen with Browse, which Enter does not press: no folder dialog opens.
    QWidget* browse = dialog.GetDlgItem(1935);
    browse->setFocus();
    test::PressKey(*browse, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter presses no button";
    EXPECT_EQ(QApplication::focusWidget(), browse);
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    // The key goes to whatever has the focus, as a user's would, and the dialog must end with the
    // result of Cancel.
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST_F(DiscDialogsKeyboardTest, TheScreenSaverDialogStartsInTheNameAndTabsThroughWhatItShows) {
    CMakeScreenSaverDlg dialog(nullptr);
    dialog.EnsureInitialized();
    test::ActivateWindow(dialog);
    EXPECT_EQ(test::FocusRun(dialog, 7),
              (std::vector<int32_t>{1927, IDOK, IDCANCEL, 1532, 1378, 1921, 1927}));
    QWidget* name = dialog.GetDlgItem(1927);
    name->setFocus();
    // Selects the name already there, so the typing replaces it instead of adding to it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Lake: night"));
    test::PressKey(*name, Qt::Key_Return);
    // The colon and the space become one underscore each, hence two in a row.
    EXPECT_EQ(dialog.GetName(), "Lake__night") << "Enter applies the name as a file name";
    EXPECT_EQ(dynamic_cast<QLineEdit&>(*name).text(), QStringLiteral("Lake__night"));
    EXPECT_TRUE(dialog.isVisible()) << "Enter presses no button";
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST_F(DiscDialogsKeyboardTest, TheCdDialogTabsBetweenItsButtonsAndEscClosesWhenIdle) {
    qputenv("TARVENY_CD_EXTRA_DRIVES", "");
    // The dialog takes over the writer it is given, so the test keeps no pointer to it and asks
    // the dialog itself whether it is writing.
    CMakeCdDlg dialog(nullptr, environment_.Root().string(), "My CD", std::make_unique<XorrisoCdWriter>());
    dialog.EnsureInitialized();
    test::ActivateWindow(dialog);
    // Two buttons and the first again, so the focus is back on Burn when Enter is pressed next.
    EXPECT_EQ(test::FocusRun(dialog, 3), (std::vector<int32_t>{IDOK, CMakeCdDlg::kCloseButtonId, IDOK}));
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter on Burn burns nothing: a stray key must not start a disc";
    EXPECT_FALSE(dialog.IsWriting());
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IDCANCEL);
}

TEST_F(DiscDialogsKeyboardTest, TheCdPageTabsThroughWhatIsEnabledEnterAppliesTheTitleAndEscStays) {
    CBurnToCDDlg page(nullptr);
    page.EnsureInitialized();
    page.resize(800, 510);
    test::ActivateWindow(page);
    // Starts the run at a known control, since the expected order below begins with the title.
    page.GetDlgItem(CBurnToCDDlg::kTitleId)->setFocus();
    // The two show lists take the focus too.
    EXPECT_EQ(test::FocusRun(page, 6),
              (std::vector<int32_t>{CBurnToCDDlg::kTitleId, CBurnToCDDlg::kFolderId, 1214, 1215, CBurnToCDDlg::kBackId,
                                    CBurnToCDDlg::kBackToMenuId}));
    QWidget* title = page.GetDlgItem(CBurnToCDDlg::kTitleId);
    title->setFocus();
    // Typed behind the title already in the field, "Tarveny CD show". The new title is read after
    // Enter, which applies it.
    QTest::keyClicks(title, " 2");
    test::PressKey(*title, Qt::Key_Return);
    EXPECT_EQ(page.GetDiscTitle(), "Tarveny CD show 2");
    test::PressKey(*title, Qt::Key_Escape);
    // This is a page, not a dialog: Esc must not close it as it closes the three above.
    EXPECT_TRUE(page.isVisible());
}

}  // namespace
}  // namespace tarveny
