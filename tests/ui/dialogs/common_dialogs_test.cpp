// The message, text-entry, tip and text pop-up dialogs and the picture-with-text panel.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/profile.h"
#include "tests/support/scoped_memory_profile.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/hover_button.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/picture_preview_wnd.h"
#include "ui/dialogs/popup_tips_dlg.h"
#include "ui/dialogs/text_entry_dlg.h"
#include "ui/dialogs/text_popup_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

TEST(MessageDlgTest, KindsChooseCaptionAndPicture) {
    // Captions are C strings, hence STREQ, which compares the text and not the addresses.
    EXPECT_STREQ(CMessageDlg::CaptionOf(MessageKind::Success), "Success");
    EXPECT_STREQ(CMessageDlg::CaptionOf(MessageKind::Warning), "Warning");
    EXPECT_STREQ(CMessageDlg::CaptionOf(MessageKind::Error), "Error");
    EXPECT_EQ(CMessageDlg::PictureOf(MessageKind::Success), 248);
    EXPECT_EQ(CMessageDlg::PictureOf(MessageKind::Warning), 246);
    EXPECT_EQ(CMessageDlg::PictureOf(MessageKind::Error), 245);
}

TEST(MessageDlgTest, EnterEscCloseAndTheCloseBoxEndTheBox) {
    const std::function<void(CMessageDlg&)> endings[] = {
        [](CMessageDlg& d) { test::PressKey(d, Qt::Key_Return); },
        [](CMessageDlg& d) { test::PressKey(d, Qt::Key_Escape); },
        [](CMessageDlg& d) { static_cast<CHoverButton*>(d.GetDlgItem(IDOK))->click(); },
        [](CMessageDlg& d) {
            // The close box is hit by position, 15 pixels in from the right edge and 8 down, so
            // the point follows the width of the dialog.
            QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, QPoint(d.width() - 15, 8));
        },
    };
    for (const auto& end : endings) {
        // Every ending gets a fresh dialog, since the one before has been ended. The box is shown
        // without a modal run, so being hidden is the sign that it ended.
        CMessageDlg dialog(nullptr, MessageKind::Error);
        dialog.SetMessage("Failed");
        dialog.EnsureInitialized();
        dialog.show();
        end(dialog);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(MessageDlgTest, ThePanelEndsTenPixelsBeforeTheRightEdge) {
    CMessageDlg dialog(nullptr, MessageKind::Success);
    dialog.EnsureInitialized();
    dialog.show();
    dialog.resize(600, dialog.height());
    // Lets pending layout work finish before the panel is measured.
    QApplication::processEvents();
    // QRect::right() is the last column inside the rectangle, so one is added to get the edge: 600
    // - 10 = 590.
    EXPECT_EQ(dialog.GetDlgItem(1201)->geometry().right() + 1, 590);
}

TEST(PicturePreviewWndTest, TextsUpTo120CharactersTakeTheLargeFont) {
    const std::string limit(120, 'a');
    EXPECT_EQ(CPicturePreviewWnd::FontFor(limit).height, 15);
    // The limit belongs to the large font: 120 characters give 15 and the 121st brings it down to
    // 13.
    EXPECT_EQ(CPicturePreviewWnd::FontFor(limit + "a").height, 13);
    // Characters, not bytes: 120 two-byte letters still take the large font.
    std::string letters;
    for (int i = 0; i < 120; ++i) {
        // These two bytes are one letter in UTF-8, so the string ends up 240 bytes long and would
        // get the small font if bytes were counted.
        letters += "\xC3\xA9";
    }
    EXPECT_EQ(CPicturePreviewWnd::FontFor(letters).height, 15);
}

TEST(PicturePreviewWndTest, TheTextBoxFollowsTheCentredPicture) {
    CPicturePreviewWnd panel(246, 165, 24, 405, 130);
    panel.resize(430, 150);
    // The rectangle is 410 by 140 and sits in the middle of the 430 by 150 panel: (430 - 410) / 2
    // = 10 and (150 - 140) / 2 = 5.
    EXPECT_EQ(panel.PictureRect(), (PixelRect{10, 5, 420, 145}));
    // The box given to the constructor counts from the picture's corner. Left and top get a
    // further margin of 10 and 5 (165 + 10 = 175, 24 + 5 = 29), while right and bottom are taken
    // as given.
    EXPECT_EQ(panel.TextBox(), (PixelRect{10 + 175, 5 + 29, 10 + 405, 5 + 130}));
}

TEST(TextEntryDlgTest, AnEmptyEntryIsRefusedAndABlankAccepted) {
    CTextEntryDlg dialog(nullptr, "New folder", "OK");
    dialog.SetPrompt("Name:");
    dialog.EnsureInitialized();
    dialog.show();
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(1166));
    ASSERT_NE(edit, nullptr);
    // Where the platform gives no window the focus, focusWidget() is null; that is accepted, but
    // focus on another widget is not.
    EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == nullptr);
    edit->setText(QString());
    std::string refusal;
    // Armed before Enter is pressed, because the refusal is modal and the key press does not
    // return until the box has ended.
    test::WhenModalOpens([&refusal](QWidget& modal) {
        auto& box = dynamic_cast<CMessageDlg&>(modal);
        refusal = box.GetMessage();
        EXPECT_EQ(box.GetKind(), MessageKind::Error);
        box.EndDialog(IDOK);
    });
    test::PressKey(*edit, Qt::Key_Return);
    EXPECT_EQ(refusal, "Empty is not a valid entry! Please type in something");
    EXPECT_TRUE(dialog.isVisible());
    edit->setText(QStringLiteral(" "));
    static_cast<CHoverButton*>(dialog.GetDlgItem(IDOK))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), IDOK);
    // The blank comes back untrimmed: only an entry without any character counts as empty.
    EXPECT_EQ(dialog.GetEntry(), " ");
}

