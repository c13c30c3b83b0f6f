#include "core/picture/picture_fitting.h"

#include <gtest/gtest.h>

#include "tests/core/codecs/pixel_checks.h"

namespace tarveny {

static std::ostream& operator<<(std::ostream& out, const PictureSize& size) {
    return out << size.width << " x " << size.height;
}

namespace {

struct FittingCase {
    PictureSize size;
    FitBox box;
    Enlarge enlarge;
    PictureSize general;
    PictureSize jpeg;
};

TEST(PictureFittingTest, TheThreeRulesGiveTheirSizes) {
    const std::vector<FittingCase> cases{
        // The JPEG rule never enlarges and rounds; the general rule truncates.
        {{1600, 1200}, {400, 400}, Enlarge::No, {400, 300}, {400, 300}},
        {{1600, 1200}, {3000, 3000}, Enlarge::Yes, {3000, 2250}, {1600, 1200}},
        {{1600, 1200}, {3000, 3000}, Enlarge::No, {1600, 1200}, {1600, 1200}},
        {{100, 50}, {200, 200}, Enlarge::Yes, {200, 100}, {100, 50}},
        {{100, 50}, {200, 200}, Enlarge::No, {100, 50}, {100, 50}},
        {{1000, 333}, {300, 300}, Enlarge::No, {300, 99}, {300, 100}},
        {{4000, 3000}, {400, 400}, Enlarge::No, {400, 300}, {400, 300}},
        // A side of -1 keeps the picture's own size (the JPEG rule per side, the general
        // rule as a whole).
        {{800, 600}, {-1, 300}, Enlarge::No, {800, 600}, {400, 300}},
        {{800, 600}, {-1, -1}, Enlarge::Yes, {800, 600}, {800, 600}},
        // Sizes never fall below one pixel.
        {{1000, 1}, {10, 10}, Enlarge::No, {10, 1}, {10, 1}},
    };
    for (const FittingCase& c : cases) {
        EXPECT_EQ(FitIntoBox(c.size, c.box, c.enlarge), c.general)
            << c.size << " into " << c.box.width << " x " << c.box.height;
        EXPECT_EQ(FitThumbnailIntoBox(c.size, c.box, c.enlarge), c.general);
        EXPECT_EQ(FitJpegIntoBox(c.size, c.box), c.jpeg)
            << c.size << " into " << c.box.width << " x " << c.box.height;
    }
}

TEST(PictureFittingTest, NearestSamplingCountsRowsFromTheBottom) {
    // A 1 × 3 column of rows 10, 20, 30 (top first) shrunk to 2 rows: kit row 0 (bottom)
    // takes source kit row 0 (30), kit row 1 takes kit row truncate(1.5) = 1 (20).
    const std::vector<uint8_t> column{10, 10, 10, 20, 20, 20, 30, 30, 30};
    EXPECT_EQ(SamplePixelsNearest(column, {1, 3}, {1, 2}),
              (std::vector<uint8_t>{20, 20, 20, 30, 30, 30}));
    // Columns count from the left: 0 and truncate(1.5) = 1.
    const std::vector<uint8_t> row{10, 0, 0, 20, 0, 0, 30, 0, 0};
    EXPECT_EQ(SamplePixelsNearest(row, {3, 1}, {2, 1}), (std::vector<uint8_t>{10, 0, 0, 20, 0, 0}));
}

TEST(PictureFittingTest, NearestSamplingEnlargesByRepeatingPixels) {
    const std::vector<uint8_t> pixels{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(SamplePixelsNearest(pixels, {2, 1}, {4, 2}),
              (std::vector<uint8_t>{1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6,
                                    1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6}));
    EXPECT_EQ(SamplePixelsNearest(pixels, {2, 1}, {2, 1}), pixels);
}

TEST(PictureFittingTest, SamplingRefusesShortPixelsAndStopsWhenTheHookSaysSo) {
    EXPECT_TRUE(SamplePixelsNearest(std::vector<uint8_t>(5), {2, 1}, {1, 1}).empty());
    EXPECT_TRUE(SamplePixelsNearest(std::vector<uint8_t>(6), {2, 1}, {0, 1}).empty());
    std::vector<int32_t> rows;
    const auto stopAtRow1 = [&](int32_t row) {
        rows.push_back(row);
        return row < 1;
    };
    EXPECT_TRUE(SamplePixelsNearest(std::vector<uint8_t>(12), {2, 2}, {2, 2}, stopAtRow1).empty());
    EXPECT_EQ(rows, (std::vector<int32_t>{0, 1}));
}

}  // namespace
}  // namespace tarveny
