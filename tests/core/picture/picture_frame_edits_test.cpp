/*
 * Checks the edits that change a picture's frames as a whole: creating, deleting and inserting
 * frames, and handing over new pixel or frame blocks. An animation keeps its frames in one block
 * and the pixels it shows in another, so the tests compare both, along with the current index, the
 * frame count and the delays. Frame i is drawn from seed i + 1 and has a delay of 10 * (i + 1),
 * which lets FrameSeeds and Delays tell afterwards which frame went where. Refused calls must
 * leave the picture as it was.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "core/picture/picture.h"
#include "tests/core/picture/picture_test_support.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using test::FrameBytes;
using test::MakeAnimation;
using test::NoisePixels;
using test::PixelBytes;

// The frames of an animation as the seeds MakeAnimation drew them with (0 for a frame of
// another content), and their delays.
std::vector<uint32_t> FrameSeeds(const Picture& picture) {
    std::vector<uint32_t> seeds;
    for (int32_t i = 0; i < picture.GetFrameCount(); ++i) {
        uint32_t seed = 0;
        // Seeds 1 to 8 are enough for the five frames used here; a ninth frame would be reported
        // as 0, so raise this bound before testing longer animations.
        for (uint32_t s = 1; s <= 8 && seed == 0; ++s) {
            if (FrameBytes(picture, i) == NoisePixels(picture.GetWidth(), picture.GetHeight(), s)) {
                seed = s;
            }
        }
        seeds.push_back(seed);
    }
    return seeds;
}

std::vector<int32_t> Delays(const Picture& picture) {
    std::vector<int32_t> delays;
    // GetFrameInfo gives null for an index outside the frames, so the loop must stay below the
    // frame count for the dereference to hold.
    for (int32_t i = 0; i < picture.GetFrameCount(); ++i) {
        delays.push_back(picture.GetFrameInfo(i)->delay);
    }
    return delays;
}

// Pixels are three bytes in the order red, green, blue, and rows follow each other without
// padding, so a 2 x 2 frame takes 12 bytes.
Bytes FilledFrame(int32_t width, int32_t height, Rgb color) {
    Bytes frame;
    for (int32_t i = 0; i < width * height; ++i) {
        frame.insert(frame.end(), {color.red, color.green, color.blue});
    }
    return frame;
}

TEST(PictureCreateTest, CreateBlankReplacesThePictureByBlack) {
    Picture picture;
    MakeAnimation(picture, 3, 2, 3);
    // Gives the old picture a mask, so that HasNoMask below shows that CreateBlank dropped it
    // along with the three frames.
    picture.CreateEmptyMask();
    ASSERT_TRUE(picture.CreateBlank(4, 5));
    EXPECT_EQ(picture.GetWidth(), 4);
    EXPECT_EQ(picture.GetHeight(), 5);
    EXPECT_EQ(picture.GetFrameCount(), 1);
    EXPECT_TRUE(picture.HasNoMask());
    EXPECT_EQ(PixelBytes(picture), Bytes(4 * 5 * 3, 0));
}

TEST(PictureCreateTest, CreateUninitializedStartsBlackWithFrameCountZero) {
    Picture picture;
    ASSERT_TRUE(picture.CreateUninitialized(3, 2));
    // The count is 0 here, where CreateBlank gives 1, although the pixels already exist and are
    // black.
    EXPECT_EQ(picture.GetFrameCount(), 0);
    EXPECT_EQ(PixelBytes(picture), Bytes(3 * 2 * 3, 0));
}

TEST(PictureCreateTest, RefusedSizesLeaveThePictureAlone) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    // A zero side, a negative side, and a size whose product of width and height no longer fits an
    // int32_t.
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, -1},
                                        std::pair{std::numeric_limits<int32_t>::max(), 2}}) {
        EXPECT_FALSE(picture.CreateBlank(width, height));
        EXPECT_FALSE(picture.CreateUninitialized(width, height));
    }
    EXPECT_EQ(PixelBytes(picture), NoisePixels(2, 2, 1));
}

// Each test starts from a fresh animation of five 2 x 2 frames with seeds 1 to 5 and delays 10 to
// 50. A frame takes 2 * 2 * 3 = 12 bytes, hence the 5 * 12 for the whole block in the tests below.
class PictureFrameEditsTest : public ::testing::Test {
  protected:
    PictureFrameEditsTest() { MakeAnimation(animation_, 2, 2, 5); }

    Picture animation_;
};

// The range first..last includes both ends. The kept frames are listed by seed, while current and
// newCurrent are indices before and after the delete.
struct DeleteCase {
    int32_t current;
    int32_t first;
    int32_t last;
    std::vector<uint32_t> kept;
    int32_t newCurrent;
};

void PrintTo(const DeleteCase& deleteCase, std::ostream* out) {
    *out << "current " << deleteCase.current << ", delete " << deleteCase.first << ".."
         << deleteCase.last;
}

class DeleteFramesTest : public PictureFrameEditsTest,
                         public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteFramesTest, KeepsTheOtherFramesAndMovesTheCurrentOne) {
    const DeleteCase& c = GetParam();
    animation_.SelectFrame(c.current);
    ASSERT_TRUE(animation_.DeleteFrames(c.first, c.last));
    EXPECT_EQ(FrameSeeds(animation_), c.kept);
    EXPECT_EQ(animation_.GetCurrentFrame(), c.newCurrent);
    // Moving the index is not enough: the shown pixels must be loaded again from the new current
    // frame. With current 2 and 1..3 deleted, seeds 1 and 5 remain, the index becomes 0 and the
    // pixels must be those of seed 1.
    EXPECT_EQ(PixelBytes(animation_), FrameBytes(animation_, c.newCurrent));
    std::vector<int32_t> delays;
    for (uint32_t seed : c.kept) {
        // Delays have to move with their frames: the frame of seed 5 had a delay of 50 and keeps
        // it when it slides from index 4 to index 1.
        delays.push_back(10 * static_cast<int32_t>(seed));
    }
    EXPECT_EQ(Delays(animation_), delays);
}

// Seeds are 1-based: frame i was drawn with seed i + 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DeleteFramesTest,
    ::testing::Values(DeleteCase{2, 1, 3, {1, 5}, 0},        // current inside: one before
                      DeleteCase{0, 0, 1, {3, 4, 5}, 0},     // current first: stays at 0
                      DeleteCase{4, 1, 2, {1, 4, 5}, 2},     // after the range: index kept,
                      DeleteCase{3, 0, 0, {2, 3, 4, 5}, 3},  //   lowered to the last frame
                      DeleteCase{1, 4, 4, {1, 2, 3, 4}, 1}));

// A single remaining frame needs no frames block, so the block is dropped and the survivor's
// pixels become those of the picture. In the first half the shown frame 0 is among the deleted
// ones and the pixels must change to seed 5.
TEST_F(PictureFrameEditsTest, DeletingAllButOneFrameLeavesAStillPicture) {
    Picture front;
    MakeAnimation(front, 2, 2, 5);
    ASSERT_TRUE(front.DeleteFrames(0, 3));
    EXPECT_EQ(front.GetFrameCount(), 1);
    EXPECT_EQ(front.GetFramesBuffer(), nullptr);
    EXPECT_EQ(PixelBytes(front), NoisePixels(2, 2, 5));

    // Now the last four frames go, the current one included, and frame 0 with seed 1 is left.
    animation_.SelectFrame(3);
    ASSERT_TRUE(animation_.DeleteFrames(1, 4));
    EXPECT_EQ(animation_.GetFrameCount(), 1);
    EXPECT_EQ(animation_.GetCurrentFrame(), 0);
    EXPECT_EQ(PixelBytes(animation_), NoisePixels(2, 2, 1));
}

TEST_F(PictureFrameEditsTest, RefusedDeleteKeepsTheCurrentFrameAndEveryByte) {
    animation_.SelectFrame(2);
    const Bytes frames(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 5 * 12);
    // In turn: a range that would leave no frame, a reversed one, one that starts before the first
    // frame and one that ends after the last.
    for (const auto& [first, last] : {std::pair{0, 4}, std::pair{3, 1}, std::pair{-1, 2},
                                      std::pair{2, 5}}) {
        EXPECT_FALSE(animation_.DeleteFrames(first, last)) << first << ".." << last;
        EXPECT_EQ(animation_.GetCurrentFrame(), 2);
    }
    // What the editor stores next lands on the frame it shows, not on a neighbour.
    ASSERT_TRUE(animation_.StoreFrame(animation_.GetCurrentFrame()));
    EXPECT_EQ(Bytes(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 5 * 12), frames);
    EXPECT_EQ(animation_.GetFrameCount(), 5);

    Picture still;
    still.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    // A still picture consists of its one image, so deleting 0..0 would leave nothing and is
    // refused as well.
    EXPECT_FALSE(still.DeleteFrames(0, 0));
}

// The still picture becomes frame 0 and stays current, with the two copies behind it. It had no
// delay of its own, so the three frames get the default of 20.
TEST(PictureInsertFramesTest, AfterOnAStillPictureGivesEqualFrames) {
    Picture picture;
    picture.SetPixels(NoisePixels(3, 2, 7), 3, 2);
    ASSERT_TRUE(picture.InsertFramesAfter(NewFrameContent::CopyOfCurrent, 2));
    ASSERT_EQ(picture.GetFrameCount(), 3);
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(FrameBytes(picture, i), NoisePixels(3, 2, 7));
    }
    EXPECT_EQ(Delays(picture), (std::vector<int32_t>{20, 20, 20}));
}

TEST(PictureInsertFramesTest, BeforeOnAStillPictureKeepsItCurrentAtTheEnd) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 2, 7), 2, 2);
    picture.SetFillColor(MakeColorRef(1, 2, 3));
    ASSERT_TRUE(picture.InsertFramesBefore(NewFrameContent::FillColor, 2));
    ASSERT_EQ(picture.GetFrameCount(), 3);
    // Two frames were put in front, so the old picture moves from index 0 to index 2, and the
    // current index has to follow it for the same pixels to stay on show.
    EXPECT_EQ(picture.GetCurrentFrame(), 2);
    EXPECT_EQ(FrameBytes(picture, 0), FilledFrame(2, 2, {1, 2, 3}));
    EXPECT_EQ(FrameBytes(picture, 1), FilledFrame(2, 2, {1, 2, 3}));
    EXPECT_EQ(PixelBytes(picture), NoisePixels(2, 2, 7));
}

TEST(PictureInsertFramesTest, FrameCountZeroCountsAsOneFrame) {
    Picture picture;
    // Leaves a frame count of 0. The insert must count the existing pixels as one frame, giving 1
    // + 1 = 2 frames rather than 1.
    ASSERT_TRUE(picture.CreateUninitialized(2, 2));
    ASSERT_TRUE(picture.InsertFramesAfter(NewFrameContent::CopyOfCurrent, 1));
    EXPECT_EQ(picture.GetFrameCount(), 2);
    EXPECT_EQ(Delays(picture), (std::vector<int32_t>{20, 20}));
}

TEST_F(PictureFrameEditsTest, BeforeOnAnAnimationFillsAndKeepsTheCurrentFrame) {
    // Replaces the five frames of the fixture by three, with seeds 1 to 3 and delays 10 to 30.
    MakeAnimation(animation_, 2, 2, 3);
    animation_.SetFillColor(MakeColorRef(9, 8, 7));
    animation_.SelectFrame(1);
    ASSERT_TRUE(animation_.InsertFramesBefore(NewFrameContent::FillColor, 1));
    // The 0 marks the filled frame, which matches no seed. It takes index 1, and the frame of seed
    // 2 moves up to index 2 and stays current.
    EXPECT_EQ(FrameSeeds(animation_), (std::vector<uint32_t>{1, 0, 2, 3}));
    EXPECT_EQ(FrameBytes(animation_, 1), FilledFrame(2, 2, {9, 8, 7}));
    EXPECT_EQ(animation_.GetCurrentFrame(), 2);
    EXPECT_EQ(PixelBytes(animation_), NoisePixels(2, 2, 2));
    EXPECT_EQ(Delays(animation_), (std::vector<int32_t>{10, 20, 20, 30}));
}

TEST_F(PictureFrameEditsTest, AfterOnAnAnimationCopiesThePixelsAndTheirDelay) {
    animation_.SelectFrame(1);
    // Edited but not yet stored: the copies take the pixels, the frame keeps its slot.
    animation_.GetPixels()[0] ^= 0xFF;
    Bytes edited = PixelBytes(animation_);
    ASSERT_TRUE(animation_.InsertFramesAfter(NewFrameContent::CopyOfCurrent, 2));
    EXPECT_EQ(animation_.GetFrameCount(), 7);
    EXPECT_EQ(animation_.GetCurrentFrame(), 1);
    EXPECT_EQ(FrameSeeds(animation_), (std::vector<uint32_t>{1, 2, 0, 0, 3, 4, 5}));
    EXPECT_EQ(FrameBytes(animation_, 2), edited);
    EXPECT_EQ(FrameBytes(animation_, 3), edited);
    // After the insert the shown pixels come from the stored frame again, so the edit lives on in
    // the copies alone. A caller that wants to keep it in the current frame has to call StoreFrame
    // before inserting.
    EXPECT_EQ(PixelBytes(animation_), NoisePixels(2, 2, 2));
    EXPECT_EQ(Delays(animation_), (std::vector<int32_t>{10, 20, 20, 20, 30, 40, 50}));
}

// A copy takes over the delay of the current frame, even a delay of 0, except when that frame is
// the last one: then 0 is replaced by the default of 20.
TEST_F(PictureFrameEditsTest, CopiesOfALastFrameOfDelayZeroGetTheDefaultDelay) {
    animation_.GetFrameInfo(4)->delay = 0;
    animation_.GetFrameInfo(1)->delay = 0;
    animation_.SelectFrame(4);
    ASSERT_TRUE(animation_.InsertFramesBefore(NewFrameContent::CopyOfCurrent, 1));
    // The copy goes in at index 4 with a delay of 20, while the original moves to index 5 and
    // keeps its 0.
    EXPECT_EQ(Delays(animation_), (std::vector<int32_t>{10, 0, 30, 40, 20, 0}));
    animation_.SelectFrame(1);
    ASSERT_TRUE(animation_.InsertFramesAfter(NewFrameContent::CopyOfCurrent, 1));
    // Frame 1 is not the last frame, so its copy at index 2 keeps the 0.
    EXPECT_EQ(Delays(animation_), (std::vector<int32_t>{10, 0, 0, 30, 40, 20, 0}));
}

TEST_F(PictureFrameEditsTest, RefusedInsertsChangeNothing) {
    const Bytes frames(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 5 * 12);
    EXPECT_FALSE(animation_.InsertFramesAfter(NewFrameContent::CopyOfCurrent, 0));
    EXPECT_FALSE(animation_.InsertFramesBefore(NewFrameContent::FillColor, -3));
    // Five frames plus the largest int32_t do not fit an int32_t, so the count has to be checked
    // without letting that sum overflow.
    EXPECT_FALSE(animation_.InsertFramesBefore(NewFrameContent::FillColor,
                                               std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(animation_.GetFrameCount(), 5);
    EXPECT_EQ(Bytes(animation_.GetFramesBuffer(), animation_.GetFramesBuffer() + 5 * 12), frames);
    Picture empty;
    EXPECT_FALSE(empty.InsertFramesAfter(NewFrameContent::CopyOfCurrent, 1));
}

// Frames are held whole in memory: an insert past the frames limit is refused like a load,
// instead of asking for (here) three terabytes.
TEST(PictureInsertFramesTest, InsertsBeyondTheFramesMemoryLimitAreRefused) {
    Picture picture;
    // One frame takes 1000 * 1000 * 3 = 3,000,000 bytes, so the limit of 100 million falls between
    // 33 and 34 frames. The frame that is already there counts too: inserting 32 makes 33.
    ASSERT_TRUE(picture.CreateBlank(1000, 1000));
    EXPECT_FALSE(picture.InsertFramesAfter(NewFrameContent::CopyOfCurrent, 1000000));
    EXPECT_FALSE(
        picture.InsertFramesBefore(NewFrameContent::FillColor, 33));  // 34 frames: 102 millions
    EXPECT_EQ(picture.GetFrameCount(), 1);
    EXPECT_TRUE(
        picture.InsertFramesAfter(NewFrameContent::FillColor, 32));  // 33 frames: 99 millions
    EXPECT_EQ(picture.GetFrameCount(), 33);
}

// CanAddFrame answers for the picture with one more frame, so it turns false at 33 frames even
// though those 33 still fit.
TEST(PictureCanAddFrameTest, BoundIsOneHundredMillionBytes) {
    Picture picture;
    ASSERT_TRUE(picture.CreateBlank(1000, 1000));
    EXPECT_TRUE(picture.CanAddFrame());
    ASSERT_TRUE(picture.InsertFramesAfter(NewFrameContent::FillColor, 31));
    ASSERT_EQ(picture.GetFrameCount(), 32);
    EXPECT_TRUE(picture.CanAddFrame());  // 33 frames: 99 millions
    ASSERT_TRUE(picture.InsertFramesAfter(NewFrameContent::FillColor, 1));
    EXPECT_FALSE(picture.CanAddFrame());  // 34 frames: 102 millions
}

TEST_F(PictureFrameEditsTest, TotalDelaySumsTheFrames) {
    EXPECT_EQ(animation_.GetTotalDelay(), 10 + 20 + 30 + 40 + 50);
    // The sum now exceeds int32_t by 20 + 30 + 40 + 50 = 140, and must stop at the largest value
    // instead of wrapping to a negative one.
    animation_.GetFrameInfo(0)->delay = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(animation_.GetTotalDelay(), std::numeric_limits<int32_t>::max());
    Picture still;
    still.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    // A still picture is not played, so its total is 0 and not the default delay of 20.
    EXPECT_EQ(still.GetTotalDelay(), 0);
}

TEST_F(PictureFrameEditsTest, SetFramesBlockTakesOnlyABlockOfTheFrames) {
    // One byte less than the 60 that five frames of 12 bytes need.
    Bytes wrong(5 * 12 - 1, 7);
    EXPECT_FALSE(animation_.SetFramesBlock(std::move(wrong)));
    // std::move by itself moves nothing; the size has to be checked before the vector is taken
    // over, so that after a refusal the caller still holds its bytes.
    EXPECT_EQ(wrong.size(), 5u * 12 - 1);  // left with the caller
    EXPECT_EQ(FrameBytes(animation_, 0), NoisePixels(2, 2, 1));
    ASSERT_TRUE(animation_.SetFramesBlock(Bytes(5 * 12, 7)));
    EXPECT_EQ(FrameBytes(animation_, 4), Bytes(12, 7));

    Picture still;
    still.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    // The 12 bytes would fit the 2 x 2 picture, but a still picture has no frames block to
    // replace.
    EXPECT_FALSE(still.SetFramesBlock(Bytes(12, 7)));
}

TEST_F(PictureFrameEditsTest, AdoptPixelsKeepsTheFramesAtTheirSize) {
    animation_.SelectFrame(2);
    // 3 * 2 * 3 = 18 bytes is the right length for the size passed below, so the refusal comes
    // from the 2 x 2 frames, which the shown pixels have to match.
    Bytes bigger(3 * 2 * 3, 1);
    EXPECT_FALSE(animation_.AdoptPixels(std::move(bigger), 3, 2));
    EXPECT_EQ(bigger.size(), 18u);
    EXPECT_EQ(animation_.GetWidth(), 2);
    ASSERT_TRUE(animation_.AdoptPixels(Bytes(12, 5), 2, 2));
    EXPECT_EQ(PixelBytes(animation_), Bytes(12, 5));
    EXPECT_EQ(animation_.GetFrameCount(), 5);
    EXPECT_EQ(animation_.GetCurrentFrame(), 2);
    // The adopted bytes replace the shown pixels, not the stored frame, which keeps its content
    // until StoreFrame is called.
    EXPECT_EQ(FrameBytes(animation_, 2), NoisePixels(2, 2, 3));
}

TEST(PictureAdoptTest, AdoptPixelsResizesAStillPictureAndDropsItsMask) {
    Picture picture;
    picture.SetPixels(NoisePixels(2, 2, 1), 2, 2);
    picture.CreateEmptyMask();
    picture.SetChanged(false);
    // 1 x 2 pixels need 6 bytes, so a block of 7 is refused: the length must match exactly.
    EXPECT_FALSE(picture.AdoptPixels(Bytes(7), 1, 2));
    ASSERT_TRUE(picture.AdoptPixels(Bytes(18, 4), 3, 2));
    EXPECT_EQ(picture.GetWidth(), 3);
    // The mask was made for 2 x 2 pixels and cannot describe a picture of 3 x 2.
    EXPECT_TRUE(picture.HasNoMask());
    // Adopting pixels does not mark the picture as changed; a caller that counts this as an edit
    // has to set the flag itself.
    EXPECT_FALSE(picture.IsChanged());
}

TEST_F(PictureFrameEditsTest, AdoptFramesResizesTheWholeAnimation) {
    animation_.SelectFrame(3);
    Bytes frames;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        const Bytes frame = NoisePixels(3, 1, seed);
        frames.insert(frames.end(), frame.begin(), frame.end());
    }
    // A 3 x 1 frame takes 9 bytes. Four of them are refused because the animation has five frames:
    // the call may change their size but not their number.
    EXPECT_FALSE(animation_.AdoptFrames(Bytes(9 * 4), 3, 1));
    ASSERT_TRUE(animation_.AdoptFrames(std::move(frames), 3, 1));
    EXPECT_EQ(animation_.GetWidth(), 3);
    EXPECT_EQ(animation_.GetHeight(), 1);
    EXPECT_EQ(animation_.GetCurrentFrame(), 3);
    // The index stays at 3 while the shown pixels are loaded again from the new block, where frame
    // 3 was drawn with seed 4.
    EXPECT_EQ(PixelBytes(animation_), NoisePixels(3, 1, 4));
    EXPECT_EQ(animation_.GetFrameInfo(3)->delay, 40);
}

}  // namespace
}  // namespace tarveny
