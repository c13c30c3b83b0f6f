/*
 * Checks the helpers that convert pixel rows between plain red-green-blue bytes, bitmap-order
 * bytes and 32-bit words, along with row padding, flipping and greying. The tests share a pattern:
 * a buffer is filled with a marker value, converted, and compared both with the expected pixels
 * and with the marker beyond them. Calls whose buffers are too small for the asked size must
 * return false, and where the buffers are compared afterwards they must be unchanged.
 */
#include "core/picture/pixel_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PixelRowsTest, CopyRowSwappingRedBlueExchangesFirstAndThirdByte) {
    const Bytes row{1, 2, 3, 4, 5, 6, 7};
    // Two pixels take six bytes; the seventh keeps its 9 only if the copy stops at the end of the
    // row.
    Bytes target(7, 9);
    ASSERT_TRUE(CopyRowSwappingRedBlue(row, target, 2));
    EXPECT_EQ(target, (Bytes{3, 2, 1, 6, 5, 4, 9}));
    // Three pixels need nine bytes, and both row and target have seven.
    EXPECT_FALSE(CopyRowSwappingRedBlue(row, target, 3));
    Bytes shortTarget(5);
    EXPECT_FALSE(CopyRowSwappingRedBlue(row, shortTarget, 2));
}

TEST(PixelRowsTest, BitmapOrderRowsToAndFromXrgbWordsRefuseShortRows) {
    const std::vector<uint32_t> words{0x00102030u, 0x40A0B0C0u};
    Bytes bgr(7, 9);
    ASSERT_TRUE(CopyXrgbRowToBgr(words, bgr, 2));
    // The word 0x00102030 holds red 10, green 20, blue 30, so its bytes come out as 30, 20, 10.
    // The top byte is not stored.
    EXPECT_EQ(bgr, (Bytes{0x30, 0x20, 0x10, 0xC0, 0xB0, 0xA0, 9}));
    std::vector<uint32_t> back(3, 9);
    ASSERT_TRUE(CopyBgrRowToXrgb(bgr, back, 2));
    // The top byte becomes FF whatever it was before: the 0x40 of the second word was lost on the
    // way to bytes and does not return.
    EXPECT_EQ(back, (std::vector<uint32_t>{0xFF102030u, 0xFFA0B0C0u, 9}));
    EXPECT_FALSE(CopyXrgbRowToBgr(words, bgr, 3));
    // Four pixels exceed both sides here: twelve bytes against seven, and four words against
    // three.
    EXPECT_FALSE(CopyBgrRowToXrgb(bgr, back, 4));
    Bytes shortRow(5, 9);
    EXPECT_FALSE(CopyXrgbRowToBgr(words, shortRow, 2));
    EXPECT_FALSE(CopyBgrRowToXrgb(shortRow, back, 2));
    // A refused copy writes nothing, not even the one pixel that would have fitted.
    EXPECT_EQ(shortRow, Bytes(5, 9));
}

TEST(PixelRowsTest, CopyXrgbRowKeepsRedGreenBlueAndDropsTheTopByte) {
    const std::vector<uint32_t> row{0xFF102030u, 0x00A0B0C0u};
    Bytes target(7, 9);
    ASSERT_TRUE(CopyXrgbRow(row, target, 2));
    EXPECT_EQ(target, (Bytes{0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0, 9}));
    EXPECT_FALSE(CopyXrgbRow(row, target, 3));
    Bytes shortTarget(5);
    EXPECT_FALSE(CopyXrgbRow(row, shortTarget, 2));
}

