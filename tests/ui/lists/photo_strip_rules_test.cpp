/*
 * Checks the strip's rules as plain functions on values, with no widget involved. Clicks take a
 * list of marks, change it in place and return what the owner is to be told. Drops go through two
 * steps: a point and the visible cells give a target and side, and these with the pressed index
 * and the count give the destination. The last test pins down where the parts of a cell lie.
 */
#include "ui/lists/photo_strip_rules.h"

#include <gtest/gtest.h>

#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

using Marks = std::vector<PhotoStripMarks>;
// The first flag is for the current photo, the second for a marked one.
constexpr PhotoStripMarks kPlain{false, false};
constexpr PhotoStripMarks kMarked{false, true};
constexpr PhotoStripMarks kCurrent{true, true};

struct PhotoClickCase {
    const char* what;
    Marks before;
    int32_t index;
    uint32_t keys;
    bool multiSelection;
    Marks after;
    PhotoStripActivation told;
};

// The clicked photo comes out marked but not current; the caller learns from the returned value
// whether to activate it. Shift flips every mark from the current photo to the click, except that
// the current one stays marked: current, marked, plain, plain with a click on 3 becomes marked,
// plain, marked, marked.
TEST(PhotoStripRulesTest, ClicksFollowTheKeys) {
    const PhotoClickCase cases[] = {
        {"plain click clears the rest", {kCurrent, kMarked, kPlain}, 2, 0, true, {kPlain, kPlain, kMarked},
         PhotoStripActivation::Item},
        {"Ctrl on the current photo lets it go", {kCurrent, kMarked, kPlain}, 0, MK_CONTROL, true,
         {kPlain, kMarked, kPlain}, PhotoStripActivation::Null},
        {"Ctrl on a marked photo unmarks it", {kCurrent, kMarked, kPlain}, 1, MK_CONTROL, true,
         {kCurrent, kPlain, kPlain}, PhotoStripActivation::None},
        {"Ctrl on another photo marks and activates it", {kCurrent, kMarked, kPlain}, 2, MK_CONTROL, true,
         {kMarked, kMarked, kMarked}, PhotoStripActivation::Item},
        {"Shift toggles the range, keeping the marked current photo", {kCurrent, kMarked, kPlain, kPlain}, 3,
         MK_SHIFT, true, {kMarked, kPlain, kMarked, kMarked}, PhotoStripActivation::Item},
        {"Shift backwards from the current photo", {kPlain, kPlain, kCurrent}, 0, MK_SHIFT, true,
         {kMarked, kMarked, kMarked}, PhotoStripActivation::Item},
        {"Shift with no current photo runs from the first", {kPlain, kMarked, kPlain}, 2, MK_SHIFT, true,
         {kMarked, kPlain, kMarked}, PhotoStripActivation::Item},
        {"keys without multi-selection click plainly", {kCurrent, kMarked, kPlain}, 0, MK_CONTROL, false,
         {kMarked, kPlain, kPlain}, PhotoStripActivation::Item},
        {"outside the list nothing", {kCurrent}, 3, 0, true, {kCurrent}, PhotoStripActivation::None},
    };
    for (const PhotoClickCase& c : cases) {
        Marks marks = c.before;
        EXPECT_EQ(ApplyPhotoStripClick(marks, c.index, c.keys, c.multiSelection), c.told) << c.what;
        EXPECT_EQ(marks, c.after) << c.what;
    }
}

// Six cells of 100 × 95 in one row, 5 px apart.
std::vector<VisiblePhotoCell> RowOfCells() {
    std::vector<VisiblePhotoCell> cells;
    for (int32_t i = 0; i < 6; ++i) {
        // Cell 3, for example, spans 325 to 425 across and 10 to 105 down.
        cells.push_back({i, PixelRect::FromSize(10 + 105 * i, 10, 100, 95)});
    }
    return cells;
}

