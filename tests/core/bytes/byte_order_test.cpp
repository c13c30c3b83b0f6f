/*
 * Checks the 16-bit and 32-bit byte order helpers against one table of values and their bytes.
 * Reading and writing are compared with the table separately, so a reader and a writer that swap
 * bytes alike cannot hide each other's mistake.
 */
#include "core/bytes/byte_order.h"

#include <gtest/gtest.h>

#include <array>

namespace tarveny {
namespace {

// Each value with its bytes in file order; both directions are checked against them.
struct FieldCase {
    uint32_t value;
    std::array<uint8_t, 4> littleEndian;
};

const FieldCase kCases[] = {
    {0x00000000, {0x00, 0x00, 0x00, 0x00}},
    {0x12345678, {0x78, 0x56, 0x34, 0x12}},
    {0x80000001, {0x01, 0x00, 0x00, 0x80}},
    {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}},
    {0x0000FFFE, {0xFE, 0xFF, 0x00, 0x00}},
};

TEST(ByteOrderTest, ThirtyTwoBitFieldsInBothOrders) {
    for (const FieldCase& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReadLittleEndian32(c.littleEndian.data()), c.value);
        std::array<uint8_t, 4> written{};
        PutLittleEndian32(written.data(), c.value);
        EXPECT_EQ(written, c.littleEndian);
        // The table row reversed gives the big-endian form: 0x12345678 becomes 12 34 56 78.
        const std::array<uint8_t, 4> bigEndian{c.littleEndian[3], c.littleEndian[2],
                                               c.littleEndian[1], c.littleEndian[0]};
        EXPECT_EQ(ReadBigEndian32(bigEndian.data()), c.value);
    }
}

TEST(ByteOrderTest, SixteenBitFieldsTakeOnlyTheirTwoBytes) {
    for (const FieldCase& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReadLittleEndian16(c.littleEndian.data()), static_cast<uint16_t>(c.value));
        // The 0xAA filler shows an overrun: writing 0x5678 must give 78 56 AA AA, with the last
        // two bytes untouched.
        std::array<uint8_t, 4> written{0xAA, 0xAA, 0xAA, 0xAA};
        PutLittleEndian16(written.data(), static_cast<uint16_t>(c.value));
        EXPECT_EQ(written, (std::array<uint8_t, 4>{c.littleEndian[0], c.littleEndian[1], 0xAA, 0xAA}));
    }
}

}  // namespace
}  // namespace tarveny