// Rows of every length around the four-pixel steps of the vector copies: each pixel right,
// and the byte after the row untouched.
TEST(PixelRowsTest, RowCopiesOfEveryLengthConvertEachPixelAndStayInsideTheRow) {
    // Widths 1 to 21 give zero to five whole steps of four pixels, with each remainder from 0 to 3
    // occurring several times.
    for (int32_t width = 1; width <= 21; ++width) {
        SCOPED_TRACE(width);
        const Bytes rgb = test::NoisePixels(width, 1, 3);
        std::vector<uint32_t> xrgb;
        Bytes swapped;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* pixel = rgb.data() + x * 3;
            // The top byte is EE, neither 00 nor FF, so a copy that let it through would be
            // noticed.
            xrgb.push_back(0xEE000000u | uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2]);
            swapped.insert(swapped.end(), {pixel[2], pixel[1], pixel[0]});
        }
        // One byte more than the row needs, to catch a vector store that runs over the end.
        Bytes target(rgb.size() + 1, 9);
        ASSERT_TRUE(CopyRowSwappingRedBlue(rgb, target, width));
        EXPECT_EQ(Bytes(target.begin(), target.end() - 1), swapped);
        EXPECT_EQ(target.back(), 9);
        // The marker has to be restored before each copy, or pixels left by the previous one could
        // hide a missing write.
        std::fill(target.begin(), target.end(), 9);
        ASSERT_TRUE(CopyXrgbRow(xrgb, target, width));
        EXPECT_EQ(Bytes(target.begin(), target.end() - 1), rgb);
        EXPECT_EQ(target.back(), 9);
        // Blue, green, red bytes to opaque words and back.
        std::fill(target.begin(), target.end(), 9);
        ASSERT_TRUE(CopyXrgbRowToBgr(xrgb, target, width));
        EXPECT_EQ(Bytes(target.begin(), target.end() - 1), swapped);
        EXPECT_EQ(target.back(), 9);
        std::vector<uint32_t> words(static_cast<size_t>(width) + 1, 9);
        // The source holds exactly width * 3 bytes with nothing spare behind it, so the copy has
        // to finish the last pixels without relying on extra input.
        ASSERT_TRUE(CopyBgrRowToXrgb(swapped, words, width));
        for (int32_t x = 0; x < width; ++x) {
            // Setting the top bits turns the EE of the source word into the FF that the copy
            // writes.
            EXPECT_EQ(words[static_cast<size_t>(x)], xrgb[static_cast<size_t>(x)] | 0xFF000000u) << x;
        }
        EXPECT_EQ(words.back(), 9u);
    }
}

// Heights both odd and even, widths whose rows do and do not fill whole words.
class BitmapRowsTest : public ::testing::TestWithParam<std::pair<int32_t, int32_t>> {};

TEST_P(BitmapRowsTest, ConvertsInPlaceBothWays) {
    const auto [width, height] = GetParam();
    const Bytes plain = test::NoisePixels(width, height, 3);
    Bytes block = plain;
    ASSERT_TRUE(ConvertBetweenPlainAndBitmapRows(block, width, height));
    EXPECT_EQ(block, test::BitmapOrderOf(plain, width, height));
    // The conversion is its own inverse, so the same call made twice must give back the plain
    // block.
    ASSERT_TRUE(ConvertBetweenPlainAndBitmapRows(block, width, height));
    EXPECT_EQ(block, plain);
}

TEST_P(BitmapRowsTest, CopiesIntoPaddedRowsAndBack) {
    const auto [width, height] = GetParam();
    const Bytes plain = test::NoisePixels(width, height, 4);
    const int64_t plainLength = int64_t{width} * 3;
    // Bitmap rows are padded to a multiple of four bytes: width 5 takes 15 bytes of pixels in a
    // row of 16, while width 4 fills its 12 bytes exactly.
    const int64_t paddedLength = DibRowLength(width, 24);
    Bytes padded(static_cast<std::size_t>(paddedLength * height), 0xEE);
    ASSERT_TRUE(CopyBetweenPlainAndBitmapRows(plain, plainLength, padded, paddedLength, width, height));
    const Bytes bitmap = test::BitmapOrderOf(plain, width, height);
    for (int32_t y = 0; y < height; ++y) {
        const auto row = padded.begin() + y * paddedLength;
        EXPECT_TRUE(std::equal(row, row + plainLength, bitmap.begin() + y * plainLength)) << y;
        EXPECT_TRUE(std::all_of(row + plainLength, row + paddedLength,
                                [](uint8_t byte) { return byte == 0xEE; }))
            << "padding of row " << y << " is left alone";
    }
    Bytes back(plain.size());
    // The same function goes the other way once the buffers and their row lengths are exchanged.
    ASSERT_TRUE(CopyBetweenPlainAndBitmapRows(padded, paddedLength, back, plainLength, width, height));
    EXPECT_EQ(back, plain);
}

