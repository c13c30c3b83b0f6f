/*
 * Converts packed bitmaps of several depths to top-down R, G, B rows and checks both the bytes and
 * the refusals. A table of cases drives the successful conversions, while the refusals each spoil
 * one property of an otherwise complete block. The last test passes the same kept rows through two
 * calls, so its order matters: the first call fills them and the second subtracts them.
 */
#include "core/picture/dib_rgb_rows.h"

#include <gtest/gtest.h>

#include "tests/core/picture/dib_test_support.h"

namespace tarveny {
namespace {

using test::MakeTestDib;

struct DibConversionCase {
    const char* name;
    int32_t bits;
    std::vector<test::DibPaletteColor> palette;
    // Two rows of three pixels, bottom row first, padded to 4 bytes.
    std::vector<uint8_t> rows;
    // Top row first, R, G, B.
    std::vector<uint8_t> expected;
};

// In the 1-bit case 0xA0 starts with bits 1, 0, 1, which gives colour, black, colour for the
// bottom row. The 16-bit results follow (v + 1) × 8 held at 255, with 0 staying 0: 1 gives 16, 16
// gives 136, 30 gives 248 and 31 gives 255.
const std::vector<DibConversionCase>& DibConversionCases() {
    static const std::vector<DibConversionCase> cases = {
        {"1 bit, most significant bit first",
         1,
         {{1, {0x10, 0x20, 0x30}}},
         {0xA0, 0, 0, 0, 0x40, 0, 0, 0},
         {0, 0, 0, 0x10, 0x20, 0x30, 0, 0, 0, 0x10, 0x20, 0x30, 0, 0, 0, 0x10, 0x20, 0x30}},
        {"4 bits, high half first",
         4,
         {{2, {0x11, 0x22, 0x33}}, {15, {0xFF, 0x00, 0x80}}},
         {0xF2, 0xF0, 0, 0, 0x2F, 0x20, 0, 0},
         {0x11, 0x22, 0x33, 0xFF, 0x00, 0x80, 0x11, 0x22, 0x33,
          0xFF, 0x00, 0x80, 0x11, 0x22, 0x33, 0xFF, 0x00, 0x80}},
        {"8 bits through the table",
         8,
         {{7, {1, 2, 3}}, {200, {250, 251, 252}}},
         {200, 7, 200, 0, 7, 200, 7, 0},
         {1, 2, 3, 250, 251, 252, 1, 2, 3, 250, 251, 252, 1, 2, 3, 250, 251, 252}},
        {"16 bits, 5-5-5 with blue low",
         16,
         {},
         // Bottom: white, black, green 16; top: red 31 + blue 1, 0, blue 30.
         {0xFF, 0x7F, 0x00, 0x00, 0x00, 0x02, 0, 0, 0x01, 0x7C, 0x00, 0x00, 0x1E, 0x00, 0, 0},
         {255, 0, 16, 0, 0, 0, 0, 0, 248, 255, 255, 255, 0, 0, 0, 0, 136, 0}},
        {"24 bits, blue green red",
         24,
         {},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0},
         {12, 11, 10, 15, 14, 13, 18, 17, 16, 3, 2, 1, 6, 5, 4, 9, 8, 7}},
        {"32 bits, the fourth byte left out",
         32,
         {},
         {1, 2, 3, 99, 4, 5, 6, 99, 7, 8, 9, 99, 10, 11, 12, 99, 13, 14, 15, 99, 16, 17, 18, 99},
         {12, 11, 10, 15, 14, 13, 18, 17, 16, 3, 2, 1, 6, 5, 4, 9, 8, 7}},
    };
    return cases;
}

TEST(DibRgbRowsTest, EveryDepthAtAnOddWidthBecomesTopDownRgbRows) {
    for (const DibConversionCase& conversion : DibConversionCases()) {
        SCOPED_TRACE(conversion.name);
        const std::vector<uint8_t> dib = MakeTestDib(3, 2, conversion.bits, conversion.palette, conversion.rows);
        std::vector<uint8_t> rgb;
        // Text from an earlier failure must not make a good conversion fail.
        std::string error = "left from before";
        ASSERT_TRUE(DibToRgbRows(dib, rgb, error));
        EXPECT_EQ(rgb, conversion.expected);
    }
}

TEST(DibRgbRowsTest, RefusesOtherDepthsBadHeadersAndShortBlocks) {
    std::vector<uint8_t> rgb;
    std::string error;
    // Three pixels of 2 bits fit in one 4-byte row, so 8 bytes are a complete block and only the
    // depth can be the reason for the refusal.
    EXPECT_FALSE(DibToRgbRows(MakeTestDib(3, 2, 2, {}, std::vector<uint8_t>(8)), rgb, error));
    EXPECT_EQ(error, "Invalid bitmap bit count");

    // 24 bits at width 3 need two rows of 12 bytes; one byte short is refused.
    EXPECT_FALSE(DibToRgbRows(MakeTestDib(3, 2, 24, {}, std::vector<uint8_t>(23)), rgb, error));
    EXPECT_EQ(error, "Invalid input data");
    // An odd width at 16 bits pads its rows too: 3 pixels are 6 bytes, padded to 8.
    EXPECT_FALSE(DibToRgbRows(MakeTestDib(3, 2, 16, {}, std::vector<uint8_t>(12)), rgb, error));
    EXPECT_TRUE(DibToRgbRows(MakeTestDib(3, 2, 16, {}, std::vector<uint8_t>(16)), rgb, error));

    std::vector<uint8_t> noWidth = MakeTestDib(3, 2, 24, {}, std::vector<uint8_t>(24));
    // Byte 4 is the low byte of the width; the other three are already 0, so the width becomes 0.
    noWidth[4] = 0;
    EXPECT_FALSE(DibToRgbRows(noWidth, rgb, error));
    EXPECT_EQ(error, "Invalid input data");
    // One byte less than the 40-byte header.
    EXPECT_FALSE(DibToRgbRows(std::vector<uint8_t>(39), rgb, error));
    // A header that claims more bytes than the block holds.
    std::vector<uint8_t> longHeader = MakeTestDib(1, 1, 24, {}, std::vector<uint8_t>(4));
    // The header size becomes 255, while the block has only 44 bytes.
    longHeader[0] = 0xFF;
    EXPECT_FALSE(DibToRgbRows(longHeader, rgb, error));
}

TEST(DibRgbRowsTest, KeptRowsGiveTheDifferenceToTheFrameBefore) {
    KeptRgbRows kept;
    // The caller sizes the kept rows beforehand: one row of 2 × 3 bytes for this bitmap.
    kept.rows.assign(1, std::vector<uint8_t>(6));
    std::vector<uint8_t> rgb;
    std::string error;
    // One row of two pixels: (10, 20, 30), (200, 100, 0), then (15, 10, 30), (0, 100, 1).
    ASSERT_TRUE(DibToRgbRows(MakeTestDib(2, 1, 24, {}, {30, 20, 10, 0, 100, 200, 0, 0}), rgb, error,
                             &kept, true));
    EXPECT_EQ(rgb, (std::vector<uint8_t>{10, 20, 30, 200, 100, 0}));
    ASSERT_TRUE(DibToRgbRows(MakeTestDib(2, 1, 24, {}, {30, 10, 15, 1, 100, 0, 0, 0}), rgb, error,
                             &kept, false));
    // Differences wrap modulo 256: 10 - 20 gives 246 and 0 - 200 gives 56. The kept row then holds
    // the new pixels, not the difference, ready for the next frame.
    EXPECT_EQ(rgb, (std::vector<uint8_t>{5, 246, 0, 56, 0, 1}));
    EXPECT_EQ(kept.rows[0], (std::vector<uint8_t>{15, 10, 30, 0, 100, 1}));

    KeptRgbRows otherSize;
    // Two kept rows do not match a bitmap of height 1.
    otherSize.rows.assign(2, std::vector<uint8_t>(6));
    EXPECT_FALSE(DibToRgbRows(MakeTestDib(2, 1, 24, {}, std::vector<uint8_t>(8)), rgb, error, &otherSize, false));
    EXPECT_EQ(error, "Invalid input data");
}

}  // namespace
}  // namespace tarveny