TEST(PopupTipsDlgTest, TheCheckBoxWritesThePopupTipsValueAtOnce) {
    // Settings live in memory for this test, so the user's stored values are neither read nor
    // changed.
    test::ScopedMemoryProfile profile;
    profile.Get().SetInt("PopupTips", "Decorate", 1);
    CPopupTipsDlg dialog(nullptr, "Decorate", 237);
    dialog.EnsureInitialized();
    dialog.show();
    EXPECT_TRUE(dialog.IsChecked());
    QTest::mouseClick(dialog.GetDlgItem(1769), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_FALSE(dialog.IsChecked());
    // The default of -1 tells a missing value from a stored 0, and the value is there without the
    // dialog having been closed.
    EXPECT_EQ(profile.Get().GetInt("PopupTips", "Decorate", -1), 0);
    // Control 1771 switches the same setting as the check box, so a click on it takes the value
    // from 0 back to 1.
    QTest::mouseClick(dialog.GetDlgItem(1771), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_EQ(profile.Get().GetInt("PopupTips", "Decorate", -1), 1);
}

TEST(TextPopupDlgTest, EnterBreaksTheLineAndOkKeepsTheText) {
    CTextPopupDlg dialog(nullptr, "first", {100, 100, 200, 130});
    dialog.EnsureInitialized();
    dialog.show();
    EXPECT_EQ(dialog.pos(), QPoint(100, 100));
    auto* edit = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(1412));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The caret goes behind "first", so that the line break and the second word are added after
    // it.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "second");
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the text does not end the pop-up";
    static_cast<CHoverButton*>(dialog.GetDlgItem(IDOK))->click();
    EXPECT_EQ(dialog.result(), IDOK);
    // The break typed with Enter comes back as a single \n.
    EXPECT_EQ(dialog.GetText(), "first\nsecond");
}

TEST(TextPopupDlgTest, EscCancels) {
    CTextPopupDlg dialog(nullptr, "kept", {0, 0, 10, 10});
    dialog.EnsureInitialized();
    dialog.show();
    test::PressKey(dialog, Qt::Key_Escape);
    // Esc ends the pop-up with IDCANCEL, and GetText still gives the text it was opened with.
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_EQ(dialog.GetText(), "kept");
}

}  // namespace
}  // namespace tarveny
