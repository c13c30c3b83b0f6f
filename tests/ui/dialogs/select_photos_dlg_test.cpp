/*
 * Drives the photo chooser against files in a temporary home folder. The fixture fills
 * Pictures/Cats, opens the dialog there with a limit of two photos and loads the listed items. The
 * tests then click cells, send commands or select another folder in the tree, and read back the
 * labels, the chosen paths, the scroll position or the layout. The folder and size that the
 * chooser remembers pass from one dialog to the next through the profile, which here lives in
 * memory.
 */
#include "ui/dialogs/select_photos_dlg.h"

#include <gtest/gtest.h>

#include "core/files/program_folders.h"
#include "platform/profile.h"
#include "tests/support/scoped_memory_profile.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_jpeg.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/folders/folder_test_tree.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/controls/link_label.h"
#include "ui/folders/shell_folder_tree.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/lists/thumb_item_base.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

// A chooser for at most two photos on Pictures/Cats, which holds three JPEGs, a text file,
// a picture with a capital extension and a folder named like a picture.
class SelectPhotosDlgTest : public test::TempFolderTest {
protected:
    SelectPhotosDlgTest() : places_(test::MakeTestHome(temp_)) {
        cats_ = places_.pictures + "/Cats";
        const std::vector<uint8_t> jpeg = test::MakeTestJpeg(64, 48);
        // Written out of order and in mixed case. The expected listing a.jpg, b.jpg, C.JPEG then
        // proves a sort that ignores case, since by character code the capital C would come first.
        for (const char* name : {"b.jpg", "a.jpg", "C.JPEG"}) {
            test::WriteTestFile(cats_ + "/" + name, jpeg);
        }
        test::WriteTestFile(cats_ + "/notes.txt", std::string("text"));
        // Its name ends like a picture's, but it is a folder, so the listing has to leave it out
        // just like the text file.
        std::filesystem::create_directories(cats_ + "/folder.jpg");
        dialog_ = std::make_unique<CSelectPhotosDlg>(nullptr, cats_, 2, places_.places);
        dialog_->EnsureInitialized();
        dialog_->resize(700, 480);
        CPhotoBrowseList& list = *dialog_->GetList();
        for (int i = 0; i < list.GetCount(); ++i) {
            list.GetItem(i)->Load();
        }
    }

    std::string Label(int32_t id) const {
        // The cast to a reference throws if the control is not a link label, so a wrong id fails
        // here instead of giving a wrong text.
        return dynamic_cast<CLinkLabel&>(*dialog_->GetDlgItem(id)).GetText();
    }
    // A Ctrl-click on the photo's cell, as the user picks several photos.
    void CtrlClick(int index) {
        CPhotoBrowseList& list = *dialog_->GetList();
        const PixelRect cell = list.CellRect(index);
        // CellRect counts from the top of the content, while the click counts from the top of the
        // visible list, so the scroll position is taken off. A cell at 300 in a list scrolled by
        // 120 is clicked at 300 + 20 - 120 = 200.
        test::SendClick(list, {cell.left + 20, cell.top + 20 - list.GetVScrollPos()},
                        Qt::ControlModifier);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (int i = 0; i < dialog_->GetList()->GetCount(); ++i) {
            // Cuts off the folder and the slash after it, leaving the file name. This works only
            // for items that lie in cats_.
            names.push_back(dialog_->GetList()->GetItem(i)->GetPath().substr(cats_.size() + 1));
        }
        return names;
    }

    // What the chooser keeps between openings lives only as long as the test.
    test::ScopedMemoryProfile profile_;
    test::TestHome places_;
    std::string cats_;
    // Declared last and so destroyed first, while the in-memory profile is still in place.
    std::unique_ptr<CSelectPhotosDlg> dialog_;
};

TEST_F(SelectPhotosDlgTest, ListsThePicturesOfTheStartFolderByName) {
    EXPECT_EQ(dialog_->windowTitle().toStdString(),
              "Select photos for your show (Hold Ctrl button to select multiple photos)");
    EXPECT_EQ(Label(CSelectPhotosDlg::kFolderLabelId), "Browsing: " + cats_);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"a.jpg", "b.jpg", "C.JPEG"}));
    EXPECT_EQ(Label(CSelectPhotosDlg::kCounterId), "Selected photos 0");
    // With nothing selected there is nothing to return, so OK stays disabled; the next test finds
    // it enabled after photos are picked.
    EXPECT_FALSE(dialog_->GetDlgItem(IDOK)->isEnabled());
    EXPECT_EQ(dialog_->GetMinimumWidth(), 620);
    EXPECT_EQ(dialog_->GetMinimumHeight(), 400);
}