// Widths 1, 3, 4, 5 and 7 leave 1, 3, 0, 1 and 3 padding bytes per row. The odd heights have a
// middle row without a partner.
INSTANTIATE_TEST_SUITE_P(Sizes, BitmapRowsTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{1, 2}, std::pair{3, 3},
                                           std::pair{4, 2}, std::pair{5, 4}, std::pair{7, 5}));

TEST(PixelRowsTest, FlipVerticalReversesTheRows) {
    Bytes block{1, 1, 2, 2, 3, 3};
    // The first number is the row length in bytes, not pixels: three rows of two bytes. The middle
    // row stays in place.
    ASSERT_TRUE(FlipVertical(block, 2, 3));
    EXPECT_EQ(block, (Bytes{3, 3, 2, 2, 1, 1}));
}

TEST(PixelRowsTest, ShortBlocksAreRefusedAndLeftAlone) {
    Bytes block{1, 2, 3, 4, 5};
    const Bytes original = block;
    // Two pixels need six bytes and the block has five.
    EXPECT_FALSE(ConvertBetweenPlainAndBitmapRows(block, 2, 1));
    EXPECT_FALSE(FlipVertical(block, 3, 2));
    EXPECT_FALSE(ConvertToGrey(block, 2, 1));
    EXPECT_FALSE(ConvertBetweenPlainAndBitmapRows(block, -1, 1));
    EXPECT_EQ(block, original);
    Bytes target(6, 7);
    EXPECT_FALSE(CopyBetweenPlainAndBitmapRows(block, 3, target, 3, 1, 2));  // short source
    EXPECT_FALSE(CopyBetweenPlainAndBitmapRows(block, 2, target, 3, 1, 1));  // row too short
    const Bytes sixBytes(6);
    // With rows of four bytes, the second one starts at byte 4 and its pixel ends at byte 7, past
    // the six available.
    EXPECT_FALSE(CopyBetweenPlainAndBitmapRows(sixBytes, 3, target, 4, 1, 2));  // short target
    EXPECT_EQ(target, Bytes(6, 7));
}

TEST(PixelRowsTest, DibRowLengthPadsToFourBytes) {
    EXPECT_EQ(DibRowLength(1, 24), 4);
    EXPECT_EQ(DibRowLength(3, 24), 12);
    EXPECT_EQ(DibRowLength(5, 24), 16);
    EXPECT_EQ(DibRowLength(3, 1), 4);
    // 33 one-bit pixels are one bit over 32, so the row grows to 64 bits, or 8 bytes. Likewise 9
    // pixels of 4 bits make 36 bits.
    EXPECT_EQ(DibRowLength(33, 1), 8);
    EXPECT_EQ(DibRowLength(9, 4), 8);
}

TEST(PixelRowsTest, CopyPixelRowsDropsTheStridePadding) {
    // Two rows of one pixel with a stride of 5; the last row needs no padding.
    const Bytes source{1, 2, 3, 9, 9, 4, 5, 6};
    // The eight bytes are just enough: the second row starts at 5 and its three bytes end at 8.
    EXPECT_EQ(CopyPixelRows(source, 1, 5, 2), (Bytes{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(CopyPixelRows(source, 1, 5, 3).empty());
    EXPECT_TRUE(CopyPixelRows({}, 1, 3, 1).empty());
    // Two pixels take six bytes, more than the stride of 5, so rows would overlap; the result is
    // empty.
    EXPECT_TRUE(CopyPixelRows(source, 2, 5, 1).empty());
}

TEST(PixelRowsTest, ConvertToGreyKeepsEveryGreyLevel) {
    Bytes block;
    for (int level = 0; level < 256; ++level) {
        block.insert(block.end(), 3, static_cast<uint8_t>(level));
    }
    const Bytes original = block;
    // The channel weights 299, 587 and 114 add up to 1000, so equal channels must return their own
    // level without losing one to rounding.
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
