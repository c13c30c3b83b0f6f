/*
 * Drives a photo strip widget with synthetic mouse and drag events, then checks which photos end
 * up current or marked and what the strip tells its owner. A recording page stands as that owner:
 * the strip calls its virtual methods and the tests read the vectors and counter those calls fill.
 * The fixture turns cell indexes into points for a photo's centre, its two drop sides and its
 * check box. A full drag runs as press, move, drag over, drop and release, in that order.
 * Auto-scroll ticks are delivered by hand, so no test waits for a timer.
 */
#include "ui/lists/photo_l_view.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <memory>
#include <utility>
#include <vector>

#include "show/template/photo_slot.h"
#include "tests/ui/lists/send_mouse.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {
namespace {

// An owner that records what the strip tells it.
class StripOwnerPage final : public CAppDialog {
public:
    StripOwnerPage() : CAppDialog(kDialogBuiltInCode, nullptr) {}
    void Apply() override { ++applied; }
    void OnItemDoubleClicked(CThumbItemBase* item) override { activated.push_back(item); }
    void OnItemSelected(CThumbItemBase* item) override { checked.push_back(item); }
    void OnItemMoved(int32_t from, int32_t to) override { moved.emplace_back(from, to); }

    int applied = 0;
    // May hold null: a Ctrl click that lets the current photo go reports no item.
    std::vector<CThumbItemBase*> activated;
    std::vector<CThumbItemBase*> checked;
    // Pairs of old and new index. The new index counts the list with the moved photo already taken
    // out, so moving 2 to just before 5 is recorded as (2, 4).
    std::vector<std::pair<int32_t, int32_t>> moved;
};

// A strip of `count` loaded photos, the first one current.
class PhotoStripFixture {
public:
    PhotoStripFixture(const PhotoStripOptions& options, int32_t count, int width = 420, int height = 400)
        : strip(&page, options, &page) {
        page.resize(width + 20, height + 20);
        strip.setGeometry(0, 0, width, height);
        // Lives until the constructor ends, so all the adds below fall inside one update.
        ThumbListUpdate update(strip);
        for (int32_t i = 0; i < count; ++i) {
            // Each slot has its own heap block because the strip finds items by slot address: when
            // the vector grows, the pointers move but the slots stay.
            photoSlots.push_back(std::make_unique<PhotoSlot>(nullptr));
            Picture photo;
            photo.CreateBlank(80, 60);
            photoSlots.back()->SetEditedPhoto(photo);
            // Load() is needed because a click on an unloaded photo is ignored. The third argument
            // makes the first photo current; the false at the end keeps new photos off the front,
            // so strip indexes match those of photoSlots.
            strip.AddItem(*photoSlots.back(), nullptr, i == 0, false)->Load();
        }
    }
    // The cell is asked for anew on each call, so take the point after scrolling or adding photos,
    // not before.
    QPoint CentreOf(int32_t index) const {
        const PixelRect cell = strip.CellRect(index);
        return {cell.left + cell.Width() / 2, cell.top + cell.Height() / 2};
    }
    // Near the left edge, where a drop means "before this photo"; AfterOf is its mirror image at
    // the right edge.
    QPoint BeforeOf(int32_t index) const {
        const PixelRect cell = strip.CellRect(index);
        return {cell.left + 5, cell.top + 20};
    }
    QPoint AfterOf(int32_t index) const {
        const PixelRect cell = strip.CellRect(index);
        return {cell.right - 5, cell.top + 20};
    }
    // A 95 px high framed cell has its check band 7 to 90 px across and 80 to 93 px down, so an
    // offset of (20, 85) lands inside. The 60 px high cells of the Decorate preset end above that
    // point.
    QPoint CheckBandOf(int32_t index) const {
        const PixelRect cell = strip.CellRect(index);
        return {cell.left + 20, cell.top + 85};
    }
    // A press on the photo at `from`, then its drag brought over `to` (the platform's drag
    // delivers the moves and the drop); true when the strip takes it.
    bool DragOver(QPoint from, QPoint to) {
        test::SendMouse(strip, QEvent::MouseButtonPress, from, Qt::LeftButton);
        test::SendMouse(strip, QEvent::MouseMove, to, Qt::LeftButton);
        // The drag data carries the row under the press point. The caller owns the returned
        // object, and it has to live until SendDrag is done.
        const std::unique_ptr<QMimeData> rows(strip.MakeRowsData({strip.HitTest({from.x(), from.y()})}));
        return test::SendDrag(strip, *rows, to, false);
    }
    // Sends no press of its own: the release at the end closes the one that DragOver sent. Call
    // DragOver first for a complete gesture.
    void Drop(QPoint from, QPoint to) {
        const std::unique_ptr<QMimeData> rows(strip.MakeRowsData({strip.HitTest({from.x(), from.y()})}));
        test::SendDrag(strip, *rows, to, true);
        test::SendMouse(strip, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void Drag(QPoint from, QPoint to) {
        // The result is ignored, so the drop follows even when the strip refused the drag. Tests
        // of disabled dragging rely on that.
        DragOver(from, to);
        Drop(from, to);
    }
    // The drag leaves the strip (it ends elsewhere).
    void Leave() {
        // Qt scroll areas receive drag events on their viewport, not on the outer widget.
        // sendEvent returns only after the handler has run, so the event can live on the stack.
        QDragLeaveEvent leave;
        QApplication::sendEvent(strip.viewport(), &leave);
    }

    // The order of these members matters: the strip is built last, once the page and slots it
    // refers to exist, and is destroyed first, while they are still there.
    StripOwnerPage page;
    std::vector<std::unique_ptr<PhotoSlot>> photoSlots;
    CPhotoLView strip;
};

// The name goes into failure messages, since one test body loops over the presets.
struct NamedPreset {
    const char* name;
    PhotoStripOptions options;
};

std::vector<NamedPreset> AllPresets() {
    return {{"collect photos", PhotoStripOptions::CollectPhotos()},
            {"wallpaper", PhotoStripOptions::Wallpaper()},
            {"print", PhotoStripOptions::Print()},
            {"transitions", PhotoStripOptions::Transitions()},
            {"decorate", PhotoStripOptions::Decorate()}};
}

// A fresh fixture per preset starts the counter at zero, so nine clicks must give exactly nine
// Apply calls. Clicking photo 0, which is already current, still has to report it.
TEST(PhotoLViewTest, AClickAtEachDrawnCellCentreHitsThatCell) {
    for (const NamedPreset& preset : AllPresets()) {
        PhotoStripFixture fixture(preset.options, 9);
        for (int32_t i = 0; i < 9; ++i) {
            test::SendClick(fixture.strip, fixture.CentreOf(i));
            // Fatal on purpose: back() on an empty vector is undefined.
            ASSERT_FALSE(fixture.page.activated.empty()) << preset.name << " " << i;
            EXPECT_EQ(fixture.page.activated.back(), fixture.strip.GetItem(i)) << preset.name << " " << i;
            EXPECT_TRUE(fixture.strip.GetItem(i)->IsMarked()) << preset.name;
        }
        EXPECT_EQ(fixture.page.applied, 9) << "Apply before every press: " << preset.name;
    }
}

TEST(PhotoLViewTest, TheDecoratePresetStartsItsCellsTwentyPixelsDown) {
    PhotoStripFixture fixture(PhotoStripOptions::Decorate(), 4);
    EXPECT_EQ(fixture.strip.CellRect(0), PixelRect::FromSize(6, 20, 70, 60));
    // x = 10 lies within the cell's 6 to 76, so only the height can make this click miss: 15 is
    // above the row's top at 20.
    test::SendClick(fixture.strip, {10, 15});
    EXPECT_TRUE(fixture.page.activated.empty()) << "above the first row";
}

// Letting the current photo go still makes one call to the owner, with a null item, and the photo
// loses both its selection and its mark.
TEST(PhotoLViewTest, ControlOnTheCurrentPhotoTellsTheOwnerNull) {
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 3);
    test::SendClick(fixture.strip, fixture.CentreOf(0), Qt::ControlModifier);
    ASSERT_EQ(fixture.page.activated.size(), 1u);
    EXPECT_EQ(fixture.page.activated[0], nullptr);
    EXPECT_FALSE(fixture.strip.IsSelected(0));
    EXPECT_FALSE(fixture.strip.GetItem(0)->IsMarked());
}

TEST(PhotoLViewTest, AnUnloadedPhotoOrInputOffChangesAndTellsNothing) {
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 3);
    fixture.strip.GetItem(2)->Unload();
    test::SendClick(fixture.strip, fixture.CentreOf(2));
    EXPECT_TRUE(fixture.page.activated.empty());
    EXPECT_FALSE(fixture.strip.GetItem(2)->IsMarked());
    EXPECT_TRUE(fixture.strip.IsSelected(0));

