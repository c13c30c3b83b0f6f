/*
 * Checks how bytes travel between the stored frames of a picture and the pixels it shows.
 * SelectFrame and its neighbours move the index and the pixels together, while LoadFrame and
 * StoreFrame copy bytes and leave the index alone. One picture can also copy, view or blend the
 * frames of another; a view borrows the memory of its source, which must therefore outlive it. The
 * last tests follow the backup and the swap, in which SwapInPixels sets the old pixels aside until
 * one of the restore, forget or discard calls ends it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/picture/picture.h"
#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using test::FrameBytes;
using test::MakeAnimation;
using test::NoisePixels;
using test::PixelBytes;

// Three 2 x 2 frames with seeds 1 to 3 and delays 10 to 30. At 12 bytes a frame the whole block
// has the 36 bytes that the tests below compare.
class PictureFramesTest : public ::testing::Test {
  protected:
    PictureFramesTest() { MakeAnimation(animation_, 2, 2, 3); }

    Picture animation_;
};

TEST_F(PictureFramesTest, AnimationHoldsFramesAndDelays) {
    ASSERT_EQ(animation_.GetFrameCount(), 3);
    EXPECT_EQ(animation_.GetCurrentFrame(), 0);
    EXPECT_EQ(PixelBytes(animation_), NoisePixels(2, 2, 1));
    EXPECT_EQ(FrameBytes(animation_, 2), NoisePixels(2, 2, 3));
    EXPECT_EQ(animation_.GetFrameInfo(1)->delay, 20);
    // Index 3 is one past the last frame. An animation answers with null here, so callers have to
    // check the pointer.
    EXPECT_EQ(animation_.GetFramePixels(3), nullptr);
    EXPECT_EQ(animation_.GetFramePixels(-1), nullptr);
    EXPECT_EQ(animation_.GetFrameInfo(3), nullptr);
}

struct SelectCase {
    int32_t index;
    int32_t selected;
};

class SelectFrameTest : public PictureFramesTest,
                        public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectFrameTest, SelectsTheFrameOrTheFirst) {
    // Starting from frame 1 tells the fallback apart from a call that does nothing: for index 3
    // the current frame must become 0 and not stay at 1.
    animation_.SelectFrame(1);
    animation_.SelectFrame(GetParam().index);
    EXPECT_EQ(animation_.GetCurrentFrame(), GetParam().selected);
    EXPECT_EQ(PixelBytes(animation_), FrameBytes(animation_, GetParam().selected));
}

INSTANTIATE_TEST_SUITE_P(Indices, SelectFrameTest,
                         ::testing::Values(SelectCase{-1, 0}, SelectCase{3, 0}, SelectCase{0, 0},
                                           SelectCase{2, 2},
                                           SelectCase{std::numeric_limits<int32_t>::min(), 0}));

TEST(PictureStillFramesTest, FrameSelectionDoesNothingOnAStillPicture) {
    Picture picture;
    const Bytes block = NoisePixels(2, 2, 4);
    picture.SetPixels(block, 2, 2);
    picture.SelectFrame(1);
    picture.NextFrame();
    picture.PreviousFrame();
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    EXPECT_EQ(PixelBytes(picture), block);
    // Without a frames block the index is not looked at, and even 5 gives the picture's own pixels
    // instead of null.
    EXPECT_EQ(picture.GetFramePixels(5), picture.GetPixels());
    EXPECT_FALSE(picture.LoadFrame(0));
    EXPECT_FALSE(picture.StoreFrame(0));
}

// Stepping back from frame 0 leads to the last frame, 2, and stepping forward from there leads to
// 0 again. The pixels are loaded with each step.
TEST_F(PictureFramesTest, NextAndPreviousWrapAround) {
    animation_.PreviousFrame();
    EXPECT_EQ(animation_.GetCurrentFrame(), 2);
    EXPECT_EQ(PixelBytes(animation_), FrameBytes(animation_, 2));
    animation_.NextFrame();
    EXPECT_EQ(animation_.GetCurrentFrame(), 0);
    animation_.NextFrame();
    EXPECT_EQ(animation_.GetCurrentFrame(), 1);
    EXPECT_EQ(PixelBytes(animation_), FrameBytes(animation_, 1));
}

TEST_F(PictureFramesTest, DropFramesKeepsThePixels) {
    animation_.SelectFrame(1);
    // The loop count describes the animation, so it has to return to 0 when the frames go.
    animation_.GetFormat().loopCount = 3;
    const Bytes shown = PixelBytes(animation_);
    animation_.DropFrames();
    EXPECT_EQ(animation_.GetFrameCount(), 1);
    EXPECT_EQ(animation_.GetCurrentFrame(), 0);
    EXPECT_EQ(animation_.GetFormat().loopCount, 0);
    EXPECT_EQ(animation_.GetFramesBuffer(), nullptr);
    // The picture keeps the pixels of frame 1, which was on show, rather than those of frame 0.
    EXPECT_EQ(PixelBytes(animation_), shown);
}

TEST_F(PictureFramesTest, DuplicateLastFrameAppendsACopy) {
    ASSERT_TRUE(animation_.DuplicateLastFrame());
    ASSERT_EQ(animation_.GetFrameCount(), 4);
    EXPECT_EQ(FrameBytes(animation_, 3), FrameBytes(animation_, 2));
    EXPECT_EQ(animation_.GetFrameInfo(2)->delay, 30);
    // The appended frame gets the default delay of 20, not the 30 of the frame it copies.
    // InsertFramesAfter differs here, as it passes on the delay of the current frame.
    EXPECT_EQ(animation_.GetFrameInfo(3)->delay, 20);
    EXPECT_EQ(animation_.GetCurrentFrame(), 0);
}

TEST(PictureStillFramesTest, DuplicateLastFrameOfAStillPictureMakesTwoFrames) {
    Picture picture;
    // A picture without pixels has no last frame to copy.
    EXPECT_FALSE(picture.DuplicateLastFrame());
    const Bytes block = NoisePixels(3, 1, 2);
    picture.SetPixels(block, 3, 1);
    ASSERT_TRUE(picture.DuplicateLastFrame());
    ASSERT_EQ(picture.GetFrameCount(), 2);
    EXPECT_EQ(FrameBytes(picture, 0), block);
    EXPECT_EQ(FrameBytes(picture, 1), block);
    EXPECT_EQ(picture.GetFrameInfo(0)->delay, 20);
    EXPECT_EQ(picture.GetFrameInfo(1)->delay, 20);
}

TEST_F(PictureFramesTest, LoadAndStoreFrame) {
    ASSERT_TRUE(animation_.LoadFrame(2));
    // The index still says 0 although the bytes of frame 2 are on show. Storing to the current
    // frame at this point would overwrite frame 0 with them.
    EXPECT_EQ(animation_.GetCurrentFrame(), 0);
    EXPECT_EQ(PixelBytes(animation_), FrameBytes(animation_, 2));

    // Makes the shown pixels differ from every byte-for-byte copy of frame 2, so that the
    // comparison after StoreFrame proves that the edited bytes arrived in frame 1.
    animation_.GetPixels()[0] ^= 0xFF;
    ASSERT_TRUE(animation_.StoreFrame(1));
    EXPECT_EQ(FrameBytes(animation_, 1), PixelBytes(animation_));

    const Bytes frames(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 36);
    for (int32_t index : {-1, 3}) {
        EXPECT_FALSE(animation_.LoadFrame(index));
        EXPECT_FALSE(animation_.StoreFrame(index));
    }
    EXPECT_EQ(Bytes(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 36), frames);
}

TEST_F(PictureFramesTest, CopyFrameOfCopiesOneFrame) {
    Picture copy;
    ASSERT_TRUE(copy.CopyFrameOf(animation_, 2));
    EXPECT_EQ(copy.GetFrameCount(), 1);
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(PixelBytes(copy), FrameBytes(animation_, 2));
}

TEST_F(PictureFramesTest, FrameOperationsRefuseIndicesOutsideTheFrames) {
    Picture target;
    // A 1 x 1 target differs from the 2 x 2 source in size, so a call that resized or cleared it
    // before checking the index would show up in the last two checks.
    const Bytes block = NoisePixels(1, 1, 7);
    target.SetPixels(block, 1, 1);
    for (int32_t index : {-1, 3, 100}) {
        EXPECT_FALSE(target.CopyFrameOf(animation_, index));
        EXPECT_FALSE(target.ViewFrameOf(animation_, index));
        EXPECT_FALSE(target.BlendFramesOf(animation_, index, 0.5f));
    }
    // Blending frame 2 would need a frame 3.
    EXPECT_FALSE(target.BlendFramesOf(animation_, 2, 0.5f));
    // A NaN weight would turn each mixed value into NaN, and converting that to a byte is
    // undefined in C++, so the weight is refused beforehand.
    EXPECT_FALSE(target.BlendFramesOf(animation_, 0, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(PixelBytes(target), block);
    EXPECT_EQ(target.GetWidth(), 1);
}

TEST(PictureStillFramesTest, AStillSourceGivesItsPixels) {
    Picture source;
    const Bytes block = NoisePixels(2, 1, 3);
    source.SetPixels(block, 2, 1);

    Picture copy;
    ASSERT_TRUE(copy.CopyFrameOf(source, 0));
    EXPECT_EQ(PixelBytes(copy), block);

    Picture view;
    ASSERT_TRUE(view.ViewFrameOf(source, 0));
    // The pointers themselves are equal: a view shares the memory of its source, whereas the copy
    // above merely has equal bytes.
    EXPECT_EQ(view.GetPixels(), source.GetPixels());

    Picture blend;
    // A blend mixes a frame with the one after it, and a still picture has no second frame.
    EXPECT_FALSE(blend.BlendFramesOf(source, 0, 0.5f));
    EXPECT_FALSE(copy.CopyFrameOf(Picture(), 0));
}

// The weight t belongs to the frame whose index is passed; the next frame gets 1 - t. Blending at
// index 1 thus gives frame 1 for t = 1 and frame 2 for t = 0.
struct BlendCase {
    float t;
    int32_t sameAsFrame;
};

class BlendFramesTest : public PictureFramesTest,
                        public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendFramesTest, EndsOfTheBlendAreTheFrames) {
    Picture blend;
    ASSERT_TRUE(blend.BlendFramesOf(animation_, 1, GetParam().t));
    EXPECT_EQ(blend.GetFrameCount(), 1);
    EXPECT_EQ(PixelBytes(blend), FrameBytes(animation_, GetParam().sameAsFrame));
}

INSTANTIATE_TEST_SUITE_P(Ends, BlendFramesTest,
                         ::testing::Values(BlendCase{1.0f, 1}, BlendCase{0.0f, 2}));

class BlendMixTest : public PictureFramesTest, public ::testing::WithParamInterface<float> {};

// Outside 0..1 the mix leaves the byte range and is limited to it.
TEST_P(BlendMixTest, MixesTruncatesAndLimitsTheBytes) {
    const float t = GetParam();
    Picture blend;
    ASSERT_TRUE(blend.BlendFramesOf(animation_, 0, t));
    const Bytes first = FrameBytes(animation_, 0);
    const Bytes second = FrameBytes(animation_, 1);
    const Bytes mixed = PixelBytes(blend);
    ASSERT_EQ(mixed.size(), first.size());
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // With 100 in the first frame and 200 in the second, t = 0.25 gives 0.75 * 200 + 0.25 *
        // 100 = 175, and t = 3 gives -2 * 200 + 3 * 100 = -100, which is limited to 0.
        const float exact = (1.0f - t) * second[i] + t * first[i];
        // The limit has to come before the cast, since converting a float outside the range of
        // uint8_t is undefined. The cast then drops the fraction: 175.5 becomes 175.
        const auto expected = static_cast<uint8_t>(std::clamp(exact, 0.0f, 255.0f));
        EXPECT_EQ(mixed[i], expected) << "byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Weights, BlendMixTest, ::testing::Values(0.25f, 0.5f, 3.0f, -2.0f));

TEST_F(PictureFramesTest, AViewShowsTheFrameWithoutCopying) {
    const Bytes frames(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 36);
    {
        // The inner block ends the life of this view before the frames are compared, so a
        // destructor that freed or changed the borrowed bytes would be noticed.
        Picture view;
        ASSERT_TRUE(view.ViewFrameOf(animation_, 1));
        EXPECT_TRUE(view.IsView());
        EXPECT_EQ(view.GetPixels(), animation_.GetFramePixels(1));
        EXPECT_EQ(view.GetWidth(), 2);
        // A view covers the 12 bytes of one frame, not the 36 of the block it points into.
        EXPECT_EQ(view.GetPixelsSize(), 12u);
        view.Clear();
        EXPECT_FALSE(view.IsView());
        ASSERT_TRUE(view.ViewFrameOf(animation_, 2));
        // Destroyed while viewing, without ReleasePixels: the borrowed block stays whole.
    }
    EXPECT_EQ(Bytes(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 36), frames);

    Picture view;
    ASSERT_TRUE(view.ViewFrameOf(animation_, 0));
    // Borrowed pixels are not the view's to give away: the caller gets an empty block, and the
    // view lets go of the memory.
    EXPECT_TRUE(view.ReleasePixels().empty());
    EXPECT_FALSE(view.HasPixels());
    EXPECT_FALSE(view.ViewFrameOf(view, 0));
}

TEST_F(PictureFramesTest, RestoreBackupWritesTheCurrentFrameToo) {
    animation_.SelectFrame(1);
    animation_.SaveBackup();
    const Bytes saved = PixelBytes(animation_);
    animation_.GetPixels()[3] ^= 0xFF;
    // Puts the edit into the stored frame as well. If the restore reset just the shown pixels, the
    // edit would come back the next time frame 1 is selected.
    ASSERT_TRUE(animation_.StoreFrame(1));
    ASSERT_TRUE(animation_.RestoreBackup());
    EXPECT_EQ(PixelBytes(animation_), saved);
    EXPECT_EQ(FrameBytes(animation_, 1), saved);
    animation_.DiscardBackup();
    EXPECT_FALSE(animation_.HasBackup());
    EXPECT_FALSE(animation_.RestoreBackup());
}

TEST(PictureStillFramesTest, RestoreBackupRefusesABackupOfAnotherSize) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    picture.SaveBackup();
    const Bytes other = NoisePixels(3, 1, 2);
    picture.SetPixels(other, 3, 1);
    // The backup holds 2 x 2 pixels, 12 bytes, while the picture now has 3 x 1 pixels, 9 bytes.
    // The restore must refuse before it writes anything.
    EXPECT_FALSE(picture.RestoreBackup());
    EXPECT_EQ(PixelBytes(picture), other);
}

TEST_F(PictureFramesTest, SwappedPixelsComeBack) {
    const Bytes original = PixelBytes(animation_);
    Bytes swapIn = NoisePixels(2, 2, 9);
    const Bytes swapInCopy = swapIn;
    ASSERT_TRUE(animation_.SwapInPixels(std::move(swapIn), 2, 2));
    // During the swap the picture counts as a single frame, but the three frames are kept aside
    // and return with the restore.
    EXPECT_EQ(animation_.GetFrameCount(), 1);
    EXPECT_EQ(PixelBytes(animation_), swapInCopy);

    Bytes second = NoisePixels(1, 1, 3);
    // One swap can be open at a time, as a second would displace the original pixels that are set
    // aside. The refusal leaves the caller its 1 * 1 * 3 = 3 bytes.
    EXPECT_FALSE(animation_.SwapInPixels(std::move(second), 1, 1));
    EXPECT_EQ(second.size(), 3u);

    ASSERT_TRUE(animation_.RestoreSwappedPixels(SwappedPixels::Reinstate));
    EXPECT_EQ(animation_.GetFrameCount(), 3);
    EXPECT_EQ(PixelBytes(animation_), original);
    // The first restore ended the swap, so there is nothing left to reinstate.
    EXPECT_FALSE(animation_.RestoreSwappedPixels(SwappedPixels::Reinstate));
}

TEST_F(PictureFramesTest, DiscardingTheSwappedPixelsKeepsTheCurrentOnes) {
    Bytes swapIn = NoisePixels(2, 2, 9);
    const Bytes swapInCopy = swapIn;
    ASSERT_TRUE(animation_.SwapInPixels(std::move(swapIn), 2, 2));
    ASSERT_TRUE(animation_.RestoreSwappedPixels(SwappedPixels::Discard));
    // The swapped-in pixels are 2 x 2 like the frames, so the animation comes back with its three
    // frames while the new pixels stay on show.
    EXPECT_EQ(animation_.GetFrameCount(), 3);
    EXPECT_EQ(PixelBytes(animation_), swapInCopy);
    EXPECT_TRUE(animation_.ForgetSwappedPixels().empty());
}

TEST_F(PictureFramesTest, FramesOfAnotherSizeAreDroppedWhenTheSwapIsDiscarded) {
    Bytes swapIn = NoisePixels(3, 3, 9);
    // The frames are 2 x 2 and cannot belong to a picture of 3 x 3. Discarding the old pixels
    // therefore drops the frames too and leaves a still picture.
    ASSERT_TRUE(animation_.SwapInPixels(std::move(swapIn), 3, 3));
    ASSERT_TRUE(animation_.RestoreSwappedPixels(SwappedPixels::Discard));
    EXPECT_EQ(animation_.GetFrameCount(), 1);
    EXPECT_EQ(animation_.GetFramesBuffer(), nullptr);
    EXPECT_EQ(animation_.GetWidth(), 3);
}

TEST(PictureStillFramesTest, ForgetSwappedPixelsHandsThemOver) {
    Picture picture;
    const Bytes original = NoisePixels(2, 1, 1);
    picture.SetPixels(original, 2, 1);
    Bytes swapIn = NoisePixels(2, 1, 2);
    ASSERT_TRUE(picture.SwapInPixels(std::move(swapIn), 2, 1));
    // The caller receives the original pixels and owns them from here on. The swap is over, so the
    // restore that follows is refused.
    EXPECT_EQ(picture.ForgetSwappedPixels(), original);
    EXPECT_FALSE(picture.RestoreSwappedPixels(SwappedPixels::Reinstate));
}

TEST(PictureStillFramesTest, DiscardSwappedPixelsFreesThemWithoutRestoring) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 1, 1), 2, 1);
    Bytes swapIn = NoisePixels(2, 1, 2);
    const Bytes swapInCopy = swapIn;
    ASSERT_TRUE(picture.SwapInPixels(std::move(swapIn), 2, 1));
    // Ends the swap like ForgetSwappedPixels but hands nothing back; the picture goes on with the
    // swapped-in pixels.
    picture.DiscardSwappedPixels();
    EXPECT_FALSE(picture.RestoreSwappedPixels(SwappedPixels::Reinstate));
    EXPECT_EQ(PixelBytes(picture), swapInCopy);
}

}  // namespace
}  // namespace tarveny
