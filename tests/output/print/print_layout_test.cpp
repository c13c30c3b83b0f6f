/*
 * Checks the page layout arithmetic with plain numbers. A test builds a list of items carrying
 * just a photo's size and index, and LayoutPrintPages writes the page, the cell and the image box
 * into that same list. The tests then read the results from the items or through the query
 * functions, so the layout has to run before a page is asked for. The pages here have 100 pixels
 * an inch, which makes a 6 x 4 inch cell 600 x 400 and lets the expected values be worked out by
 * hand.
 */
#include "output/print/print_layout.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

// Numbers the photos 0, 1, 2 in the order given, so a test can tell from photoIndex where an item
// stood in the list. The fields that the layout fills in keep their defaults.
std::vector<PrintItem> PhotosOfSize(std::initializer_list<std::pair<int32_t, int32_t>> sizes) {
    std::vector<PrintItem> items;
    int32_t index = 0;
    for (const auto& [width, height] : sizes) {
        PrintItem item;
        item.photoWidth = width;
        item.photoHeight = height;
        item.photoIndex = index++;
        items.push_back(item);
    }
    return items;
}

// 8 x 10.5 inches at 100 pixels an inch: two 400 pixel rows fit the height, but two 600 pixel
// cells do not fit the width.
constexpr PrintPage kPortraitPage{800, 1050, 100, 100};

TEST(PrintLayoutTest, TheWorkedExamplePutsTwoStandardCellsOnEachPage) {
    std::vector<PrintItem> items =
        PhotosOfSize({{1024, 768}, {1024, 768}, {1024, 768}, {1024, 768}});
    ASSERT_TRUE(LayoutPrintPages(kPrintStandard, kPortraitPage, items));
    EXPECT_EQ(CountPrintPages(items), 2);
    for (const PrintItem& item : items) {
        SCOPED_TRACE(item.photoIndex);
        EXPECT_EQ(item.page, item.photoIndex / 2);
        EXPECT_EQ(item.x, 100);
        // The values follow from a 20 pixel gap between rows: the rows start at 0 and 420 and end
        // at 820, which leaves 230 of 1050. A third of that, 76, goes above the first row, and the
        // second moves by twice as much: 420 + 152 = 572.
        EXPECT_EQ(item.y, item.photoIndex % 2 == 0 ? 76 : 572);
        EXPECT_EQ(item.cellWidth, 600);
        EXPECT_EQ(item.cellHeight, 400);
        // Both halves are cut to whole pixels before subtracting: 600 / 2 - 533 / 2 = 300 - 266 =
        // 34. Halving the difference, 67 / 2, would give 33.
        EXPECT_EQ(item.imageX, 34);
        EXPECT_EQ(item.imageY, 0);
        EXPECT_EQ(item.imageWidth, 533);
        EXPECT_EQ(item.imageHeight, 400);
        EXPECT_EQ(item.rotated, 0);
    }
}

struct FitCase {
    int32_t width, height, boxWidth, boxHeight;
    bool allowTurning;
    FittedPicture expected;
};

// The expected size is the one covered on the page, after any turning. A 768 x 1024 picture covers
// 300 x 400 of the box upright but 533 x 400 turned (400 * 1024 / 768 = 533.3, cut down), so it is
// turned when that is allowed.
TEST(PrintLayoutTest, FittingTurnsOnlyWhenThatCoversMore) {
    const FitCase cases[] = {
        {1024, 768, 600, 400, true, {533, 400, false}},
        {768, 1024, 600, 400, true, {533, 400, true}},
        {768, 1024, 600, 400, false, {300, 400, false}},
        // A square covers the same either way: a tie keeps it upright.
        {500, 500, 600, 400, true, {400, 400, false}},
        // A picture without pixels gives an empty box, never a division by zero.
        {0, 768, 600, 400, true, {0, 0, false}},
        {1024, 0, 600, 400, true, {0, 0, false}},
    };
    for (const FitCase& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.width << "x" << entry.height);
        const FittedPicture fitted =
            FitIntoPage(entry.width, entry.height, entry.boxWidth, entry.boxHeight, entry.allowTurning);
        EXPECT_EQ(fitted.width, entry.expected.width);
        EXPECT_EQ(fitted.height, entry.expected.height);
        EXPECT_EQ(fitted.turned, entry.expected.turned);
    }
}