    fixture.strip.EnableInput(false);
    // Read after the click on the unloaded photo, so the comparison holds whether or not that
    // click counted as an Apply.
    const int appliedBefore = fixture.page.applied;
    test::SendClick(fixture.strip, fixture.CentreOf(1));
    fixture.Drag(fixture.CentreOf(1), fixture.AfterOf(0));
    EXPECT_EQ(fixture.page.applied, appliedBefore);
    EXPECT_TRUE(fixture.page.activated.empty());
    EXPECT_TRUE(fixture.page.moved.empty());
    EXPECT_TRUE(fixture.strip.IsSelected(0));
    EXPECT_FALSE(fixture.strip.GetItem(1)->IsMarked());
}

// Photo 2 is dragged each time. Taking it out shifts later photos down by one, so "before 5" ends
// at 4 and "after 5" at 5, while "after 0" lies ahead of it and gives a plain 1.
TEST(PhotoLViewTest, DropsMoveToTheNamedPlace) {
    const struct {
        const char* what;
        bool after;
        int32_t target;
        std::pair<int32_t, int32_t> move;
    } cases[] = {{"before 5", false, 5, {2, 4}}, {"after 5", true, 5, {2, 5}}, {"after 0", true, 0, {2, 1}}};
    for (const auto& c : cases) {
        PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 8);
        fixture.Drag(fixture.CentreOf(2), c.after ? fixture.AfterOf(c.target) : fixture.BeforeOf(c.target));
        ASSERT_EQ(fixture.page.moved.size(), 1u) << c.what;
        EXPECT_EQ(fixture.page.moved[0], c.move) << c.what;
        EXPECT_FALSE(fixture.strip.IsDragging());
    }
}

