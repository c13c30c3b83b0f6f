/*
 * Checks the layout arithmetic of a thumbnail list without a window. A grid wraps into the columns
 * that UpdateColumns derives from the width, while a strip stays in one row and scrolls sideways.
 * Scroll positions depend on the item count and client size last given to UpdateScrollRange, so
 * that call comes before them. Cells are 125 × 105 in steps of 145 × 135, starting at 15, 15.
 */
#include "ui/lists/thumb_layout.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(ThumbLayoutTest, ColumnCounts) {
    // A count of n columns needs 145 × n + 10 pixels, both margins included: 300 just holds two,
    // and 444 is one short of three. Narrower widths, even 0, still give one column.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {100, 1}, {300, 2}, {444, 2}, {445, 3}, {600, 4}};
    for (const auto& [width, columns] : cases) {
        ThumbLayout layout(false);
        layout.UpdateColumns(width);
        EXPECT_EQ(layout.GetColumns(), columns) << width;
    }
    ThumbLayout strip(true);
    strip.UpdateColumns(2000);
    EXPECT_EQ(strip.GetColumns(), 1);
}

TEST(ThumbLayoutTest, CellsWrapInAGridAndNotInAStrip) {
    ThumbLayout grid(false);
    grid.UpdateColumns(445);
    EXPECT_EQ(grid.CellRect(0), PixelRect::FromSize(15, 15, 125, 105));
    EXPECT_EQ(grid.CellRect(2), PixelRect::FromSize(15 + 2 * 145, 15, 125, 105));
    EXPECT_EQ(grid.CellRect(3), PixelRect::FromSize(15, 15 + 135, 125, 105));
    ThumbLayout strip(true);
    EXPECT_EQ(strip.CellRect(3), PixelRect::FromSize(15 + 3 * 145, 15, 125, 105));
}

TEST(ThumbLayoutTest, HitTestLeavesOutTheCaption) {
    ThumbLayout grid(false);
    grid.UpdateColumns(445);
    EXPECT_EQ(grid.HitTest({15, 15}, 5), 0);
    // The last pixel that belongs to cell 1, in both directions.
    EXPECT_EQ(grid.HitTest({15 + 145 + 124, 15 + 104}, 5), 1);
    EXPECT_EQ(grid.HitTest({20, 15 + 110}, 5), -1) << "caption below the cell";
    // In three columns this is the place of item 3, but three items end at index 2.
    EXPECT_EQ(grid.HitTest({15, 15 + 135}, 3), -1) << "no item there";
}

TEST(ThumbLayoutTest, ScrollPositionsClamp) {
    ThumbLayout grid(false);
    grid.UpdateColumns(300);
    grid.UpdateScrollRange(10, 300, 200);  // 5 rows: 30 + 5 × 135
    EXPECT_EQ(grid.GetContentHeight(), 705);
    const std::pair<int32_t, int32_t> cases[] = {{-5, 0}, {100, 100}, {800, 705}};
    for (const auto& [asked, stored] : cases) {
        // Setting a position limits it to the content height only, so 800 is stored as 705. The
        // next UpdateScrollRange also takes off the 200 pixels of the client, which gives 505.
        grid.SetVScrollPos(asked);
        EXPECT_EQ(grid.GetVScrollPos(), stored) << asked;
    }
    grid.UpdateScrollRange(10, 300, 200);
    EXPECT_EQ(grid.GetVScrollPos(), 505) << "clamped to what the client shows";

    ThumbLayout strip(true);
    strip.UpdateScrollRange(10, 300, 200);
    for (const auto& [asked, stored] : {std::pair{-30, 0}, std::pair{5000, strip.GetContentWidth()}}) {
        strip.SetHScrollPos(asked);
        EXPECT_EQ(strip.GetHScrollPos(), stored) << asked;
    }
}

TEST(ThumbLayoutTest, ScrollToItemAndByItems) {
    ThumbLayout grid(false);
    grid.UpdateColumns(300);
    grid.UpdateScrollRange(20, 300, 200);  // 10 rows: 30 + 10 × 135 = 1380
    grid.ScrollToItem(5, 300, 200);
    // With two columns item 5 is in row 2, and its cell is placed 20 pixels below the top: 285 -
    // 20 = 265.
    EXPECT_EQ(grid.GetVScrollPos(), 15 + 2 * 135 - 20);
    // In a grid one step is one row of 135 added to the current position, so the 20-pixel offset
    // stays; in a strip it is one column of 145.
    grid.ScrollByItems(1, 300, 200);
    EXPECT_EQ(grid.GetVScrollPos(), 15 + 3 * 135 - 20);
    grid.ScrollByItems(-10, 300, 200);
    EXPECT_EQ(grid.GetVScrollPos(), 0);
    grid.ScrollByItems(100, 300, 200);
    EXPECT_EQ(grid.GetVScrollPos(), 1380 - 200);

    ThumbLayout strip(true);
    strip.UpdateScrollRange(20, 300, 200);
    strip.ScrollByItems(2, 300, 200);
    EXPECT_EQ(strip.GetHScrollPos(), 2 * 145);
    strip.ScrollByItems(-3, 300, 200);
    EXPECT_EQ(strip.GetHScrollPos(), 0);
}

}  // namespace
}  // namespace tarveny
