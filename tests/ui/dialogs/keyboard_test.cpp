// Tab and Shift+Tab follow each template's order, Space presses the focused button and
// flips the focused check, Enter and Esc do what each dialog says.
#include <QApplication>
#include <QTest>

#include "tests/support/scoped_memory_profile.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/dialogs/popup_tips_dlg.h"
#include "ui/dialogs/text_entry_dlg.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

TEST(KeyboardTest, TabFollowsTheConfirmationTemplateAndSkipsHiddenButtons) {
    // The check box is off here, so control 1758 exists but is hidden and must not turn up in the
    // focus run.
    CConfirmDlg question(nullptr, ConfirmFlags{.withCancel = true, .secondButton = true});
    question.EnsureInitialized();
    // QApplication::focusWidget() is null while no window of the program is active, so the dialog
    // is activated before its focus is followed.
    test::ActivateWindow(question);
    EXPECT_EQ(test::FocusRun(question, 4), (std::vector<int32_t>{IDOK, 1697, 1696, IDOK}));
    // Four steps went round once and on to No; Shift+Tab goes back.
    EXPECT_EQ(test::FocusRun(question, 3, Qt::ShiftModifier), (std::vector<int32_t>{1697, IDOK, 1696}));
}

TEST(KeyboardTest, TheNoticeCyclesBetweenItsButtonAndItsCheck) {
    CConfirmDlg notice(nullptr, ConfirmFlags{.singleButton = true, .checkBox = true});
    notice.EnsureInitialized();
    test::ActivateWindow(notice);
    EXPECT_EQ(test::FocusRun(notice, 3), (std::vector<int32_t>{IDOK, 1758, IDOK}));
    // FocusRun notes the focus and then presses the key. Three steps from the button therefore
    // note button, check, button and end on the check, which Space flips next.
    ASSERT_EQ(ControlIdOf(*QApplication::focusWidget()), 1758);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(notice.IsChecked()) << "Space flips the focused check";
}

TEST(KeyboardTest, SpacePressesTheFocusedButton) {
    CConfirmDlg question(nullptr, ConfirmFlags{.secondButton = true});
    question.EnsureInitialized();
    test::ActivateWindow(question);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab leads from Yes to No. Without this check, Space might press Yes and the result below
    // would be hard to explain.
    ASSERT_EQ(ControlIdOf(*QApplication::focusWidget()), 1697);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(question.GetResult(), IDNO);
    EXPECT_FALSE(question.isVisible());
}

TEST(KeyboardTest, TheTextEntryStartsInItsFieldAndTabsThroughItsButtons) {
    CTextEntryDlg entry(nullptr, "Rename", "OK");
    entry.SetEntry("Name");
    entry.EnsureInitialized();
    test::ActivateWindow(entry);
    EXPECT_EQ(test::FocusRun(entry, 4), (std::vector<int32_t>{1166, IDOK, IDCANCEL, 1166}));
    // The run noted field, OK, Cancel and field, and its fourth Tab moved on to OK. Esc is
    // therefore pressed on a button, and it still cancels.
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(entry.result(), IDCANCEL);
}

TEST(KeyboardTest, EnterAfterTypingConfirmsTheTextEntry) {
    CTextEntryDlg entry(nullptr, "New folder", "OK");
    entry.EnsureInitialized();
    test::ActivateWindow(entry);
    QWidget* field = QApplication::focusWidget();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(ControlIdOf(*field), 1166);
    // Typed as key events rather than set with SetEntry, so GetEntry has to return what the field
    // received, even after the dialog has closed.
    QTest::keyClicks(field, QStringLiteral("Holiday"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(entry.result(), IDOK);
    EXPECT_FALSE(entry.isVisible());
    EXPECT_EQ(entry.GetEntry(), "Holiday");
}

TEST(KeyboardTest, TheTipBoxClosesWithEscAndEnterKeepsIt) {
    // Declared before the tip box, so the in-memory profile outlives it: locals are destroyed in
    // reverse order.
    test::ScopedMemoryProfile profile;
    CPopupTipsDlg tip(nullptr, "Keys", 237);
    tip.EnsureInitialized();
    test::ActivateWindow(tip);
    // Enter is tried first because it must leave the box open; after Esc there would be no visible
    // box to try it on.
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(tip.isVisible());
    test::PressKey(*QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(tip.isVisible());
}

}  // namespace
}  // namespace tarveny