TEST(PhotoLViewTest, DropsOnItselfOrOutsideEveryZoneMoveNothing) {
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 8);
    fixture.Drag(fixture.CentreOf(2), fixture.BeforeOf(2));
    // 5 px above the bottom of the 400 px high strip, a point that belongs to no photo's drop
    // zone.
    fixture.Drag(fixture.CentreOf(2), {200, 395});
    EXPECT_TRUE(fixture.page.moved.empty());
}

TEST(PhotoLViewTest, TheWallpaperPresetAndCheckBoxModeNeverDrag) {
    for (const PhotoStripOptions& options : {PhotoStripOptions::Wallpaper(), PhotoStripOptions::Print()}) {
        PhotoStripFixture fixture(options, 8);
        EXPECT_FALSE(fixture.DragOver(fixture.CentreOf(2), fixture.BeforeOf(5))) << "the strip takes no drag";
        EXPECT_FALSE(fixture.strip.IsDragging());
        EXPECT_FALSE(fixture.strip.HasTimer(CPhotoLView::kAutoScrollTimer));
        // The drop is delivered although the drag was refused, and must still move nothing.
        fixture.Drop(fixture.CentreOf(2), fixture.BeforeOf(5));
        EXPECT_TRUE(fixture.page.moved.empty());
    }
}

TEST(PhotoLViewTest, ADragEndingInTheTopBandStopsTheAutoScrollAtOnce) {
    // 24 photos in a strip only 300 px high give the content something to scroll.
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 24, 420, 300);
    fixture.strip.SetVScrollPos(100);
    const QPoint top{200, 5};
    ASSERT_TRUE(fixture.DragOver(fixture.CentreOf(5), top));
    EXPECT_EQ(fixture.strip.GetAutoScroll(), PhotoAutoScroll::Up);
    // One tick moves the view 15 px up, from 100 to 85.
    fixture.strip.DeliverTimer(CPhotoLView::kAutoScrollTimer);
    EXPECT_EQ(fixture.strip.GetVScrollPos(), 85);
    fixture.Leave();
    EXPECT_FALSE(fixture.strip.HasTimer(CPhotoLView::kAutoScrollTimer));
    // A late tick after the drag has left must change nothing, so the position stays at 85.
    fixture.strip.DeliverTimer(CPhotoLView::kAutoScrollTimer);
    EXPECT_EQ(fixture.strip.GetVScrollPos(), 85);
}

TEST(PhotoLViewTest, AutoScrollDownStopsAtTheEndOfTheContent) {
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 24, 420, 300);
    int32_t content = 0, page = 0, position = 0;
    fixture.strip.GetVScrollInfo(&content, &page, &position);
    // The furthest scroll position: there the last page of content just fills the view.
    const int32_t end = content - page;
    fixture.strip.SetVScrollPos(end - 5);
    // Scrolling has changed which photos are in view, so the one to press is looked up at a
    // visible point instead of being named by index.
    const QPoint hit = fixture.CentreOf(fixture.strip.HitTest({200, 150}));
    ASSERT_TRUE(fixture.DragOver(hit, {200, 295}));
    EXPECT_EQ(fixture.strip.GetAutoScroll(), PhotoAutoScroll::Down);
    // Starting 5 px short of the end, two ticks of 3 px or more each would overshoot, so the
    // position has to be held at the end.
    fixture.strip.DeliverTimer(CPhotoLView::kAutoScrollTimer);
    fixture.strip.DeliverTimer(CPhotoLView::kAutoScrollTimer);
    EXPECT_EQ(fixture.strip.GetVScrollPos(), end);
}

