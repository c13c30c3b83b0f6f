/*
 * Writes a three-frame AVI and reads it back through VideoFrameReader. The fixture draws the
 * frames, keeps them in frames_ as the expected result and stores them at path_, so a test only
 * has to open that path.
 */
#include "platform/video_frame_reader.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_picture_files.h"
#include "tests/support/test_video.h"

namespace tarveny {
namespace {

class VideoFrameReaderTest : public test::TempFolderTest {
  protected:
    VideoFrameReaderTest() {
        // Another seed for each frame, so frames read in the wrong order can be told apart.
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            frames_.push_back(test::DrawPhotoLikePicture(6, 4, seed));
        }
        test::WriteTestAvi(path_, frames_, 6, 4, 15);
    }

    // Member initialisers run before the constructor's body, so the path is ready when the file is
    // written.
    std::string path_ = temp_.File("clip.avi");
    std::vector<std::vector<uint8_t>> frames_;
};

TEST_F(VideoFrameReaderTest, ReadsSizeRateCountAndFramesInOrder) {
    VideoFrameReader reader;
    ASSERT_TRUE(reader.Open(path_));
    EXPECT_EQ(reader.GetWidth(), 6);
    EXPECT_EQ(reader.GetHeight(), 4);
    EXPECT_DOUBLE_EQ(reader.GetFrameRate(), 15.0);
    // The argument is an upper limit: three frames counted up to 2 give 2. Counting must not use
    // frames up, as the loop below still expects the first one.
    EXPECT_EQ(reader.CountFrames(100), 3);
    EXPECT_EQ(reader.CountFrames(2), 2);
    std::vector<uint8_t> rgb;
    for (const std::vector<uint8_t>& frame : frames_) {
        ASSERT_TRUE(reader.ReadNextFrame(rgb));
        EXPECT_EQ(rgb, frame);
    }
    EXPECT_FALSE(reader.ReadNextFrame(rgb));
}

TEST_F(VideoFrameReaderTest, FilesThatAreNotVideosDoNotOpen) {
    const std::string noise = temp_.File("noise.avi");
    test::WriteTestFile(noise, std::vector<uint8_t>(100, 3));
    VideoFrameReader reader;
    EXPECT_FALSE(reader.Open(noise));
    EXPECT_FALSE(reader.Open(temp_.File("missing.avi")));
    // The same reader has failed twice by now and must still report an empty video.
    EXPECT_EQ(reader.GetWidth(), 0);
    EXPECT_EQ(reader.CountFrames(10), 0);
    std::vector<uint8_t> rgb;
    EXPECT_FALSE(reader.ReadNextFrame(rgb));
}

}  // namespace
}  // namespace tarveny
