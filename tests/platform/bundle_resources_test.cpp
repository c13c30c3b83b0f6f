#include "platform/bundle_resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarveny {
namespace {

// The empty movie: "FWS" version 4, 33 bytes, 600 x 400 pixels, 12 frames per second,
// one frame with a white background.
const std::vector<uint8_t> kEmptyMovie{0x46, 0x57, 0x53, 0x04, 0x21, 0x00, 0x00, 0x00, 0x78, 0x00, 0x05,
                                       0xDC, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x01, 0x00, 0x43,
                                       0x02, 0xFF, 0xFF, 0xFF, 0x40, 0x06, 0x40, 0x00, 0x00, 0x00, 0x00};

TEST(BundleResourcesTest, ReadsTheResourceIntoMemory) {
    std::vector<uint8_t> bytes{1, 2, 3};
    ASSERT_TRUE(ReadBundleResource(250, bytes));
    EXPECT_EQ(bytes, kEmptyMovie);
}

TEST(BundleResourcesTest, AMissingResourceLeavesTheBytesAlone) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(ReadBundleResource(9999, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace tarveny