// In check box mode the band reports through OnItemSelected only: nothing is activated and photo 0
// stays current.
TEST(PhotoLViewTest, ACheckBoxClickTogglesWithoutChangingTheSelection) {
    PhotoStripFixture fixture(PhotoStripOptions::Print(), 4);
    test::SendClick(fixture.strip, fixture.CheckBandOf(1));
    auto* item = fixture.strip.GetSlotItem(1);
    EXPECT_TRUE(item->IsChecked());
    ASSERT_EQ(fixture.page.checked.size(), 1u);
    EXPECT_EQ(fixture.page.checked[0], item);
    EXPECT_TRUE(fixture.page.activated.empty());
    EXPECT_TRUE(fixture.strip.IsSelected(0));
    EXPECT_EQ(fixture.strip.GetCheckedCount(), 1);
    EXPECT_EQ(fixture.strip.FindChecked(0), 0);
    EXPECT_EQ(fixture.strip.FindChecked(1), -1);

    test::SendClick(fixture.strip, fixture.CentreOf(1));
    ASSERT_EQ(fixture.page.activated.size(), 1u);
    EXPECT_EQ(fixture.page.activated[0], item);
    EXPECT_TRUE(item->IsChecked()) << "a click elsewhere leaves the check";
}

// Without check box mode a single click on the band makes both calls, OnItemSelected and
// OnItemDoubleClicked.
TEST(PhotoLViewTest, OutsideCheckBoxModeTheBandTogglesAHiddenCheckAndSelects) {
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 4);
    test::SendClick(fixture.strip, fixture.CheckBandOf(1));
    EXPECT_EQ(fixture.page.checked.size(), 1u);
    ASSERT_EQ(fixture.page.activated.size(), 1u);
    EXPECT_EQ(fixture.page.activated[0], fixture.strip.GetItem(1));
}

TEST(PhotoLViewTest, TheCheckBoxesHaveATip) {
    PhotoStripFixture fixture(PhotoStripOptions::Print(), 4, 250, 215);
    const QPoint checkBox = fixture.CheckBandOf(3);
    PixelRect zone;
    EXPECT_EQ(fixture.strip.TipAt({checkBox.x(), checkBox.y()}, &zone), CPhotoLView::kCheckTip);
    // The zone returned with the tip has to cover the point that was asked about.
    EXPECT_TRUE(zone.Contains({checkBox.x(), checkBox.y()}));
    const QPoint centre = fixture.CentreOf(3);
    EXPECT_EQ(fixture.strip.TipAt({centre.x(), centre.y()}, &zone), "") << "away from the check box";
}

// The band still reacts to clicks in this preset, but no tip announces it.
TEST(PhotoLViewTest, NoTipOutsideCheckBoxMode) {
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 4);
    const QPoint checkBand = fixture.CheckBandOf(1);
    PixelRect zone;
    EXPECT_EQ(fixture.strip.TipAt({checkBand.x(), checkBand.y()}, &zone), "");
}

// The text is cut at the first carriage return or line feed, whichever comes first, and "..."
// marks the cut. A break at the very start therefore leaves just "...", and a caption without a
// break stays as it is.
TEST(PhotoLViewTest, CaptionsStopAtTheFirstLineBreak) {
    const std::pair<const char*, const char*> cases[] = {
        {"Hello\nWorld", "Hello..."}, {"Hello\r\nWorld", "Hello..."}, {"Hello", "Hello"}, {"\r\nWorld", "..."}};
    for (const auto& [caption, shown] : cases) {
        EXPECT_EQ(CaptionFirstLine(caption), shown) << caption;
    }
}

TEST(PhotoLViewTest, FindsItemsBySlotAndAddsAtTheFront) {
    PhotoStripFixture fixture(PhotoStripOptions::CollectPhotos(), 3);
    EXPECT_EQ(fixture.strip.FindItemBySlot(fixture.photoSlots[2].get()), fixture.strip.GetItem(2));
    PhotoSlot stranger(nullptr);
    EXPECT_EQ(fixture.strip.FindItemBySlot(&stranger), nullptr);
    {
        // The inner block ends the update before the checks below look at the strip.
        ThumbListUpdate update(fixture.strip);
        // Both flags are set: the photo becomes current and goes to the front, pushing the old
        // ones up by one. It is marked as well, without a Load() call here.
        fixture.strip.AddItem(stranger, nullptr, true, true);
    }
    EXPECT_EQ(fixture.strip.FindItemBySlot(&stranger), fixture.strip.GetItem(0));
    EXPECT_TRUE(fixture.strip.IsSelected(0));
    EXPECT_TRUE(fixture.strip.GetItem(0)->IsMarked());
}

}  // namespace
}  // namespace tarveny
