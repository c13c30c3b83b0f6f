// Tab follows the print and wallpaper pages' templates through what is enabled, Enter
// applies the copies, Space chooses the focused position, and Esc leaves a page in place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "output/print/choose_printing_dlg.h"
#include "output/print/print_dialogs.h"
#include "output/wallpaper/choose_make_wallpaper_dlg.h"
#include "tests/support/event_wait.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/link_label.h"
#include "ui/mfc/control_ids.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

// Page buttons shared by both pages' templates.
constexpr int32_t kKeyboardBackId = 1092;
constexpr int32_t kKeyboardBackToMenuId = 1185;
constexpr int32_t kKeyboardHelpId = 1532;

// Shows a page as a window of its own, with photos in the fixture's document, so that real key
// events can move the focus through it.
class PrintPagesKeyboardTest : public test::EditingPageTest {
protected:
    // Adds two photos. A failed ASSERT leaves just this helper, so the calling test would still go
    // on, with fewer photos.
    void AddPhotos() {
        ASSERT_TRUE(document_->AddPhoto(WritePhoto("red.jpg", 0x2020E0), false, 0));
        ASSERT_TRUE(document_->AddPhoto(WritePhoto("green.jpg", 0x20B020), false, 0));
    }

    template <class Page>
    static void ShowPage(Page& page) {
        // The controls are created before they are laid out, and the window is activated last: Qt
        // delivers focus and Tab moves reliably only in an active window.
        page.EnsureInitialized();
        page.resize(900, 620);
        page.Layout(0, 0, 900, 620);
        page.OnActivate();
        test::ActivateWindow(page);
    }
};

TEST_F(PrintPagesKeyboardTest, ThePrintPageTabsThroughWhatIsEnabledAndEnterAppliesTheCopies) {
    AddPhotos();
    // Set before the page is constructed, as is the wallpaper flag in the test below.
    AppState::SetPrintPageFlag();
    CChoosePrintingDlg page(nullptr);
    ShowPage(page);
    // What Tab reaches depends on which controls are enabled, so the page's pending work has to
    // end before the focus is followed.
    ASSERT_TRUE(test::WaitForBusyWork(page));
    page.GetDlgItem(CChoosePrintingDlg::kStripId)->setFocus();
    // In reading order: the strip with its buttons under it, the column beside them, the
    // row at the bottom. One page: "<" and ">" are disabled and skipped.
    EXPECT_EQ(test::FocusRun(page, 11),
              (std::vector<int32_t>{CChoosePrintingDlg::kStripId, CChoosePrintingDlg::kPrintAllId,
                                    CChoosePrintingDlg::kClearAllId, CChoosePrintingDlg::kCopiesId,
                                    CChoosePrintingDlg::kDecorationsCheckId, CChoosePrintingDlg::kPrinterSettingsId,
                                    kKeyboardBackId, CChoosePrintingDlg::kPrintId, kKeyboardBackToMenuId,
                                    kKeyboardHelpId, CChoosePrintingDlg::kStripId}));

    QWidget* copies = page.GetDlgItem(CChoosePrintingDlg::kCopiesId);
    copies->setFocus();
    // End puts the caret behind the number already there, so the typed 2 turns 1 into 12. With one
    // page laid out, 12 copies are 12 printed pages.
    QTest::keyClick(copies, Qt::Key_End);
    QTest::keyClicks(copies, QStringLiteral("2"));
    test::PressKey(*copies, Qt::Key_Return);
    EXPECT_EQ(page.GetCopies(), 12);
    EXPECT_EQ(dynamic_cast<CLinkLabel&>(*page.GetDlgItem(CChoosePrintingDlg::kPrintedLabelId)).GetText(),
              "Printed: 12 pages");
    test::PressKey(*copies, Qt::Key_Escape);
    // In a plain dialog Esc would close the window; a page has to stay where it is.
    EXPECT_TRUE(page.isVisible());
    page.close();
}

TEST_F(PrintPagesKeyboardTest, TheWallpaperPageTabsThroughItsChecksAndSpaceChoosesThePosition) {
    AddPhotos();
    AppState::SetWallpaperPageFlag();
    CChooseMakeWallpaperDlg page(nullptr);
    ShowPage(page);
    // Hands the page its timer event directly, so the still picture is there without waiting for
    // the clock.
    page.DeliverTimer(CChooseMakeWallpaperDlg::kStillTimerId);
    ASSERT_TRUE(page.HasStill());
    page.GetDlgItem(CChooseMakeWallpaperDlg::kStripId)->setFocus();
    // The three numbers are the position checks, 1685 being the tiled one. Eight controls and the
    // strip again make nine entries.
    EXPECT_EQ(test::FocusRun(page, 9),
              (std::vector<int32_t>{CChooseMakeWallpaperDlg::kStripId, 1684, 1685, 1686, kKeyboardBackId,
                                    CChooseMakeWallpaperDlg::kSetWallpaperId, kKeyboardBackToMenuId,
                                    kKeyboardHelpId, CChooseMakeWallpaperDlg::kStripId}));

    QWidget* tiled = page.GetDlgItem(1685);
    tiled->setFocus();
    // The check is focused but not clicked, so the new position can come only from the key.
    QTest::keyClick(tiled, Qt::Key_Space);
    EXPECT_EQ(page.GetPosition(), WallpaperPosition::Tiled);
    test::PressKey(*tiled, Qt::Key_Escape);
    EXPECT_TRUE(page.isVisible());
    page.close();
}

}  // namespace
}  // namespace tarveny