TEST(PrintLayoutTest, TheSecondOrientationWinsOnlyWhenItPlacesMore) {
    // Landscape paper: 6 x 4 cells place one a row and two rows; 4 x 6 cells place two
    // across in one row. A tie keeps the first orientation.
    std::vector<PrintItem> tie = PhotosOfSize({{1024, 768}, {1024, 768}});
    // With the 20 pixel gap, two cells need 400 + 20 + 400 = 820 pixels: that fits the height of
    // 850 for 6 x 4 and the width of 1050 for 4 x 6. Both orientations place two photos.
    ASSERT_TRUE(LayoutPrintPages(kPrintStandard, {1050, 850, 100, 100}, tie));
    EXPECT_EQ(tie[0].cellWidth, 600);
    EXPECT_EQ(CountItemsOnPage(tie, 0), 2);

    // Only 4 x 6 cells fit twice across a 900 x 650 page; 6 x 4 cells fit once.
    std::vector<PrintItem> wider = PhotosOfSize({{1024, 768}, {1024, 768}});
    // Two 6 x 4 rows would need 820 of the 650 pixels in height, while two 4 x 6 cells need 820 of
    // the 900 in width.
    ASSERT_TRUE(LayoutPrintPages(kPrintStandard, {900, 650, 100, 100}, wider));
    EXPECT_EQ(wider[0].cellWidth, 400);
    EXPECT_EQ(wider[0].cellHeight, 600);
    EXPECT_EQ(CountPrintPages(wider), 1);
    EXPECT_EQ(wider[1].y, wider[0].y);
}

// Three shapes on 1050 x 800 paper: the square is limited by the height and centred across, (1050
// - 800) / 2 = 125; the panorama is limited by the width and centred down, (800 - 262) / 2 = 269.
TEST(PrintLayoutTest, FullSizeGivesOneCentredPhotoAPageTurnedWhenLarger) {
    std::vector<PrintItem> items = PhotosOfSize({{800, 800}, {1050, 262}, {600, 1000}});
    const PrintPage landscape{1050, 800, 100, 100};
    ASSERT_TRUE(LayoutPrintPages(kPrintFullSize, landscape, items));
    EXPECT_EQ(CountPrintPages(items), 3);
    EXPECT_EQ(items[0].x, 125);
    EXPECT_EQ(items[0].y, 0);
    // Each page is spaced from its own lowest bottom, not an earlier page's.
    EXPECT_EQ(items[1].x, 0);
    EXPECT_EQ(items[1].y, 269);
    // A tall photo on landscape paper is turned to cover more.
    EXPECT_EQ(items[2].rotated, 1);
    EXPECT_EQ(items[2].cellWidth, 1050);
    EXPECT_EQ(items[2].cellHeight, 630);
    EXPECT_EQ(items[2].imageWidth, 630);
    EXPECT_EQ(items[2].imageHeight, 1050);
    EXPECT_EQ(items[2].y, 85);
}

// A 300 x 400 photo would cover more of the 135 x 100 cell if turned, yet it stays upright at 75 x
// 100. The row starts at the page's corner with fixed 20 pixel gaps, and the space left over is
// not shared out.
TEST(PrintLayoutTest, ThumbnailsAreNeverTurnedNorSpread) {
    std::vector<PrintItem> items = PhotosOfSize({{300, 400}, {400, 300}, {300, 400}});
    ASSERT_TRUE(LayoutPrintPages(kPrintThumbnails, kPortraitPage, items));
    for (size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(items[index].rotated, 0);
        EXPECT_EQ(items[index].x, static_cast<int32_t>(index) * (135 + 20));
        EXPECT_EQ(items[index].y, 0);
        EXPECT_EQ(items[index].cellWidth, 135);
        EXPECT_EQ(items[index].cellHeight, 100);
    }
    EXPECT_EQ(items[0].imageHeight, 100);
    EXPECT_EQ(items[0].imageWidth, 75);
}

