/*
 * Checks the text that FormatByteArrayHash builds from a byte array: the signed 32-bit sum of its
 * bytes, up to five leading bytes as raw characters, and the size.
 */
#include "core/byte_array_hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {
namespace {

std::vector<uint8_t> HashedBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// "Hello world" sums to 1084 over all eleven bytes, though just the first five are printed.
TEST(ByteArrayHashTest, SumFirstBytesAndSize) {
    const struct {
        std::vector<uint8_t> bytes;
        std::string expected;
    } cases[] = {
        {{}, "Hash = 0  size = 0"},
        {HashedBytes("AB"), "Hash = 131 AB size = 2"},
        {HashedBytes("Hello world"), "Hash = 1084 Hello size = 11"},
        // The sum wraps as a 32-bit int: 255 * 2^24 = 2^32 - 2^24.
        {std::vector<uint8_t>(std::size_t{1} << 24, 0xFF),
         "Hash = -16777216 \xFF\xFF\xFF\xFF\xFF size = 16777216"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FormatByteArrayHash(test.bytes), test.expected);
    }
}

}  // namespace
}  // namespace tarveny
