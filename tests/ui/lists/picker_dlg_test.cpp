#include "ui/lists/picker_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "tests/support/temp_folder.h"
#include "tests/support/ui_service_fakes.h"
#include "tests/ui/lists/send_mouse.h"
#include "tests/ui/lists/test_bundles.h"
#include "tests/ui/ui_test_support.h"
#include "ui/lists/clipart_list_ctrl.h"
#include "ui/lists/clipart_package_dlg.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/lists/drag_image_window.h"
#include "ui/lists/picker_grid.h"
#include "ui/mfc/cwnd.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

void LoadAll(CThumbListCtrl& list) {
    for (int i = 0; i < list.GetCount(); ++i) {
        list.GetItem(i)->Load();
    }
}

class PickerDlgTest : public test::TempFolderTest {
protected:
    std::string Package(const std::string& name, int entries) {
        const std::string path = temp_.File(name);
        EXPECT_TRUE(test::SaveTestBundle(path, 7, ClipKind::ClipArt, entries));
        return path;
    }
};

TEST_F(PickerDlgTest, FillListPutsNoneFirstAndMiscLastWithTheNamesFound) {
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
    LoadAll(*picker.GetGrid());
    bool entryDialogOpened = false;
    test::WhenModalOpens([&](QWidget& modal) {
        entryDialogOpened = dynamic_cast<CClipartPackageDlg*>(&modal) != nullptr;
        static_cast<QDialog&>(modal).reject();
    });
    picker.show();
    picker.OnItemClicked(picker.GetGrid()->GetItem(0), 120, 120);
    test::CancelModalWaits();
    EXPECT_FALSE(entryDialogOpened);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.GetChosenPath(), temp_.File("One.kvc"));
    EXPECT_EQ(picker.GetChosenIndex(), -1);
}

TEST_F(PickerDlgTest, CancellingThePackageDialogKeepsThePicker) {
    Package("Many.kvc", 3);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    LoadAll(*picker.GetGrid());
    picker.show();
    test::WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    picker.OnItemClicked(picker.GetGrid()->GetItem(0), 120, 120);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.GetChosenIndex(), -1);
}

TEST_F(PickerDlgTest, AnEntryChosenInThePackageDialogIsThePickers) {
    Package("Many.kvc", 3);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    LoadAll(*picker.GetGrid());
    picker.show();
    test::WhenModalOpens([](QWidget& modal) {
        auto& package = dynamic_cast<CClipartPackageDlg&>(modal);
        EXPECT_EQ(package.GetEntryList()->GetCount(), 3);
        package.ChooseIndex(2);
    });
    picker.OnItemClicked(picker.GetGrid()->GetItem(0), 120, 120);
    EXPECT_EQ(picker.GetChosenIndex(), 2);
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(PickerDlgTest, TheTipShowsAfterTheTimerHasRunOnce) {
    Package("One.kvc", 1);
    CPickerDlg picker(nullptr, temp_.Path().string(), {100, 100, 100, 100}, true);
    picker.EnsureInitialized();
    CPickerGrid& grid = *picker.GetGrid();
    const PixelRect cell = grid.Layout().CellRect(0);
    test::SendMouse(grid, QEvent::MouseMove, QPoint(cell.left + 5, cell.top + 5), Qt::NoButton);
    EXPECT_TRUE(grid.GetItem(0)->IsSelected()) << "the selection follows the mouse";
    EXPECT_FALSE(grid.Tip().IsShown());
    ASSERT_TRUE(grid.HasTimer(HoverTip::kTimerId));
    grid.DeliverTimer(HoverTip::kTimerId);
    EXPECT_TRUE(grid.Tip().IsShown());
    test::SendMouse(grid, QEvent::MouseMove, QPoint(cell.left + 9, cell.top + 5), Qt::NoButton);
    EXPECT_TRUE(grid.Tip().IsShown()) << "the same cell keeps its tip";
    test::SendMouse(grid, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton);
    EXPECT_FALSE(grid.Tip().IsShown());
}

// The decorate page: it records drops and zoom resets.
class FakeDecoratePage final : public CWnd, public test::RecordingPageServices {};

class PackageDragTest : public PickerDlgTest {
protected:
    void Press(CClipartPackageDlg& dialog, int index) {
        CClipartListCtrl& list = *dialog.GetEntryList();
        const PixelRect cell = list.Layout().CellRect(index);
        from_ = QPoint(cell.left + 5, cell.top + 5);
        test::SendMouse(list, QEvent::MouseButtonPress, from_, Qt::LeftButton);
        test::SendMouse(list, QEvent::MouseMove, from_ + QPoint(3, 3), Qt::LeftButton);
    }
    QPoint from_;
    FakeDecoratePage page_;
};

TEST_F(PackageDragTest, ADragReleasedOutsideReachesThePageWithTheScreenPoint) {
    CClipartPackageDlg dialog(&page_, Package("Many.kvc", 3), {50, 50, 50, 50}, false);
    dialog.EnsureInitialized();
    CClipartListCtrl& list = *dialog.GetEntryList();
    LoadAll(list);
    Press(dialog, 1);
    EXPECT_EQ(page_.calls, std::vector<std::string>{"OnZoomReset"});
    EXPECT_TRUE(list.IsDragging());
    const QPoint outside = list.mapFromGlobal(dialog.mapToGlobal(QPoint(dialog.width() + 40, 10)));
    test::SendMouse(list, QEvent::MouseButtonRelease, outside, Qt::NoButton);
    const QPoint screen = list.mapToGlobal(outside);
    EXPECT_EQ(page_.calls, (std::vector<std::string>{"OnZoomReset", "DropDecoration " + std::to_string(screen.x()) +
                                                                         " " + std::to_string(screen.y()) + " 1"}));
    EXPECT_FALSE(list.IsDragging());
}

TEST_F(PackageDragTest, ADragReleasedInsideDropsNothing) {
    CClipartPackageDlg dialog(&page_, Package("Many.kvc", 3), {50, 50, 50, 50}, false);
    dialog.EnsureInitialized();
    CClipartListCtrl& list = *dialog.GetEntryList();
    LoadAll(list);
    Press(dialog, 0);
    test::SendMouse(list, QEvent::MouseButtonRelease, from_, Qt::NoButton);
    EXPECT_EQ(page_.calls, std::vector<std::string>{"OnZoomReset"});
    EXPECT_FALSE(list.IsDragging());
}

TEST_F(PackageDragTest, ADamagedPackageGivesAnEmptyListAndCloses) {
    const std::string path = temp_.File("Broken.kvc");
    test::WriteTestFile(path, std::string("damaged package"));
    CClipartPackageDlg dialog(&page_, path, {50, 50, 50, 50}, true);
    test::WhenModalOpens([](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetEntryList()->GetCount(), 0);
}

TEST(DragImageTest, ThumbnailsAreFittedInto82By67AndCutByOnePixel) {
    Picture thumbnail;
    thumbnail.CreateBlank(160, 120);
    Picture image;
    DragImageWindow::MakeDragPicture(thumbnail, image);
    EXPECT_EQ(image.GetWidth(), 80);
    EXPECT_NEAR(image.GetHeight(), 60, 1);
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
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &dialog;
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