TEST(PrintLayoutTest, HalfFoldPutsTheTurnedImageOnTheRightPanel) {
    std::vector<PrintItem> items = PhotosOfSize({{400, 300}});
    const PrintPage landscape{1050, 800, 100, 100};
    ASSERT_TRUE(LayoutPrintPages(kPrintHalfFold, landscape, items));
    const PrintItem& card = items[0];
    // The unfolded card is 2 x (300 + 40) by 400 + 40 pixels, fitted to the page.
    const FittedPicture expected = FitIntoPage(680, 440, 1050, 800, false);
    EXPECT_EQ(card.cellWidth, expected.width);
    EXPECT_EQ(card.cellHeight, expected.height);
    EXPECT_EQ(card.rotated, 1);
    // The width sets the scale, 1050 / 680, so the card is 1050 x 679 and the right panel starts
    // at 525. With the border of 20 the image starts at 545. Its box is 639 x 485 before turning:
    // the width runs down the card and the height across the panel.
    EXPECT_EQ(card.imageX, card.cellWidth / 2 + 20);
    EXPECT_EQ(card.imageY, 20);
    EXPECT_EQ(card.imageWidth, card.cellHeight - 40);
    EXPECT_EQ(card.imageHeight, card.cellWidth / 2 - 40);
    EXPECT_GE(card.imageX, card.cellWidth / 2);
}

TEST(PrintLayoutTest, AnEmptyListHasNoPagesAndAnOversizeFirstPhotoFails) {
    std::vector<PrintItem> none;
    EXPECT_TRUE(LayoutPrintPages(kPrintStandard, kPortraitPage, none));
    EXPECT_EQ(CountPrintPages(none), 0);

    std::vector<PrintItem> jumbo = PhotosOfSize({{1024, 768}});
    // 8 x 10 inches are 800 x 1000 pixels here, too large for 500 x 700 in either orientation, so
    // the layout reports failure.
    EXPECT_FALSE(LayoutPrintPages(kPrintJumbo, {500, 700, 100, 100}, jumbo));
}

TEST(PrintLayoutTest, AZeroSizePhotoGetsAnEmptyImageBox) {
    // The photo without pixels comes first, so the second item shows that an empty box does not
    // disturb the photos after it.
    std::vector<PrintItem> items = PhotosOfSize({{0, 0}, {1024, 768}});
    ASSERT_TRUE(LayoutPrintPages(kPrintStandard, kPortraitPage, items));
    EXPECT_EQ(items[0].imageWidth, 0);
    EXPECT_EQ(items[0].imageHeight, 0);
    EXPECT_EQ(items[1].imageWidth, 533);
}

TEST(PrintLayoutTest, QueriesPastTheEndGiveTheirEmptyAnswers) {
    std::vector<PrintItem> items =
        PhotosOfSize({{1024, 768}, {1024, 768}, {1024, 768}});
    // Makes the photo index differ from the position in the list; GetPrintItemPhoto must answer 7
    // for position 2, not 2.
    items[2].photoIndex = 7;
    ASSERT_TRUE(LayoutPrintPages(kPrintStandard, kPortraitPage, items));
    EXPECT_EQ(CountItemsOnPage(items, 0), 2);
    EXPECT_EQ(CountItemsOnPage(items, 1), 1);
    EXPECT_EQ(CountItemsOnPage(items, 2), 0);
    EXPECT_EQ(FindFirstItemOfPage(items, 1), 2);
    EXPECT_EQ(FindFirstItemOfPage(items, 2), -1);
    EXPECT_EQ(GetPrintItemPhoto(items, 2), 7);
    EXPECT_EQ(GetPrintItemPhoto(items, 3), -1);
    EXPECT_EQ(GetPrintItemPhoto(items, -1), -1);
    EXPECT_EQ(GetPrintItem(items, 3), PrintItem{});
    EXPECT_EQ(GetPrintItem(items, 1), items[1]);
}

TEST(PrintLayoutTest, EverySizeHasItsMenuName) {
    // Indexed by the print size value, so the order matters. A new size needs its name at the same
    // place, as the loop below runs up to kPrintSizeCount.
    const char* names[] = {"Full size",   "Jumbo 8x10",    "Medium 5x7",   "Standard 4x6",
                           "Small 3.5x5", "Thumbnails",    "Business card", "Wallet size",
                           "Greeting card", "CD cover",    "Half Fold",     "Label"};
    for (int32_t index = 0; index < kPrintSizeCount; ++index) {
        EXPECT_EQ(GetPrintSizeName(index), names[index]);
    }
    EXPECT_EQ(GetPrintSizeName(-1), "");
    EXPECT_EQ(GetPrintSizeName(12), "");
}

}  // namespace
}  // namespace tarveny
