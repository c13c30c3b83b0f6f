/*
 * Drives the package picker, the dialog with one package's entries and the drop of an entry on a
 * page, with packages written to a temporary folder. The click tests build the picker, call
 * EnsureInitialized before they touch its grid, load the thumbnails themselves and then hand an
 * item to OnItemClicked. A package with several entries opens a modal dialog inside that call, so
 * the answer to it is registered with WhenModalOpens first. Outcomes are read from the picker's
 * path, index and visibility, or from the calls the fake page recorded.
 */
#include "ui/lists/picker_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QThreadPool>

#include "tests/support/temp_folder.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/lists/test_bundles.h"
#include "tests/ui/ui_test_support.h"
#include "ui/lists/clipart_list_ctrl.h"
#include "ui/lists/clipart_package_dlg.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/lists/thumb_image.h"
#include "ui/lists/picker_grid.h"
#include "ui/lists/thumb_load_queue.h"
#include "ui/mfc/cwnd.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// Loads on the calling thread, so the next line of a test finds the thumbnails ready however busy
// the shared pool is.
void LoadAllPickerThumbnails(CThumbListCtrl& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetItem(i)->Load();
    }
}

class PickerDlgTest : public test::TempFolderTest {
protected:
    // The picker's thumbnails load on the shared thumbnail pool's threads, which read this test's
    // folder and the application's profile: both go when the test ends.
    void TearDown() override { EXPECT_TRUE(ThumbnailPool().waitForDone(10000)); }

    // Writes a bundle under the name exactly as given, extension case included, and returns its
    // full path. The entry count decides what a later click does: 1 is chosen at once, 3 leads to
    // the package dialog. A failed save marks the test as failed but still returns the path.
    std::string Package(const std::string& name, int entries) {
        const std::string path = temp_.File(name);
        EXPECT_TRUE(test::SaveTestBundle(path, 7, ClipKind::ClipArt, entries));
        return path;
    }
};

TEST_F(PickerDlgTest, FillListPutsNoneFirstAndMiscLastWithTheNamesFound) {
    // The packages are written in the reverse of the expected order, so the result can't come from
    // the order of creation. Captions keep the spelling of the file name, and .KVC is found like
    // .kvc.
    Package("misc.kvc", 1);
    Package("Birds.kvc", 1);
    Package("Animals.KVC", 1);
    Package("None.kvc", 1);
    test::WriteTestFile(temp_.File("none.txt"), std::string("not a package"));
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    std::vector<std::string> names;
    for (int i = 0; i < picker.GetGrid()->GetCount(); ++i) {
        names.push_back(picker.GetGrid()->GetItem(i)->GetCaption());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"None.kvc", "Animals.KVC", "Birds.kvc", "misc.kvc"}));
}

TEST_F(PickerDlgTest, ASingleEntryPackageIsChosenWithoutTheEntryDialog) {
    Package("One.kvc", 1);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    LoadAllPickerThumbnails(*picker.GetGrid());
    bool entryDialogOpened = false;
    // A guard against a hang: if a modal opens after all, it is rejected so that the click below
    // can return, and the flag tells whether it was the package dialog.
    test::WhenModalOpens([&](QWidget& modal) {
        entryDialogOpened = dynamic_cast<CClipartPackageDlg*>(&modal) != nullptr;
        static_cast<QDialog&>(modal).reject();
    });
    picker.show();
    picker.OnItemClicked(picker.GetGrid()->GetItem(0), 120, 120);
    // No dialog is expected to have used up the hook, and its lambda refers to a local of this
    // test, so the wait must end here.
    test::CancelModalWaits();
    EXPECT_FALSE(entryDialogOpened);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.GetChosenPath(), temp_.File("One.kvc"));
    // With a single entry the path alone carries the choice. A cancelled package dialog leaves -1
    // as well, so the index can't tell the two cases apart; the path and the closed picker do.
    EXPECT_EQ(picker.GetChosenIndex(), -1);
}

