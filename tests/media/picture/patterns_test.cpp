/*
 * Checks the operations that paint a regular pattern of one colour over a picture: a grid,
 * alternating bands and a striped border. Each test paints over a small noise picture and then
 * looks pixel by pixel at which places took the paint colour and which did not. The last test
 * covers what happens on a stop and on a picture without pixels.
 */
#include <gtest/gtest.h>

#include "core/picture/picture.h"
#include "media/picture/patterns.h"
#include "tests/media/picture/picture_fixtures.h"

namespace tarveny {
namespace {

using test::PixelAt;

// A pixel counts as painted when it equals this colour, so the noise must not contain it at a
// place that is checked as unpainted.
constexpr Rgb kPaint{1, 2, 3};

TEST(MaskGridTest, KeepsTheGridPixels) {
    test::NoisePicture all(7, 5, 1);
    ASSERT_TRUE(MaskGrid(all.picture, -1, -1, kPaint));
    EXPECT_TRUE(all.IsUnchanged());
    test::NoisePicture grid(7, 5, 1);
    // A distance of 2 gives a period of 3: columns 0, 3 and 6 keep their pixels and the columns
    // between are painted. The -1 for the other direction masks nothing, so the row plays no part.
    ASSERT_TRUE(MaskGrid(grid.picture, 2, -1, kPaint));
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            EXPECT_EQ(PixelAt(grid.picture, x, y), x % 3 == 0 ? PixelAt(grid.original, x, y) : kPaint);
        }
    }
}

TEST(BandsTest, AlternatesFromEachSide) {
    struct Case {
        BandDirection direction;
        int32_t pictureGrowth;
        const char* rows;  // 'p' picture, 'c' colour, line by line from the top or the left
    };
    // Widths are one more than the argument: picture 1 gives "pp" and colour 0 gives "c". With a
    // growth of 1 from the top, the picture bands are 2, 3 and then 4 long, the last cut to 3 by
    // the edge. The cases from the bottom and from the left also pass 1 but expect bands that stay
    // 2 long.
    const Case cases[] = {
        {BandDirection::FromTop, 0, "ppcppcppcp"},
        {BandDirection::FromTop, 1, "ppcpppcppp"},
        {BandDirection::FromBottom, 1, "pcppcppcpp"},
        {BandDirection::FromLeft, 1, "ppcppcppcp"},
        {BandDirection::FromRight, 0, "pcppcppcpp"},
    };
    for (const Case& c : cases) {
        test::NoisePicture noise(10, 10, 2);
        ASSERT_TRUE(Bands(noise.picture, 1, 0, c.pictureGrowth, 0, c.direction, kPaint));
        // The bands run across the whole picture, so one line through it at coordinate 4 is enough
        // to read the pattern.
        const bool rows = c.direction == BandDirection::FromTop || c.direction == BandDirection::FromBottom;
        for (int32_t i = 0; i < 10; ++i) {
            const int32_t x = rows ? 4 : i;
            const int32_t y = rows ? i : 4;
            EXPECT_EQ(PixelAt(noise.picture, x, y) == kPaint, c.rows[i] == 'c') << static_cast<int>(c.direction) << " " << i;
        }
    }
    // The first picture band would be 13 rows long, more than the 10 there are, so no colour band
    // is reached.
    test::NoisePicture longBand(10, 10, 2);
    ASSERT_TRUE(Bands(longBand.picture, 12, 0, 0, 0, BandDirection::FromTop, kPaint));
    EXPECT_TRUE(longBand.IsUnchanged());
}

TEST(StripedBorderTest, ZonesOfNothingPaintOnlyTheOuterLinesWhereAPaintedRunFalls) {
    StripedBorderRuns runs{{1, 1, 1, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    test::NoisePicture noise(8, 6, 3);
    ASSERT_TRUE(StripedBorder(noise.picture, {}, runs, kPaint));
    for (int32_t y = 0; y < 6; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            const bool outer = x == 0 || x == 7 || y == 0;
            // The bottom zone starts with a skipped run of 0, then paints: row 5 too.
            EXPECT_EQ(PixelAt(noise.picture, x, y) == kPaint, outer || y == 5) << x << "," << y;
        }
    }
    // With a first skipped run of 1, the single line of each empty zone is used up by skipping,
    // and nothing is painted.
    test::NoisePicture skipped(8, 6, 3);
    ASSERT_TRUE(StripedBorder(skipped.picture, {}, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}, kPaint));
    EXPECT_TRUE(skipped.IsUnchanged());
}

TEST(StripedBorderTest, RunsGrowOutwardFromTheInnerLine) {
    // Left zone 6: columns 6 down to 0 get skipped 1, painted 1, skipped 2, painted 2,
    // skipped 3; the other zones start skipped runs of 9.
    StripedBorderRuns runs{{1, 0, 0, 0}, {1, 9, 9, 9}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    test::NoisePicture noise(12, 4, 3);
    // The first number of each group belongs to the left side. The zones of the other three sides
    // are 0 wide, and their skipped runs of 9 keep them from painting into the row that is read.
    ASSERT_TRUE(StripedBorder(noise.picture, {6, 0, 0, 0}, runs, kPaint));
    const char* expected = ".pp..p......";
    for (int32_t x = 0; x < 12; ++x) {
        EXPECT_EQ(PixelAt(noise.picture, x, 2) == kPaint, expected[x] == 'p') << x;
    }
}

TEST(PatternsTest, AStopAndNoPixelsGiveFalse) {
    test::NoisePicture noise(8, 6, 3);
    {
        // The hook refuses from the first call on. Its block ends before the empty picture is
        // tried, so the false there comes from the missing pixels and not from the stop.
        const test::StopAfterRows stop(0);
        EXPECT_FALSE(MaskGrid(noise.picture, 1, 1, kPaint));
        EXPECT_FALSE(Bands(noise.picture, 0, 0, 0, 0, BandDirection::FromTop, kPaint));
        EXPECT_FALSE(StripedBorder(noise.picture, {2, 2, 2, 2}, {}, kPaint));
    }
    EXPECT_TRUE(noise.IsUnchanged());
    Picture empty;
    EXPECT_FALSE(MaskGrid(empty, 1, 1, kPaint));
}

}  // namespace
}  // namespace tarveny
