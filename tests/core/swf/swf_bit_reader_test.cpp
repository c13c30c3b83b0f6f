/*
 * Reads SWF data as bit fields, little-endian numbers, fixed-point values and strings from one
 * SwfBitReader, whose position all these reads share. Bit fields run from the highest bit down and
 * may cross bytes, while whole-byte reads start at the next full byte. Reading too far does not
 * throw but sets a flag that the caller can test and clear; an impossible bit count does throw.
 */
#include "core/swf/swf_bit_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarveny {
namespace {

TEST(SwfBitReaderTest, ReadsBitFieldsAcrossBytesMostSignificantFirst) {
    // 101 | 1111 0000 | 1 then padding: 0xBE 0x10.
    const std::vector<uint8_t> bytes{0xBE, 0x10, 0x7F};
    SwfBitReader reader(bytes);
    EXPECT_EQ(reader.ReadUnsignedBits(3), 0b101u);
    // The field takes the last five bits of 0xBE (11110) and the first three of 0x10 (000).
    EXPECT_EQ(reader.ReadUnsignedBits(8), 0b11110000u);
    EXPECT_TRUE(reader.ReadFlag());
    // Twelve bits are read, and the partly read second byte already counts as passed.
    EXPECT_EQ(reader.Position(), 2u);
    // A byte-aligned read drops the rest of the partly read byte.
    EXPECT_EQ(reader.ReadU8(), 0x7F);
    EXPECT_FALSE(reader.PastEnd());
}

TEST(SwfBitReaderTest, SignExtendsSignedFields) {
    struct Case {
        std::vector<uint8_t> bytes;
        unsigned bits;
        int32_t expected;
    };
    // Fields start at the top of the first byte: three bits of 0x80 are 100, which is -4 with its
    // sign, and two bits of 0x40 are 01, which is 1. A field of no bits is 0.
    const std::vector<Case> cases{
        {{0x80}, 1, -1},
        {{0x40}, 2, 1},
        {{0xE0}, 3, -1},
        {{0x80}, 3, -4},
        {{0x7F, 0xFF, 0xFF, 0xFF}, 32, 0x7FFFFFFF},
        {{0x80, 0x00, 0x00, 0x00}, 32, INT32_MIN},
        {{0xFF}, 0, 0},
    };
    for (const Case& c : cases) {
        SwfBitReader reader(c.bytes);
        EXPECT_EQ(reader.ReadSignedBits(c.bits), c.expected) << c.bits << " bits";
    }
}

TEST(SwfBitReaderTest, ReadsLittleEndianValuesAndStrings) {
    const std::vector<uint8_t> bytes{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0x80, 0x0C,
                                     0x00, 0x80, 0x01, 0x00, 'a', 'b', 0, 'c'};
    SwfBitReader reader(bytes);
    EXPECT_EQ(reader.ReadU16(), 0x1234);
    EXPECT_EQ(reader.ReadU32(), 0x12345678u);
    EXPECT_EQ(reader.ReadS16(), -2);
    // The raw value is compared: 0x0C80 / 256 = 12.5. The next one is 0x18000 / 65536 = 1.5.
    EXPECT_EQ(reader.ReadFixed8(), Fixed8{0x0C80});
    EXPECT_EQ(reader.ReadFixed16(), Fixed16{0x18000});
    EXPECT_EQ(reader.ReadString(), "ab");
    // 2 + 4 + 2 + 2 + 4 bytes of numbers and 3 for the string with its ending zero, leaving only
    // the c.
    EXPECT_EQ(reader.Position(), 17u);
    EXPECT_FALSE(reader.PastEnd());
}

TEST(SwfBitReaderTest, ReadsPastTheEndGiveZeroAndSetTheFlag) {
    struct Case {
        std::string name;
        std::function<bool(SwfBitReader&)> readsZero;
    };
    // Each case asks for more than the three bytes hold: U16 has one byte left, and Bits wants 20
    // of the remaining 16. An unended string is the exception to the zero result and returns the
    // bytes there are.
    const std::vector<Case> cases{
        {"U8", [](SwfBitReader& r) { r.Skip(3); return r.ReadU8() == 0; }},
        {"U16", [](SwfBitReader& r) { r.Skip(2); return r.ReadU16() == 0; }},
        {"U32", [](SwfBitReader& r) { return r.ReadU32() == 0; }},
        {"Bits", [](SwfBitReader& r) { r.Skip(1); return r.ReadUnsignedBits(20) == 0; }},
        {"Bytes", [](SwfBitReader& r) { r.Skip(1); return r.ReadBytes(3).empty(); }},
        {"Skip", [](SwfBitReader& r) { r.Skip(4); return r.ReadU8() == 0; }},
        {"Seek", [](SwfBitReader& r) { r.Seek(100); return r.Position() == 3; }},
        {"String", [](SwfBitReader& r) { return r.ReadString() == "\x01\x02\x03"; }},
    };
    const std::vector<uint8_t> bytes{1, 2, 3};
    for (const Case& c : cases) {
        SwfBitReader reader(bytes);
        EXPECT_TRUE(c.readsZero(reader)) << c.name;
        EXPECT_TRUE(reader.PastEnd()) << c.name;
        // The position stops at the end instead of moving beyond it.
        EXPECT_EQ(reader.Position(), bytes.size()) << c.name;
    }
}

TEST(SwfBitReaderTest, ExactReadsToTheEndAreNotPastIt) {
    const std::vector<uint8_t> bytes{1, 2, 3, 4};
    SwfBitReader reader(bytes, 1);
    EXPECT_EQ(reader.ReadBytes(3).size(), 3u);
    // Being at the end is not an error; only the next read sets the flag.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.PastEnd());
    reader.ReadU8();
    EXPECT_TRUE(reader.PastEnd());
    reader.ClearPastEnd();
    // Seek counts from the start of the data, not from the starting offset 1, so position 2 holds
    // the value 3.
    reader.Seek(2);
    EXPECT_EQ(reader.ReadU8(), 3);
    EXPECT_FALSE(reader.PastEnd());
}

TEST(SwfBitReaderTest, RefusesBitCountsAbove32) {
    const std::vector<uint8_t> bytes(8, 0xFF);
    SwfBitReader reader(bytes);
    // A count of 33 is refused although the data has 64 bits, because the result would not fit
    // into 32.
    EXPECT_THROW(reader.ReadUnsignedBits(33), std::invalid_argument);
}

}  // namespace
}  // namespace tarveny