TEST_F(PickerDlgTest, CancellingThePackageDialogKeepsThePicker) {
    Package("Many.kvc", 3);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    LoadAllPickerThumbnails(*picker.GetGrid());
    picker.show();
    // Must be set before the click, because OnItemClicked returns after the modal dialog has
    // ended.
    test::WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    picker.OnItemClicked(picker.GetGrid()->GetItem(0), 120, 120);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.GetChosenIndex(), -1);
}

TEST_F(PickerDlgTest, AnEntryChosenInThePackageDialogIsThePickers) {
    Package("Many.kvc", 3);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    LoadAllPickerThumbnails(*picker.GetGrid());
    picker.show();
    test::WhenModalOpens([](QWidget& modal) {
        // A cast to a reference throws if some other modal opened, so a wrong dialog can't pass
        // unnoticed.
        auto& package = dynamic_cast<CClipartPackageDlg&>(modal);
        EXPECT_EQ(package.GetEntryList()->GetCount(), 3);
        package.ChooseIndex(2);
    });
    picker.OnItemClicked(picker.GetGrid()->GetItem(0), 120, 120);
    // The package held entries 0 to 2; the index given to ChooseIndex comes through the package
    // dialog unchanged, and the picker closes with it.
    EXPECT_EQ(picker.GetChosenIndex(), 2);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(PickerDlgTest, TheSelectionFollowsTheMouseAndTheCellsHaveATip) {
    Package("One.kvc", 1);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    CPickerGrid& grid = *picker.GetGrid();
    const PixelRect cell = grid.CellRect(0);
    // A move with no button held: hovering is enough to select, no click is needed.
    test::SendMouse(grid, QEvent::MouseMove, QPoint(cell.left + 5, cell.top + 5), Qt::NoButton);
    EXPECT_TRUE(grid.IsSelected(0)) << "the selection follows the mouse";
    PixelRect zone;
    EXPECT_EQ(grid.TipAt({cell.left + 5, cell.top + 5}, &zone), "Click to select");
    // TipAt also fills in the area for which its answer holds. The point asked about was 5 pixels
    // into the cell; one 4 pixels further right is still in that area.
    EXPECT_TRUE(zone.Contains({cell.left + 9, cell.top + 5})) << "the same cell keeps its tip";
    EXPECT_EQ(grid.TipAt({2, 2}, &zone), "");
}

// The decorate page: it records drops and zoom resets.
class FakeDecoratePage final : public CWnd, public test::RecordingPageServices {};

// The page's movie takes the entries dragged out of the package dialog.
class PackageDragTest : public PickerDlgTest {
protected:
    PackageDragTest() {
        page_.resize(600, 400);
        CDragGridCtrl::AcceptDropsOn(movie_);
    }
    // Sends the press alone, without a move or release, so the list is left with a pressed item
    // and no running drag. The point is kept in from_ for tests that drop where they pressed.
    void Press(CClipartPackageDlg& dialog, int index) {
        CClipartListCtrl& list = *dialog.GetEntryList();
        const PixelRect cell = list.CellRect(index);
        from_ = QPoint(cell.left + 5, cell.top + 5);
        test::SendMouse(list, QEvent::MouseButtonPress, from_, Qt::LeftButton);
    }
    QPoint from_;
    FakeDecoratePage page_;
    // Declared after page_, so it is destroyed first and leaves its parent's list of children. In
    // the other order the page would delete this member itself, as a parent widget does with the
    // children it still has.
    QWidget movie_{&page_};
};

TEST_F(PackageDragTest, AnEntryDroppedOnTheMovieReachesThePageWithTheScreenPoint) {
    CClipartPackageDlg dialog(&page_, Package("Many.kvc", 3), {50, 50, 50, 50}, false);
    dialog.EnsureInitialized();
    CClipartListCtrl& list = *dialog.GetEntryList();
    LoadAllPickerThumbnails(list);
    Press(dialog, 1);
    EXPECT_EQ(page_.calls, std::vector<std::string>{"OnZoomReset"});
    EXPECT_EQ(list.GetPressedIndex(), 1) << "the drag starts at the first move";
    // The movie lies outside the dialog: far right of it on the screen.
    movie_.setGeometry(0, 0, 100, 100);
    // The position is derived from the dialog's right edge plus 50 pixels, so it holds whatever
    // size the dialog has.
    page_.move(dialog.mapToGlobal(QPoint(dialog.width() + 50, 0)));
    // The same data a drag of row 1 carries, owned by the test. Sending it straight to the movie
    // avoids the platform's drag loop, which would wait for a real mouse.
    const std::unique_ptr<QMimeData> rows(list.MakeRowsData({1}));
    ASSERT_TRUE(test::SendDrag(movie_, *rows, QPoint(30, 40), true));
    // Mapped after the page has moved, because the page is told the drop point in screen
    // coordinates. (30, 40) is the point within the movie.
    const QPoint screen = movie_.mapToGlobal(QPoint(30, 40));
    EXPECT_EQ(page_.calls, (std::vector<std::string>{"OnZoomReset", "DropDecoration " + std::to_string(screen.x()) +
                                                                         " " + std::to_string(screen.y()) + " 1"}));
}

TEST_F(PackageDragTest, AnEntryDroppedOnTheDialogItselfDropsNothing) {
    CClipartPackageDlg dialog(&page_, Package("Many.kvc", 3), {50, 50, 50, 50}, false);
    dialog.EnsureInitialized();
    CClipartListCtrl& list = *dialog.GetEntryList();
    LoadAllPickerThumbnails(list);
    Press(dialog, 0);
    // DropAt takes a screen point, so the press point is converted. It lies on the dialog the
    // entry came from, and the page's record still holds just the zoom reset from the press.
    list.DropAt(list.ClientToScreen({from_.x(), from_.y()}), 0);
    EXPECT_EQ(page_.calls, std::vector<std::string>{"OnZoomReset"});
}

TEST_F(PackageDragTest, ADamagedPackageGivesAnEmptyListAndCloses) {
    const std::string path = temp_.File("Broken.kvc");
    test::WriteTestFile(path, std::string("damaged package"));
    CClipartPackageDlg dialog(&page_, path, {50, 50, 50, 50}, true);
    // DoModal doesn't return before the dialog ends, so the hook rejects it if it comes up.
    test::WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetEntryList()->GetCount(), 0);
}

