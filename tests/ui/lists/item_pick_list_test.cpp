/*
 * Checks that CItemPickList reports a clicked picture to its chooser and moves the selection to
 * it, and that CTwoPictureView switches between its two pictures. The list tests share five solid
 * pictures with the second one selected; clicks go in as mouse events, and painting is judged by
 * single pixels of a grabbed image.
 */
#include "ui/lists/item_pick_list.h"

#include <gtest/gtest.h>

#include "tests/support/ui_screenshots.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/two_picture_view.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

class PickerOwner final : public CAppDialog, public ItemChooser {
public:
    PickerOwner() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void ChooseIndex(int32_t index) override { chosen.push_back(index); }
    std::vector<int32_t> chosen;
};

void PickSolidPicture(int32_t width, int32_t height, uint8_t red, Picture& picture) {
    // Three bytes per pixel: 60 × 40 gives 7200 bytes, all 30 at first, and the loop then sets the
    // first byte of each triple. The cast comes before the multiplication so that the size is
    // computed in size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 30);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = red;
    }
    picture.SetPixels(std::move(pixels), width, height);
}

class ItemPickListTest : public ::testing::Test {
protected:
    ItemPickListTest() : list_(&owner_, &owner_) {
        list_.setGeometry(0, 0, 420, 300);
        ThumbListUpdate update(list_);
        for (int i = 0; i < 5; ++i) {
            Picture picture;
            // The first byte runs 0, 50, 100, 150, 200, which stays within a uint8_t.
            PickSolidPicture(60, 40, static_cast<uint8_t>(50 * i), picture);
            list_.AddPicture(picture, i == 1);
        }
    }
    QPoint Inside(int index) const {
        const PixelRect cell = list_.CellRect(index);
        return {cell.left + 50, cell.top + 50};
    }

    PickerOwner owner_;
    CItemPickList list_;
};

TEST_F(ItemPickListTest, AClickChoosesThatPictureAlone) {
    test::SendClick(list_, Inside(3));
    EXPECT_EQ(owner_.chosen, std::vector<int32_t>{3});
    EXPECT_EQ(list_.GetSelectedCount(), 1);
    EXPECT_TRUE(list_.IsSelected(3));
}

TEST_F(ItemPickListTest, AClickOutsideEveryCellChoosesNothing) {
    test::SendClick(list_, QPoint(5, 5));
    const PixelRect cell = list_.CellRect(0);
    // Three pixels below the first cell is still inside the list but in no cell; the selection has
    // to stay on picture 1, where the fixture put it.
    test::SendClick(list_, QPoint(cell.left + 20, cell.bottom + 3));
    EXPECT_TRUE(owner_.chosen.empty());
    EXPECT_TRUE(list_.IsSelected(1));
}

TEST_F(ItemPickListTest, PicturesNeedNoLoadingAndMarkTheSelection) {
    const QImage image = list_.grab().toImage();
    for (int i = 0; i < list_.GetCount(); ++i) {
        EXPECT_TRUE(list_.GetItem(i)->IsLoaded());
        // An empty job converts to false: the picture was given in memory, so there is nothing for
        // a loader to run.
        EXPECT_FALSE(list_.GetItem(i)->MakeLoadJob(1.0)) << "nothing to read";
    }
    const PixelRect cell = list_.CellRect(1);
    // The mark is painted outside the cell, 3 pixels to its left. The same spot beside the
    // unselected picture 0 must differ, which rules out a mere background colour.
    EXPECT_EQ(test::ColorAt(image, QPoint(cell.left - 3, cell.top + 5)), 0x6464FFu) << "corner mark";
    const PixelRect plain = list_.CellRect(0);
    EXPECT_NE(test::ColorAt(image, QPoint(plain.left - 3, plain.top + 5)), 0x6464FFu);
}

TEST(TwoPictureViewTest, ShowsTheOtherPictureAtItsNextPaint) {
    Picture first;
    ASSERT_TRUE(first.LoadBitmapResource(235));
    Picture second;
    ASSERT_TRUE(second.LoadBitmapResource(236));
    CTwoPictureView view;
    view.resize(140, 100);
    const QPoint probe(50, 40);
    // The same coordinates are read in the view and in the picture, which relies on the picture
    // being drawn unscaled from the top left corner.
    EXPECT_EQ(test::ColorAt(view.grab().toImage(), probe), first.GetPixelColor(50, 40));
    view.SetState(false);
    EXPECT_EQ(test::ColorAt(view.grab().toImage(), probe), second.GetPixelColor(50, 40));
    EXPECT_EQ(test::ColorAt(view.grab().toImage(), QPoint(120, 90)), 0xFFFFFEu);
}

}  // namespace
}  // namespace tarveny