TEST_F(SelectPhotosDlgTest, TwoFreeSlotsNeverGiveThreePaths) {
    // The third click goes over the limit of two. The first two photos stay selected, and the
    // third neither joins them nor replaces one.
    for (int index : {0, 1, 2}) {
        CtrlClick(index);
    }
    EXPECT_EQ(Label(CSelectPhotosDlg::kCounterId), "Selected photos 2 (Max)");
    ASSERT_TRUE(dialog_->GetDlgItem(IDOK)->isEnabled());
    // The command is sent without going through the button, which is why the button's enabled
    // state is asserted first.
    dialog_->OnCommand(IDOK, BN_CLICKED);
    EXPECT_EQ(dialog_->result(), IDOK);
    EXPECT_EQ(dialog_->GetSelectedFiles(),
              (std::vector<std::string>{cats_ + "/a.jpg", cats_ + "/b.jpg"}));
}

TEST_F(SelectPhotosDlgTest, ADoubleClickChoosesThatPhotoAlone) {
    CtrlClick(0);
    // Index 2 is C.JPEG. The double-click drops the photo picked before it and closes the dialog
    // with IDOK in one step.
    dialog_->OnItemDoubleClicked(dialog_->GetList()->GetItem(2));
    EXPECT_EQ(dialog_->result(), IDOK);
    EXPECT_EQ(dialog_->GetSelectedFiles(), std::vector<std::string>{cats_ + "/C.JPEG"});
}

TEST_F(SelectPhotosDlgTest, AnotherFolderOfTheTreeIsBrowsed) {
    dialog_->GetTree()->SelectPath(places_.documents + "/Letters", false);
    dialog_->UpdateControls();
    EXPECT_EQ(Label(CSelectPhotosDlg::kFolderLabelId), "Browsing: " + places_.documents + "/Letters");
    // The list has to be refilled for the new folder; a leftover photo from Cats would show up
    // here.
    EXPECT_TRUE(Listed().empty());
}

TEST_F(SelectPhotosDlgTest, ItOpensAgainOnTheLastFolderAndAtItsLastSize) {
    dialog_->GetTree()->SelectPath(places_.documents + "/Letters", false);
    dialog_->resize(760, 530);
    // Closed with Cancel, so the folder and size are remembered even when no photos are taken.
    dialog_->OnCommand(IDCANCEL, BN_CLICKED);
    CSelectPhotosDlg next(nullptr, "", 2, places_.places);
    next.EnsureInitialized();
    EXPECT_EQ(next.GetTree()->GetSelectedPath(), places_.documents + "/Letters");
    EXPECT_EQ(next.size(), QSize(760, 530));
}

TEST_F(SelectPhotosDlgTest, WithoutALastFolderItOpensOnThePictures) {
    // A stored folder counts only while it exists. Nothing is stored at first, although the
    // fixture has already opened a chooser, and "gone" was never created, so both cases fall back
    // to the pictures folder; Cats exists and is used.
    EXPECT_EQ(CSelectPhotosDlg::ChooserFolder(), GetMyPicturesFolder());
    AppProfile().SetString("Photo Chooser", "Folder", places_.home + "/gone");
    EXPECT_EQ(CSelectPhotosDlg::ChooserFolder(), GetMyPicturesFolder()) << "a folder since removed";
    AppProfile().SetString("Photo Chooser", "Folder", cats_);
    EXPECT_EQ(CSelectPhotosDlg::ChooserFolder(), cats_);
}

TEST_F(SelectPhotosDlgTest, AutoScrollStaysWithinTheContent) {
    dialog_->ScanFolder(cats_);
    CPhotoBrowseList& list = *dialog_->GetList();
    // 5000 overshoots the content in either direction. The furthest position is range - page, or 0
    // when everything fits on one page, which is why the expected value is clamped with max.
    dialog_->OnListAutoScroll(&list, 5000);
    int32_t range = 0, page = 0, position = 0;
    list.GetVScrollInfo(&range, &page, &position);
    EXPECT_EQ(list.GetVScrollPos(), std::max(0, range - page));
    dialog_->OnListAutoScroll(&list, -5000);
    EXPECT_EQ(list.GetVScrollPos(), 0);
}

TEST_F(SelectPhotosDlgTest, LaysOutTreeListAndButtonsWhenResized) {
    CtrlClick(1);
    const QImage image = test::ShowAndGrab(*dialog_, "select-photos-sample");
    const QRect tree = dialog_->GetTree()->geometry();
    const QRect list = dialog_->GetList()->geometry();
    const QRect ok = dialog_->GetDlgItem(IDOK)->geometry();
    EXPECT_LT(tree.right(), list.left());
    // QRect::right() and bottom() are the last pixels inside, so one is added before the margin.
    // In a dialog 700 wide, the list's last column is 689, leaving 10 pixels free; below OK, 15
    // remain.
    EXPECT_EQ(list.right() + 1 + 10, dialog_->width()) << "the list's bar at its right edge";
    EXPECT_EQ(dialog_->GetList()->viewport()->width() + 4 + 18, list.width());
    EXPECT_EQ(ok.bottom() + 1 + 15, dialog_->height());
    EXPECT_LE(list.bottom() + 10, ok.top());
    // The grabbed image is measured in device pixels: at a scale of 2, a dialog 700 wide gives an
    // image 1400 wide.
    EXPECT_EQ(image.width(), static_cast<int>(dialog_->width() * test::ScreenScale()));
}

}  // namespace
}  // namespace tarveny
