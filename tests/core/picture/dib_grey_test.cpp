/*
 * Greys packed bitmaps built in memory, either in the caller's block or while drawing onto a
 * memory device context, and compares the resulting bytes. The 16-bit and 24-bit tests look at
 * byte 40 onwards, because the test bitmap has a 40-byte header and no colour table at those
 * depths.
 */
#include "core/picture/dib_grey.h"

#include <gtest/gtest.h>

#include "platform/drawing/cmem_dc.h"
#include "tests/core/picture/dib_test_support.h"

namespace tarveny {
namespace {

TEST(DibGreyTest, TwentyFourBitPixelsTurnGreyInPlace) {
    // One row: (R 200, G 100, B 50) and pure blue, stored B, G, R.
    std::vector<uint8_t> dib = test::MakeTestDib(2, 1, 24, {}, {50, 100, 200, 255, 0, 0, 0, 0});
    ASSERT_TRUE(GreyDib(dib));
    // (30 × 200 + 59 × 100 + 11 × 50) / 100 = 124; (11 × 255) / 100 = 28.
    EXPECT_EQ(std::vector<uint8_t>(dib.begin() + 40, dib.end()),
              (std::vector<uint8_t>{124, 124, 124, 28, 28, 28, 0, 0}));
}

TEST(DibGreyTest, SixteenBitPixelsTurnGreyOnTheirFiveBitValues) {
    // Red 31, green 10, blue 0: (30 × 31 + 59 × 10) / 100 = 15 in every channel.
    const uint16_t pixel = 31 << 10 | 10 << 5;
    std::vector<uint8_t> dib = test::MakeTestDib(
        1, 1, 16, {}, {static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8), 0, 0});
    ASSERT_TRUE(GreyDib(dib));
    const uint16_t grey = 15 << 10 | 15 << 5 | 15;
    // Grey 15 in all three fields packs to 0x3DEF, stored low byte first: 0xEF, then 0x3D.
    EXPECT_EQ(dib[40], static_cast<uint8_t>(grey));
    EXPECT_EQ(dib[41], static_cast<uint8_t>(grey >> 8));
}

TEST(DibGreyTest, PaletteBitmapsHaveTheirColourTableGreyed) {
    std::vector<uint8_t> dib = test::MakeTestDib(4, 1, 8, {{3, {0, 255, 0}}}, {3, 3, 3, 3});
    ASSERT_TRUE(GreyDib(dib));
    const std::size_t entry = 40 + 3 * 4;
    // Green 255 gives 59 × 255 / 100 = 150 with the fraction cut off. The indices checked at the
    // end stay 3, since only the table may change.
    EXPECT_EQ(dib[entry], 150);
    EXPECT_EQ(dib[entry + 1], 150);
    EXPECT_EQ(dib[entry + 2], 150);
    EXPECT_EQ(std::vector<uint8_t>(dib.end() - 4, dib.end()), (std::vector<uint8_t>{3, 3, 3, 3}));
}

TEST(DibGreyTest, DrawsTheGreyedBitmapAtTheOrigin) {
    std::vector<uint8_t> dib = test::MakeTestDib(2, 1, 24, {}, {50, 100, 200, 255, 0, 0, 0, 0});
    CMemDC dc(nullptr, PixelRect::FromSize(0, 0, 4, 4), CopyBack::Never);
    dc.FillSolidRect(PixelRect::FromSize(0, 0, 4, 4), 0xFFFFFF);
    ASSERT_TRUE(DrawDibGrey(dc, dib));
    std::vector<uint8_t> rgb;
    // The third column lies beyond the two-pixel bitmap and must keep the white fill.
    ASSERT_TRUE(dc.ReadRgbRows(PixelRect::FromSize(0, 0, 3, 1), rgb));
    EXPECT_EQ(rgb, (std::vector<uint8_t>{124, 124, 124, 28, 28, 28, 255, 255, 255}));

    std::vector<uint8_t> shortBlock(dib.begin(), dib.end() - 1);
    EXPECT_FALSE(DrawDibGrey(dc, shortBlock));
}

}  // namespace
}  // namespace tarveny
