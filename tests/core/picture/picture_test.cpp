/*
 * Tests how Picture owns its content: pixels, frames, mask, format and changed flag. Blocks of
 * seeded noise go in through SetPixels or MakeAnimation, and come back out through PixelBytes and
 * FrameBytes, so a wrong or shared buffer shows up as different bytes. Since a new picture already
 * counts as changed, tests of that flag clear it before the call under test.
 */
#include "core/picture/picture.h"

#include <gtest/gtest.h>

#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using test::MakeAnimation;
using test::NoisePixels;
using test::PixelBytes;

TEST(PictureTest, StartsEmptyWithTheInitialValues) {
    // The constructor argument sets the tiled flag; the last line of the test shows that it is off
    // by default.
    const Picture picture(true);
    EXPECT_FALSE(picture.HasPixels());
    EXPECT_EQ(picture.GetPixels(), nullptr);
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    EXPECT_EQ(picture.GetFrameCount(), 0);
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    EXPECT_TRUE(picture.GetFormat().Equals(PictureFormat{24, 0, 75}));
    EXPECT_TRUE(picture.IsTiled());
    EXPECT_TRUE(picture.IsChanged());
    EXPECT_FALSE(picture.IsPacked());
    EXPECT_TRUE(picture.HasNoMask());
    EXPECT_FALSE(Picture().IsTiled());
}

TEST(PictureTest, SetPixelsTakesTheBlockAndReturnsTheOldOne) {
    Picture picture;
    const Bytes first = NoisePixels(2, 3, 1);
    // There was no earlier block to hand back, so the result is empty.
    EXPECT_TRUE(picture.SetPixels(first, 2, 3).empty());
    EXPECT_EQ(picture.GetWidth(), 2);
    EXPECT_EQ(picture.GetHeight(), 3);
    EXPECT_EQ(picture.GetFrameCount(), 1);
    EXPECT_EQ(PixelBytes(picture), first);

    picture.SetChanged(false);
    const Bytes second = NoisePixels(1, 1, 2);
    // The old block comes back whole, 2 × 3 × 3 = 18 bytes, although the picture now measures 1 ×
    // 1.
    EXPECT_EQ(picture.SetPixels(second, 1, 1), first);
    EXPECT_EQ(PixelBytes(picture), second);
    EXPECT_TRUE(picture.IsChanged());
}

TEST(PictureTest, SetPixelsRefusesABlockOfAnotherSize) {
    Picture picture;
    // 1 × 2 pixels need 6 bytes, so 5 are refused.
    EXPECT_THROW(picture.SetPixels(Bytes(5), 1, 2), std::invalid_argument);
    // Here -1 × 0 × 3 is 0, which matches the empty block, so comparing sizes alone would let it
    // through; the negative side has to be refused by itself.
    EXPECT_THROW(picture.SetPixels(Bytes(), -1, 0), std::invalid_argument);
    EXPECT_FALSE(picture.HasPixels());
}

// A mask has one byte per pixel, so it still fits after new pixels of the same size, but not after
// 2 × 2 becomes 3 × 2.
TEST(PictureTest, SetPixelsKeepsTheMaskOnlyAtTheSameSize) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    picture.CreateEmptyMask();
    picture.SetPixels(NoisePixels(2, 2, 2), 2, 2);
    EXPECT_FALSE(picture.HasNoMask());
    picture.SetPixels(NoisePixels(3, 2, 3), 3, 2);
    EXPECT_TRUE(picture.HasNoMask());
}

// The frame buffer and frame infos go with the old animation. Even frame 0 then has no info,
// although the frame count is 1, so callers must check GetFrameInfo for null.
TEST(PictureTest, SetPixelsMakesAnAnimationStill) {
    Picture picture;
    MakeAnimation(picture, 2, 2, 3);
    picture.SetPixels(NoisePixels(2, 2, 9), 2, 2);
    EXPECT_EQ(picture.GetFrameCount(), 1);
    EXPECT_EQ(picture.GetFramesBuffer(), nullptr);
    EXPECT_EQ(picture.GetFrameInfo(0), nullptr);
}

// Afterwards the picture is empty with zero sides, and counts as changed.
TEST(PictureTest, ReleasePixelsHandsTheBlockOver) {
    Picture picture;
    const Bytes block = NoisePixels(2, 2, 1);
    picture.SetPixels(block, 2, 2);
    picture.SetChanged(false);
    EXPECT_EQ(picture.ReleasePixels(), block);
    EXPECT_FALSE(picture.HasPixels());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    EXPECT_TRUE(picture.IsChanged());
}

TEST(PictureTest, ClearFreesEverythingButTheBackup) {
    Picture picture;
    MakeAnimation(picture, 2, 2, 3);
    picture.CreateEmptyMask();
    picture.GetFormat().quality = 90;
    picture.SetErrorText("failed");
    // The backup is saved before the swap below and is the one piece of content that outlives
    // Clear.
    picture.SaveBackup();
    Bytes aside = NoisePixels(1, 1, 5);
    ASSERT_TRUE(picture.SwapInPixels(std::move(aside), 1, 1));
    picture.SetChanged(false);

    picture.Clear();
    EXPECT_FALSE(picture.HasPixels());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetFrameCount(), 0);
    EXPECT_EQ(picture.GetFramesBuffer(), nullptr);
    EXPECT_TRUE(picture.HasNoMask());
    EXPECT_TRUE(picture.GetFormat().Equals(PictureFormat()));
    EXPECT_TRUE(picture.GetErrorText().empty());
    // Clear also dropped the block that SwapInPixels had set aside, so nothing is left to return.
    EXPECT_TRUE(picture.ForgetSwappedPixels().empty());
    EXPECT_TRUE(picture.IsChanged());
    EXPECT_TRUE(picture.HasBackup());
}

