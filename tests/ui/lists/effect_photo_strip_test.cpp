/*
 * Checks how CEffectPhotoStrip handles clicks, finds its items and paints its selection. The
 * fixture puts three photo slots in a strip, the first one selected and none loaded; tests load
 * single items as needed, click into cells and look at what reached the page.
 */
#include "ui/lists/effect_photo_strip.h"

#include <gtest/gtest.h>

#include "show/template/photo_slot.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

class StripEffectsPage final : public CAppDialog {
  public:
    StripEffectsPage() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void OnItemDoubleClicked(CThumbItemBase* item) override { clicked.push_back(item); }
    std::vector<CThumbItemBase*> clicked;
};

// The strip is declared last and so is destroyed first, while the page and the slots it was given
// still exist.
class EffectPhotoStripTest : public ::testing::Test {
protected:
    EffectPhotoStripTest() : strip_(&page_, &page_) {
        strip_.setGeometry(0, 0, 400, 74);
        for (PhotoSlot& slot : slots_) {
            Picture photo;
            photo.CreateBlank(80, 60);
            slot.SetEditedPhoto(photo);
        }
        ThumbListUpdate update(strip_);
        for (PhotoSlot& slot : slots_) {
            strip_.AddPhoto(slot, nullptr, &slot == &slots_[0], false);
        }
    }
    QPoint InCell(int index) const {
        const PixelRect cell = strip_.CellRect(index);
        return {cell.left + 10, cell.top + 10};
    }

    StripEffectsPage page_;
    PhotoSlot slots_[3] = {PhotoSlot(nullptr), PhotoSlot(nullptr), PhotoSlot(nullptr)};
    CEffectPhotoStrip strip_;
};

TEST_F(EffectPhotoStripTest, AClickOnALoadedPhotoGoesToThePage) {
    strip_.GetItem(1)->Load();
    // Only item 1 was loaded, so a click on cell 2 must not reach the page.
    test::SendClick(strip_, InCell(2));
    EXPECT_TRUE(page_.clicked.empty()) << "not loaded yet";
    test::SendClick(strip_, InCell(1));
    ASSERT_EQ(page_.clicked.size(), 1u);
    EXPECT_EQ(page_.clicked[0], strip_.GetItem(1));
    // Photo 0 started out selected; after the clicks no photo is, since the strip leaves marking
    // the new choice to the page.
    EXPECT_EQ(strip_.GetSelectedCount(), 0) << "the page selects";
}

TEST_F(EffectPhotoStripTest, WithClicksDisabledNothingHappens) {
    strip_.GetItem(1)->Load();
    strip_.EnableClicks(false);
    test::SendClick(strip_, InCell(1));
    EXPECT_TRUE(page_.clicked.empty());
    // The first photo keeps its selection here, whereas a working click takes it away.
    EXPECT_TRUE(strip_.IsSelected(0));
}

TEST_F(EffectPhotoStripTest, FindsItemsByPhotoAndMarksTheSelected) {
    EXPECT_EQ(strip_.FindItemByPhoto(&slots_[2]), strip_.GetItem(2));
    PhotoSlot stranger(nullptr);
    EXPECT_EQ(strip_.FindItemByPhoto(&stranger), nullptr);
    const QImage image = strip_.grab().toImage();
    const PixelRect cell = strip_.CellRect(0);
    // The pixel lies on the top edge of the first cell, where the selected photo's frame is drawn.
    EXPECT_EQ(test::ColorAt(image, QPoint(cell.left + 10, cell.top)), 0x3232FFu);
    page_.show();
    // Both ends of the pair are included: three photos give rows 0 to 2.
    EXPECT_EQ(strip_.VisibleRows(), (std::pair<int32_t, int32_t>{0, 2})) << "the strip shows every photo";
}

}  // namespace
}  // namespace tarveny
