/*
 * Writes a small AVI of known pixels into a temporary folder, loads it back through
 * Picture::LoadVideoFrames and compares the frames with the source pixels. The delay, size and
 * frame count are checked as well, since they depend on the frame rate and the load options.
 * ThreeFrames supplies both the written clip and the expected bytes, so the comparisons need it to
 * give the same pixels on each call.
 */
#include <gtest/gtest.h>

#include "core/picture/picture.h"
#include "tests/core/codecs/pixel_checks.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_picture_files.h"
#include "tests/support/test_video.h"

namespace tarveny {
namespace {

constexpr int kVideoWidth = 8;
constexpr int kVideoHeight = 6;

// The last argument differs per frame, so a frame loaded at the wrong index shows up as a byte
// mismatch.
std::vector<std::vector<uint8_t>> ThreeFrames() {
    return {test::DrawPhotoLikePicture(kVideoWidth, kVideoHeight, 1),
            test::DrawPhotoLikePicture(kVideoWidth, kVideoHeight, 2),
            test::DrawPhotoLikePicture(kVideoWidth, kVideoHeight, 3)};
}

class PictureVideoTest : public test::TempFolderTest {
  protected:
    std::string WriteAvi(int framesPerSecond) {
        const std::string path = temp_.File("clip.avi");
        test::WriteTestAvi(path, ThreeFrames(), kVideoWidth, kVideoHeight, framesPerSecond);
        return path;
    }
};

TEST_F(PictureVideoTest, EveryFrameLoadsWithTheRatesDelay) {
    Picture picture;
    LoadedFileInfo info;
    ASSERT_TRUE(picture.LoadVideoFrames(WriteAvi(25), {}, &info));
    EXPECT_TRUE(info.animated);
    EXPECT_EQ(info.width, kVideoWidth);
    EXPECT_EQ(info.height, kVideoHeight);
    ASSERT_EQ(picture.GetFrameCount(), 3);
    const std::vector<std::vector<uint8_t>> frames = ThreeFrames();
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(test::FrameBytes(picture, i), frames[static_cast<std::size_t>(i)]) << i;
        // Delays are in hundredths of a second: 100 / 25 frames per second = 4.
        EXPECT_EQ(picture.GetFrameInfo(i)->delay, 4) << i;
    }
    EXPECT_EQ(test::PixelBytes(picture), frames[0]);
}

TEST_F(PictureVideoTest, DelaysAreAHundredthsOfTheRate) {
    Picture picture;
    ASSERT_TRUE(picture.LoadVideoFrames(WriteAvi(3)));
    // 100 / 3 = 33.3, which is kept as the whole number 33.
    EXPECT_EQ(picture.GetFrameInfo(0)->delay, 33);
}

TEST_F(PictureVideoTest, FramesAreFittedAndCanBeLimitedToTheFirst) {
    Picture picture;
    // Fitting keeps the proportions: 8x6 into a 4x4 box is halved to 4x3, so the height stays
    // below the box.
    ASSERT_TRUE(picture.LoadVideoFrames(WriteAvi(10), {.box = {4, 4}}));
    EXPECT_EQ(picture.GetWidth(), 4);
    EXPECT_EQ(picture.GetHeight(), 3);
    EXPECT_EQ(picture.GetFrameCount(), 3);
    LoadedFileInfo info;
    ASSERT_TRUE(
        picture.LoadVideoFrames(WriteAvi(10), {.frames = FrameSelection::FirstOnly}, &info));
    // The info describes the file, so it still says animated although one frame was kept.
    EXPECT_TRUE(info.animated);
    EXPECT_EQ(picture.GetFrameCount(), 1);
    EXPECT_EQ(test::PixelBytes(picture), ThreeFrames()[0]);
}

TEST_F(PictureVideoTest, WhatIsNotAVideoFails) {
    const std::string path = temp_.File("noise.avi");
    test::WriteTestFile(path, std::vector<uint8_t>(300, 7));
    Picture picture;
    // Gives the picture pixels beforehand, so the check below shows that a failed load empties it.
    picture.CreateBlank(2, 2);
    EXPECT_FALSE(picture.LoadVideoFrames(path));
    EXPECT_FALSE(picture.HasPixels());
    EXPECT_FALSE(picture.LoadVideoFrames(temp_.File("missing.avi")));
}

}  // namespace
}  // namespace tarveny