TEST(PictureTest, CopyFromIsDeep) {
    Picture source;
    const Bytes block = NoisePixels(3, 2, 1);
    source.SetPixels(block, 3, 2);
    source.GetFormat().quality = 90;

    Picture copy;
    copy.CopyFrom(source, FrameCopy::CurrentOnly);
    ASSERT_EQ(PixelBytes(copy), block);
    EXPECT_EQ(copy.GetWidth(), 3);
    EXPECT_EQ(copy.GetHeight(), 2);
    EXPECT_EQ(copy.GetFormat().quality, 90);
    EXPECT_EQ(copy.GetFrameCount(), 1);
    // Flipping all bits is sure to change the byte, so a buffer shared with the source would show
    // it.
    copy.GetPixels()[0] ^= 0xFF;
    EXPECT_EQ(PixelBytes(source), block);
}

TEST(PictureTest, CopyFromTakesTheFramesOnlyWhenAsked) {
    Picture source;
    MakeAnimation(source, 2, 2, 3);
    // A frame other than 0, so a copy that falls back to the first frame is noticed.
    source.SelectFrame(2);

    Picture still;
    still.CopyFrom(source, FrameCopy::CurrentOnly);
    EXPECT_EQ(still.GetFrameCount(), 1);
    EXPECT_EQ(still.GetFramesBuffer(), nullptr);
    EXPECT_EQ(PixelBytes(still), PixelBytes(source));

    Picture animation;
    animation.CopyFrom(source, FrameCopy::AllFrames);
    ASSERT_EQ(animation.GetFrameCount(), 3);
    // MakeAnimation gives frame i a delay of 10 × (i + 1), so frame 2 has 30.
    EXPECT_EQ(animation.GetFrameInfo(2)->delay, 30);
    EXPECT_EQ(test::FrameBytes(animation, 1), test::FrameBytes(source, 1));
    // The pixels show frame 2, so frame 2 stays current.
    EXPECT_EQ(animation.GetCurrentFrame(), 2);
    EXPECT_EQ(PixelBytes(animation), test::FrameBytes(animation, 2));
}

TEST(PictureTest, CopyFromAnEmptyPictureEmptiesThis) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    // The source being empty is no error: the old pixels and size are discarded rather than kept.
    picture.CopyFrom(Picture(), FrameCopy::AllFrames);
    EXPECT_FALSE(picture.HasPixels());
    EXPECT_EQ(picture.GetWidth(), 0);
}

TEST(PictureTest, ColourCopiesReorderTheBytes) {
    Picture picture;
    picture.SetPixels(Bytes{10, 20, 30, 0x80, 0x40, 0x20}, 2, 1);
    EXPECT_EQ(picture.CreateBgrCopy(), (Bytes{30, 20, 10, 0x20, 0x40, 0x80}));
    EXPECT_EQ(picture.CreateBgraCopy(), (Bytes{30, 20, 10, 255, 0x20, 0x40, 0x80, 255}));
    // Each channel loses its low three bits: 10, 20, 30 become 1, 2, 3, and 128, 64, 32 become 16,
    // 8, 4. Red goes to bit 11 and green to bit 6, with blue at the bottom.
    EXPECT_EQ(picture.CreateRgb16Copy(),
              (std::vector<uint16_t>{(1 << 11) | (2 << 6) | 3, (16 << 11) | (8 << 6) | 4}));
}

// Green has five bits starting at bit 6, so bit 5 belongs to no channel: 0xF800 | 0x07C0 | 0x001F
// is 0xFFDF, not 0xFFFF.
TEST(PictureTest, Rgb16OfWhiteLeavesBitFiveClear) {
    Picture picture;
    picture.SetPixels(Bytes{255, 255, 255}, 1, 1);
    EXPECT_EQ(picture.CreateRgb16Copy(), std::vector<uint16_t>{0xFFDF});
}

TEST(PictureTest, ColourCopiesOfAnEmptyPictureAreEmpty) {
    const Picture picture;
    EXPECT_TRUE(picture.CreateBgrCopy().empty());
    EXPECT_TRUE(picture.CreateBgraCopy().empty());
    EXPECT_TRUE(picture.CreateRgb16Copy().empty());
}

TEST(PictureTest, MaskHoldsOneBytePerPixel) {
    Picture picture;
    picture.SetPixels(NoisePixels(3, 2, 1), 3, 2);
    // 3 × 2 pixels need 6 mask bytes; 5 are refused and the picture stays without a mask.
    EXPECT_FALSE(picture.SetMask(Bytes(5, 1)));
    EXPECT_TRUE(picture.HasNoMask());

    // One byte more than needed: a longer mask is accepted, and the comparison covers just the 6
    // bytes that belong to pixels.
    const Bytes mask{1, 2, 3, 4, 5, 6, 7};
    ASSERT_TRUE(picture.SetMask(mask));
    EXPECT_EQ(Bytes(picture.GetMask(), picture.GetMask() + 6), Bytes(mask.begin(), mask.end() - 1));

    // An empty mask is a block of zeros, which is different from no mask: GetMask returns null
    // only after DeleteMask.
    picture.CreateEmptyMask();
    EXPECT_EQ(Bytes(picture.GetMask(), picture.GetMask() + 6), Bytes(6, 0));
    picture.DeleteMask();
    EXPECT_TRUE(picture.HasNoMask());
    EXPECT_EQ(picture.GetMask(), nullptr);
}

}  // namespace
}  // namespace tarveny
