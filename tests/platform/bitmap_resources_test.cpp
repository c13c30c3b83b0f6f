/*
 * Loads bitmap resources by id and checks that a known one starts with the eight-byte PNG
 * signature and that an unknown one fails without touching the caller's buffer.
 */
#include "platform/bitmap_resources.h"

#include <gtest/gtest.h>

#include "tests/support/test_bitmap.h"

namespace tarveny {
namespace {

TEST(BitmapResourcesTest, ReadsTheBitmapsPngFile) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadBitmapResource(test::kTestBitmapId, bytes));
    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Stops the test on short data, as std::equal would read past its end.
    ASSERT_GT(bytes.size(), signature.size());
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes.begin()));
}

TEST(BitmapResourcesTest, AMissingBitmapLeavesTheBytesAlone) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(ReadBitmapResource(12345, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tarveny
