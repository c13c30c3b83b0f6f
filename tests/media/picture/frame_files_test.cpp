/*
 * Runs AppendFrameFromFile on files written into a temporary folder and compares the resulting
 * frames byte by byte. The noise is repeatable from its seed, so a test can rebuild the expected
 * bytes with NoisePixels instead of reading the file back. Besides the new last frame, the tests
 * check that the selected frame stays selected and that a failure changes nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/picture/picture.h"
#include "media/picture/frame_files.h"
#include "tests/media/picture/picture_fixtures.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::FrameBytes;
using test::PixelBytes;
using test::PictureState;

class AppendFrameFromFileTest : public test::TempFolderTest {
  protected:
    // A BMP file of noise: 24 bits keep every byte.
    std::string SaveNoise(const char* name, int32_t width, int32_t height, uint32_t seed) {
        Picture picture;
        test::MakeNoise(picture, width, height, seed);
        const std::string path = temp_.File(name);
        // EXPECT is used because GoogleTest's ASSERT macros return without a value, which does not
        // compile in a function that returns a string.
        EXPECT_TRUE(picture.SaveBmpFile(path, 24, Dithering::NearestColor));
        return path;
    }
};

TEST_F(AppendFrameFromFileTest, AppendsAFileOfTheSameSize) {
    const std::string path = SaveNoise("frame.bmp", 4, 3, 201);
    Picture picture;
    test::MakeNoise(picture, 4, 3, 202);
    ASSERT_TRUE(AppendFrameFromFile(picture, path));
    ASSERT_EQ(picture.GetFrameCount(), 2);
    // Appending must not move the selection, so the visible pixels below are still those of seed
    // 202.
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    EXPECT_EQ(FrameBytes(picture, 0), test::NoisePixels(4, 3, 202));
    EXPECT_EQ(FrameBytes(picture, 1), test::NoisePixels(4, 3, 201));
    EXPECT_EQ(PixelBytes(picture), test::NoisePixels(4, 3, 202));
    // A BMP file carries no frame delay, so this value is set while appending.
    EXPECT_EQ(picture.GetFrameInfo(1)->delay, 20);

    ASSERT_TRUE(AppendFrameFromFile(picture, path));
    EXPECT_EQ(picture.GetFrameCount(), 3);
    EXPECT_EQ(FrameBytes(picture, 2), test::NoisePixels(4, 3, 201));
}

TEST_F(AppendFrameFromFileTest, CentresAFileOfAnotherSizeOnWhite) {
    const std::string path = SaveNoise("small.bmp", 2, 1, 203);
    Picture animation;
    test::MakeAnimation(animation, 4, 3, 2);
    animation.SelectFrame(1);
    ASSERT_TRUE(AppendFrameFromFile(animation, path));
    ASSERT_EQ(animation.GetFrameCount(), 3);
    EXPECT_EQ(animation.GetCurrentFrame(), 1);
    const std::vector<uint8_t> noise = test::NoisePixels(2, 1, 203);
    std::vector<uint8_t> expected(4 * 3 * 3, 255);
    // The 2 × 1 file lands in column (4 - 2) / 2 = 1 and row (3 - 1) / 2 = 1 of the 4 × 3 frame,
    // so its six bytes start at (1 * 4 + 1) * 3 = 15. The other bytes stay 255.
    std::copy(noise.begin(), noise.end(), expected.begin() + (1 * 4 + 1) * 3);
    EXPECT_EQ(FrameBytes(animation, 2), expected);
}

TEST_F(AppendFrameFromFileTest, AppendsOnlyTheFirstPageOfAMultiPageFile) {
    Picture pages;
    test::MakeAnimation(pages, 3, 2, 3);
    const std::string path = temp_.File("pages.tif");
    ASSERT_TRUE(pages.SaveMultiPageTiff(path));
    Picture picture;
    test::MakeNoise(picture, 3, 2, 204);
    ASSERT_TRUE(AppendFrameFromFile(picture, path));
    EXPECT_EQ(picture.GetFrameCount(), 2);
    // Seed 1 stands for the first page here; a later page would give other noise.
    EXPECT_EQ(FrameBytes(picture, 1), test::NoisePixels(3, 2, 1));
}

TEST_F(AppendFrameFromFileTest, FailuresLeaveThePictureAlone) {
    Picture picture;
    test::MakeAnimation(picture, 4, 3, 2);
    const PictureState before = PictureState::Of(picture);
    EXPECT_FALSE(AppendFrameFromFile(picture, temp_.File("missing.bmp")));
    test::WriteTestFile(temp_.File("damaged.bmp"), std::string("BM not a bitmap"));
    EXPECT_FALSE(AppendFrameFromFile(picture, temp_.File("damaged.bmp")));
    EXPECT_EQ(PictureState::Of(picture), before);

    // The file is good and has a normal size, so the refusal below can only come from the picture
    // without pixels.
    const std::string path = SaveNoise("frame.bmp", 4, 3, 205);
    Picture empty;
    EXPECT_FALSE(AppendFrameFromFile(empty, path));
    EXPECT_FALSE(empty.HasPixels());
}

}  // namespace
}  // namespace tarveny
