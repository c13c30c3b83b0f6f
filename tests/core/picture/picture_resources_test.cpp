/*
 * Loads a bitmap built into the program, plain, packed and as a GUI image, and compares it with
 * the known pixels of the test bitmap. Missing resources must fail and leave the picture empty.
 */
#include <gtest/gtest.h>

#include "core/picture/picture.h"
#include "tests/core/codecs/pixel_checks.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/test_bitmap.h"

namespace tarveny {
namespace {

// Flattens the colour constants into red, green, blue bytes, the layout in which a plain picture
// holds its pixels.
std::vector<uint8_t> TestBitmapPixels() {
    std::vector<uint8_t> rgb;
    for (const Rgb& color : test::kTestBitmapPixels) {
        rgb.insert(rgb.end(), {color.red, color.green, color.blue});
    }
    return rgb;
}

TEST(PictureResourcesTest, BitmapResourcesLoadAtTwentyFourBits) {
    Picture picture;
    ASSERT_TRUE(picture.LoadBitmapResource(test::kTestBitmapId));
    EXPECT_EQ(picture.GetWidth(), test::kTestBitmapWidth);
    EXPECT_EQ(picture.GetHeight(), test::kTestBitmapHeight);
    EXPECT_FALSE(picture.IsPacked());
    EXPECT_EQ(test::PixelBytes(picture), TestBitmapPixels());
}

TEST(PictureResourcesTest, APackedBitmapHoldsTheSamePixels) {
    Picture packed;
    ASSERT_TRUE(packed.LoadBitmapResource(test::kTestBitmapId, PixelPacking::Packed));
    EXPECT_TRUE(packed.IsPacked());
    // For a packed picture the pixel size is that of the compressed block, not width × height × 3.
    EXPECT_EQ(packed.GetPixelsSize(), static_cast<std::size_t>(packed.GetPackedSize()));
    EXPECT_EQ(packed.GetUnpackedPixels(), TestBitmapPixels());
}

TEST(PictureResourcesTest, MissingResourcesLeaveAnEmptyPicture) {
    Picture picture;
    // Filled before each failing load, so that the check sees the old pixels go.
    picture.CreateBlank(2, 2);
    EXPECT_FALSE(picture.LoadBitmapResource(12345));
    EXPECT_FALSE(picture.HasPixels());
    picture.CreateBlank(2, 2);
    EXPECT_FALSE(picture.LoadGuiImage(12345));
    EXPECT_FALSE(picture.HasPixels());
}

TEST(PictureResourcesTest, GuiImagesAreTheBitmapsDecodedByTheirBytes) {
    Picture picture;
    ASSERT_TRUE(picture.LoadGuiImage(test::kTestBitmapId));
    EXPECT_EQ(picture.GetFrameCount(), 1);
    // Both ways of loading must end in the same pixels.
    EXPECT_EQ(test::PixelBytes(picture), TestBitmapPixels());
}

}  // namespace
}  // namespace tarveny