// 10 px inside the left edge; AfterCell is 10 px inside the right one.
PixelPoint BeforeCell(int32_t i) {
    return {10 + 105 * i + 10, 50};
}

PixelPoint AfterCell(int32_t i) {
    return {10 + 105 * i + 90, 50};
}

// A destination of -1 means no move.
struct PhotoDropCase {
    const char* what;
    PixelPoint point;
    int32_t pressed;
    int32_t destination;
};

// "Before" names the target's own place, "after" the next one, less one if the pressed photo lay
// ahead of it. After 1 with 2 pressed gives 2, its present place, so nothing moves. The gap point
// is x = 428, between cell 3's end at 425 and cell 4's start at 430; after 3 and before 4 both
// come to 3 when 1 is pressed.
TEST(PhotoStripRulesTest, DropsGiveTheDestination) {
    const PhotoDropCase cases[] = {
        {"before 5", BeforeCell(5), 2, 4},
        {"after 5", AfterCell(5), 2, 5},
        {"after 0", AfterCell(0), 2, 1},
        {"before 0", BeforeCell(0), 2, 0},
        {"in the gap after 3", {10 + 105 * 4 - 2, 50}, 1, 3},
        {"on itself", BeforeCell(2), 2, -1},
        {"after the photo before it", AfterCell(1), 2, -1},
        {"below every cell", {60, 200}, 2, -1},
        {"left of every zone", {-5, 50}, 2, -1},
    };
    for (const PhotoDropCase& c : cases) {
        const PhotoDrop drop = FindPhotoDrop(c.point, RowOfCells(), c.pressed);
        EXPECT_EQ(PhotoDropDestination(c.pressed, drop, 6), c.destination) << c.what;
    }
    EXPECT_EQ(PhotoDropDestination(2, PhotoDrop{}, 6), -1) << "no target";
    // Target 7 does not exist among six photos, so the drop is refused instead of being moved to
    // the end.
    EXPECT_EQ(PhotoDropDestination(2, PhotoDrop{7, PhotoDropSide::After, {}}, 6), -1) << "beyond the end";
}

TEST(PhotoStripRulesTest, TheBarStandsBesideTheTarget) {
    const PhotoDrop before = FindPhotoDrop(BeforeCell(3), RowOfCells(), 0);
    EXPECT_EQ(before.target, 3);
    EXPECT_EQ(before.side, PhotoDropSide::Before);
    // The bar is 1 px wide, from 322 to 323, and as high as the cell. It stands 2 px into the gap
    // that runs from 320 to 325.
    EXPECT_EQ(before.bar, (PixelRect{10 + 315 - 3, 10, 10 + 315 - 2, 105}));
    const PhotoDrop after = FindPhotoDrop(AfterCell(3), RowOfCells(), 0);
    EXPECT_EQ(after.side, PhotoDropSide::After);
    // 427, again 2 px into the gap, which is also where the bar before cell 4 would stand.
    EXPECT_EQ(after.bar.left, 10 + 315 + 100 + 2);
}

// The cell ends at 110 across and 115 down. The caption starts 20 px above that bottom and the
// check band 5 px below the caption's top, so the two overlap; both are 13 px high, as passed in.
// Without the frame the thumbnail takes the whole cell.
TEST(PhotoStripRulesTest, CellPartsWithAndWithoutPictures) {
    const PixelRect cell = PixelRect::FromSize(10, 20, 100, 95);
    const PhotoCellParts framed = PhotoCellPartsOf(cell, true, 13);
    EXPECT_EQ(framed.thumbnail, (PixelRect{18, 27, 102, 90}));
    EXPECT_EQ(framed.caption, (PixelRect{17, 95, 100, 108}));
    EXPECT_EQ(framed.checkBand, (PixelRect{17, 100, 100, 113}));
    EXPECT_EQ(PhotoCellPartsOf(cell, false, 13).thumbnail, cell);
}

}  // namespace
}  // namespace tarveny
