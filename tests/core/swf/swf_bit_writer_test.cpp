/*
 * Pins the exact bytes SwfBitWriter produces, the bit widths the counting functions report and the
 * calls the writer refuses. Bit fields fill a byte from its highest bit down, and byte-sized
 * writes first close a partly filled byte with zero bits. Multi-byte values go out lowest byte
 * first.
 */
#include "core/swf/swf_bit_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarveny {
namespace {

TEST(SwfBitWriterTest, PacksBitFieldsAndPadsBeforeBytes) {
    SwfBitWriter writer;
    writer.WriteUnsignedBits(3, 0b101);
    writer.WriteUnsignedBits(8, 0b11110000);
    writer.WriteFlag(true);
    // The 3, 8 and 1 bits make 1011 1110 0001, which is 12 bits. The half-filled second byte
    // already counts, so the size is 2 before any padding is asked for.
    EXPECT_EQ(writer.Size(), 2u);
    writer.WriteU8(0x7F);
    writer.WriteSignedBits(3, -4);
    // -4 in 3 bits is 100, and INT32_MIN follows with a one and 31 zeros. Together they take 35
    // bits, so five bytes starting with 0x90.
    writer.WriteSignedBits(32, INT32_MIN);
    EXPECT_EQ(writer.Bytes(),
              (std::vector<uint8_t>{0xBE, 0x10, 0x7F, 0x90, 0x00, 0x00, 0x00, 0x00}));
}

TEST(SwfBitWriterTest, WritesLittleEndianValuesStringsAndPatches) {
    SwfBitWriter writer;
    writer.WriteU16(0x1234);
    writer.WriteU32(0x12345678);
    writer.WriteS16(-2);
    writer.WriteFixed8(Fixed8{0x0C80});
    writer.WriteFixed16(Fixed16{0x18000});
    writer.WriteString("ab");
    // The patches address the values by byte offset: the 16-bit one lies at 0 and the 32-bit one
    // at 2. They overwrite in place, so the values behind them don't move.
    writer.PatchU16(0, 0xBEEF);
    writer.PatchU32(2, 0xCAFEF00D);
    EXPECT_EQ(writer.TakeBytes(),
              (std::vector<uint8_t>{0xEF, 0xBE, 0x0D, 0xF0, 0xFE, 0xCA, 0xFE, 0xFF, 0x80, 0x0C,
                                    0x00, 0x80, 0x01, 0x00, 'a', 'b', 0}));
    // TakeBytes hands the bytes out and leaves the writer empty.
    EXPECT_EQ(writer.Size(), 0u);
}

TEST(SwfBitWriterTest, CountsTheFewestBits) {
    struct Case {
        int32_t value;
        unsigned signedBits;
    };
    // A signed width includes the sign bit, except that 0 needs no bits. So 2 takes 3 bits while
    // -2 takes 2, because n bits reach from -2^(n-1) to 2^(n-1)-1.
    const std::vector<Case> cases{{0, 0},    {-1, 1},     {1, 2},          {-2, 2},
                                  {2, 3},    {-4, 3},     {12000, 15},     {-16384, 15},
                                  {16384, 16}, {INT32_MAX, 32}, {INT32_MIN, 32}};
    for (const Case& c : cases) {
        EXPECT_EQ(SignedBitCount(c.value), c.signedBits) << c.value;
    }
    EXPECT_EQ(UnsignedBitCount(0), 0u);
    EXPECT_EQ(UnsignedBitCount(1), 1u);
    EXPECT_EQ(UnsignedBitCount(31), 5u);
    EXPECT_EQ(UnsignedBitCount(0xFFFFFFFFu), 32u);
    // For a list the widest value decides: -20 needs 6 bits, 3 needs only 3.
    EXPECT_EQ(SignedBitCount({3, -20, 0}), 6u);
}

TEST(SwfBitWriterTest, RefusesMisuse) {
    struct Case {
        std::string name;
        std::function<void(SwfBitWriter&)> misuse;
    };
    // Three signed bits hold -4 to 3, so 4 and -5 are the first values outside. The string is
    // built with its length, since the zero inside would otherwise end it.
    const std::vector<Case> cases{
        {"UnsignedTooWide", [](SwfBitWriter& w) { w.WriteUnsignedBits(3, 8); }},
        {"SignedTooWide", [](SwfBitWriter& w) { w.WriteSignedBits(3, 4); }},
        {"NegativeTooWide", [](SwfBitWriter& w) { w.WriteSignedBits(3, -5); }},
        {"MoreThan32Bits", [](SwfBitWriter& w) { w.WriteUnsignedBits(33, 0); }},
        {"ZeroInText", [](SwfBitWriter& w) { w.WriteString(std::string("a\0b", 3)); }},
        {"PatchOutside", [](SwfBitWriter& w) { w.WriteU16(0); w.PatchU32(0, 1); }},
    };
    for (const Case& c : cases) {
        SwfBitWriter writer;
        EXPECT_THROW(c.misuse(writer), std::invalid_argument) << c.name;
    }
}

}  // namespace
}  // namespace tarveny
