#include "core/picture/pixel_rows.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PixelRowsTest, SwapRedBlueExchangesFirstAndThirdByte) {
    Bytes block{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(SwapRedBlue(block, 2, 2));
    EXPECT_EQ(block, (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));
    ASSERT_TRUE(SwapRedBlue(block, 2, 2));
    EXPECT_EQ(block, (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(PixelRowsTest, FlipVerticalReversesTheRows) {
    Bytes block{1, 1, 2, 2, 3, 3};
    ASSERT_TRUE(FlipVertical(block, 2, 3));
    EXPECT_EQ(block, (Bytes{3, 3, 2, 2, 1, 1}));
}

TEST(PixelRowsTest, ShortBlocksAreRefusedAndLeftAlone) {
    Bytes block{1, 2, 3, 4, 5};
    const Bytes original = block;
    EXPECT_FALSE(SwapRedBlue(block, 2, 1));
    EXPECT_FALSE(FlipVertical(block, 3, 2));
    EXPECT_FALSE(ConvertToGrey(block, 2, 1));
    EXPECT_FALSE(SwapRedBlue(block, -1, 1));
    EXPECT_EQ(block, original);
    EXPECT_TRUE(MakeDibRows(block, 2, 1).bytes.empty());
}

TEST(PixelRowsTest, DibRowLengthPadsToFourBytes) {
    EXPECT_EQ(DibRowLength(1, 24), 4);
    EXPECT_EQ(DibRowLength(3, 24), 12);
    EXPECT_EQ(DibRowLength(5, 24), 16);
    EXPECT_EQ(DibRowLength(3, 1), 4);
    EXPECT_EQ(DibRowLength(33, 1), 8);
    EXPECT_EQ(DibRowLength(9, 4), 8);
}

TEST(PixelRowsTest, MakeDibRowsPadsEachRowWithZeros) {
    const Bytes rows{1, 2, 3, 4, 5, 6};  // 1 pixel wide, 2 rows
    const DibRows dib = MakeDibRows(rows, 1, 2);
    EXPECT_EQ(dib.rowLength, 4);
    EXPECT_EQ(dib.bytes, (Bytes{1, 2, 3, 0, 4, 5, 6, 0}));
}

TEST(PixelRowsTest, CopyPixelRowsDropsTheStridePadding) {
    // Two rows of one pixel with a stride of 5; the last row needs no padding.
    const Bytes source{1, 2, 3, 9, 9, 4, 5, 6};
    EXPECT_EQ(CopyPixelRows(source, 1, 5, 2), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(CopyPixelRows(source, 1, 5, 3).empty());
    EXPECT_TRUE(CopyPixelRows({}, 1, 3, 1).empty());
    EXPECT_TRUE(CopyPixelRows(source, 2, 5, 1).empty());
}

TEST(PixelRowsTest, ConvertToGreyKeepsEveryGreyLevel) {
    Bytes block;
    for (int level = 0; level < 256; ++level) {
        block.insert(block.end(), 3, static_cast<uint8_t>(level));
    }
    const Bytes original = block;
    ASSERT_TRUE(ConvertToGrey(block, 256, 1));
    EXPECT_EQ(block, original);
}

TEST(PixelRowsTest, ConvertToGreyWeighsTheChannels) {
    Bytes block{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30};
    ASSERT_TRUE(ConvertToGrey(block, 4, 1));
    // 299·255/1000 = 76.245, 587·255/1000 = 149.685, 114·255/1000 = 29.07, (2990 + 11740 +
    // 3420)/1000 = 18.15
    EXPECT_EQ(block, (Bytes{76, 76, 76, 149, 149, 149, 29, 29, 29, 18, 18, 18}));
}

}  // namespace
}  // namespace tarveny