TEST(DragImageTest, ThumbnailsAreFittedInto82By67AndCutByOnePixel) {
    // The pixels are left unset, since the sizes are what counts. Fitting 160 by 120 into 82 by 67
    // is limited by the width: 82 / 160 gives 82 by 61.5, and a pixel off each side leaves 80 by
    // about 60. At ratio 2 the width is 160, and the height may be off by 2 for rounding.
    const QImage thumbnail(160, 120, QImage::Format_RGB32);
    for (double ratio : {1.0, 2.0}) {
        const QImage image = DragPictureOf(thumbnail, ratio);
        EXPECT_EQ(image.width(), static_cast<int>(80 * ratio)) << ratio;
        EXPECT_NEAR(image.height(), 60 * ratio, ratio) << ratio;
        EXPECT_EQ(image.devicePixelRatio(), ratio);
    }
}

}  // namespace
}  // namespace tarveny

namespace tarveny {
namespace {

// Enter applies and keeps a pop-up open; Esc cancels it.
template <class Dialog>
void ExpectEnterKeepsAndEscCancels(Dialog& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The focus widget belongs to the active window, so the keys have no proper target before
    // this. A failure here leaves this helper, not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The keys go where a user's would go; the dialog itself stands in when no control has the
    // focus.
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &dialog;
    // Enter has to come first, as Esc ends the dialog and leaves nothing to keep open.
    test::PressKey(*focus, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    test::PressKey(*focus, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PickerDlgTest, ThePickerKeepsEnterAndCancelsOnEsc) {
    Package("One.kvc", 1);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    ExpectEnterKeepsAndEscCancels(picker);
}

TEST_F(PickerDlgTest, ThePackageDialogKeepsEnterAndCancelsOnEsc) {
    CClipartPackageDlg dialog(nullptr, Package("Many.kvc", 3), {50, 50, 50, 50}, true);
    dialog.EnsureInitialized();
    ExpectEnterKeepsAndEscCancels(dialog);
}

}  // namespace
}  // namespace tarveny
