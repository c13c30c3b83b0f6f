/*
 * Tests loading a picture at a reduced size, from files and from JPEG bytes in memory. Most cases
 * write a generated photo-like picture to a temporary folder, load it with a target box or a size
 * to cover, and compare the resulting dimensions with hand-worked values. Where pixels matter, a
 * full decode or the source pixels, resized with BicubicResizer, serve as the reference, within a
 * tolerance on the mean difference. The closing tests feed damaged, foreign and missing input to
 * pictures that already hold pixels, and require false and no leftover pixels.
 */
#include <gtest/gtest.h>

#include "core/codecs/jpeg_codec.h"
#include "core/codecs/png_codec.h"
#include "core/picture/bicubic_resizer.h"
#include "core/picture/picture.h"
#include "tests/core/codecs/pixel_checks.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

// Supplies JPEG files by size; a test can ask for the same size repeatedly and gets the same path,
// so a full decode and a scaled load start from identical bytes.
class PictureScaledLoadingTest : public test::TempFolderTest {
  protected:
    // A photo-like JPEG of that size, written once per size.
    std::string PhotoJpeg(int width, int height) {
        // Both sides are part of the name, so 1600 × 1200 and 600 × 450 cannot be mistaken for one
        // another by the existence check below.
        const std::string path =
            temp_.File("photo-" + std::to_string(width) + "x" + std::to_string(height) + ".jpg");
        if (!std::filesystem::exists(path)) {
            test::WriteTestFile(path, JpegCodec::Encode(test::DrawPhotoLikePicture(width, height),
                                                        width, height, 90));
        }
        return path;
    }
};

// A JPEG shrinks to fit the box but does not grow, even with Enlarge::Yes: 3000 × 3000 still gives
// 1600 × 1200. A side of -1 sets no limit, so {-1, 600} halves the height from 1200 to 600 and the
// width follows to 800.
TEST_F(PictureScaledLoadingTest, JpegFilesFollowTheJpegRule) {
    struct Case {
        FitBox box;
        Enlarge enlarge;
        int width, height;
    };
    for (const Case& c :
         {Case{{400, 400}, Enlarge::No, 400, 300}, Case{{3000, 3000}, Enlarge::Yes, 1600, 1200},
          Case{{-1, -1}, Enlarge::No, 1600, 1200}, Case{{-1, 600}, Enlarge::No, 800, 600}}) {
        // A fresh picture per case, so a size left by the previous load cannot satisfy the checks.
        Picture picture;
        LoadedFileInfo info;
        ASSERT_TRUE(
            picture.LoadFile(PhotoJpeg(1600, 1200), {.box = c.box, .enlarge = c.enlarge}, &info));
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(picture.GetHeight(), c.height);
        // LoadFile leaves the frame count at 0 for a JPEG, whereas LoadThumbnail and
        // LoadJpegFromMemoryCovering below give 1; code that counts frames has to allow for both.
        EXPECT_EQ(picture.GetFrameCount(), 0);
        // The info reports the size stored in the file, not the size after scaling.
        EXPECT_EQ(info.width, 1600);
        EXPECT_EQ(info.height, 1200);
    }
}

TEST_F(PictureScaledLoadingTest, ScaledDecodingStaysCloseToAFullDecodeResized) {
    const std::string path = PhotoJpeg(1600, 1200);
    const std::optional<DecodedImage> full = JpegCodec::Decode(test::ReadTestFile(path));
    ASSERT_TRUE(full);
    // The 400 × 400 box on a 4:3 picture gives 400 × 300, so the reference is made at that size
    // and both blocks have 360000 bytes to compare.
    const std::vector<uint8_t> reference =
        BicubicResizer::ResizePixels(full->frames[0], 1600, 1200, 400, 300);
    for (JpegLoading loading : {JpegLoading::Full, JpegLoading::Thumbnail}) {
        Picture picture;
        ASSERT_TRUE(picture.LoadJpegScaled(path, {.box = {400, 400}, .jpeg = loading}));
        // Scaling while decoding does not produce the same bytes as decoding and then resizing, so
        // the mean is bounded rather than the blocks being compared for equality.
        EXPECT_LT(test::MeanAbsoluteDifference(test::PixelBytes(picture), reference), 2.5);
    }
}

TEST_F(PictureScaledLoadingTest, OtherFormatsAreKnownByTheirFirstBytes) {
    // A PNG under a JPEG name, as the platform's decoder read it.
    const std::string path = temp_.File("really-a-png.jpg");
    // PNG is lossless, so these source pixels can be resized directly as the reference without
    // decoding the file again.
    const std::vector<uint8_t> rgb = test::DrawPhotoLikePicture(100, 50);
    test::WriteTestFile(path, PngCodec::EncodeRgb(rgb, 100, 50));
    Picture picture;
    ASSERT_TRUE(picture.LoadFile(path, {.box = {50, 50}}));
    EXPECT_EQ(picture.GetWidth(), 50);
    EXPECT_EQ(picture.GetHeight(), 25);
    // Much tighter than the JPEG tolerance: over 50 × 25 × 3 = 3750 bytes, a mean below 0.01
    // allows a total difference under 37.5.
    EXPECT_LT(test::MeanAbsoluteDifference(test::PixelBytes(picture),
                                           BicubicResizer::ResizePixels(rgb, 100, 50, 50, 25)),
              0.01);
}

TEST_F(PictureScaledLoadingTest, ThumbnailsTruncateAndEnlargeWhenAsked) {
    const std::string png = temp_.File("small.png");
    test::WriteTestFile(png, PngCodec::EncodeRgb(test::DrawPhotoLikePicture(100, 50), 100, 50));
    struct Case {
        std::string path;
        FitBox box;
        Enlarge enlarge;
        int width, height;
    };
    for (const Case& c : {Case{png, {200, 200}, Enlarge::Yes, 200, 100},
                          Case{png, {200, 200}, Enlarge::No, 100, 50},
                          Case{PhotoJpeg(1000, 333), {300, 300}, Enlarge::No, 300, 99},
                          Case{PhotoJpeg(1600, 1200), {80, 65}, Enlarge::No, 80, 60}}) {
        Picture picture;
        LoadedFileInfo info;
        ASSERT_TRUE(picture.LoadThumbnail(c.path, c.box, c.enlarge, &info)) << c.path;
        EXPECT_EQ(picture.GetWidth(), c.width) << c.path;
        EXPECT_EQ(picture.GetHeight(), c.height) << c.path;
        EXPECT_EQ(picture.GetFrameCount(), 1);
        EXPECT_GT(info.width, 0);
    }
}

// Both sides must be covered. At N = 2 the picture is 150 × 113, so a height of 114 forces N = 3,
// 225 × 169, though the width already sufficed. A width of 76 just misses the 75 of N = 1. Asking
// for 2000 stops at full size instead of enlarging.
TEST_F(PictureScaledLoadingTest, JpegBytesDecodeAtTheSmallestScaleCoveringTheSize) {
    const std::vector<uint8_t> jpeg = test::ReadTestFile(PhotoJpeg(600, 450));
    struct Case {
        int coverWidth, coverHeight;
        int width, height;
    };
    // 600 × 450 at N/8 is 75N × ceil(56.25N).
    for (const Case& c :
         {Case{150, 113, 150, 113}, Case{150, 114, 225, 169}, Case{1, 1, 75, 57},
          Case{76, 10, 150, 113}, Case{600, 450, 600, 450}, Case{2000, 10, 600, 450}}) {
        Picture picture;
        ASSERT_TRUE(picture.LoadJpegFromMemoryCovering(jpeg, c.coverWidth, c.coverHeight));
        EXPECT_EQ(picture.GetWidth(), c.width) << c.coverWidth << " x " << c.coverHeight;
        EXPECT_EQ(picture.GetHeight(), c.height) << c.coverWidth << " x " << c.coverHeight;
        EXPECT_EQ(picture.GetFrameCount(), 1);
    }
}

// Covering the full size picks N = 8, where nothing is scaled, so the bytes must be equal to the
// plain decode, with no tolerance.
TEST_F(PictureScaledLoadingTest, JpegBytesCoveringTheirOwnSizeDecodeAsAFullDecode) {
    const std::vector<uint8_t> jpeg = test::ReadTestFile(PhotoJpeg(600, 450));
    Picture full;
    ASSERT_TRUE(full.LoadJpegFromMemory(jpeg));
    Picture covering;
    ASSERT_TRUE(covering.LoadJpegFromMemoryCovering(jpeg, 600, 450));
    EXPECT_EQ(test::PixelBytes(covering), test::PixelBytes(full));
}

TEST_F(PictureScaledLoadingTest, JpegBytesDecodedSmallStayCloseToAFullDecodeResized) {
    const std::vector<uint8_t> jpeg = test::ReadTestFile(PhotoJpeg(1600, 1200));
    const std::optional<DecodedImage> full = JpegCodec::Decode(jpeg);
    ASSERT_TRUE(full);
    Picture picture;
    // 400 × 300 is exactly 2/8 of 1600 × 1200, so the decoded picture has the reference's size
    // without a further resize.
    ASSERT_TRUE(picture.LoadJpegFromMemoryCovering(jpeg, 400, 300));
    ASSERT_EQ(picture.GetWidth(), 400);
    ASSERT_EQ(picture.GetHeight(), 300);
    EXPECT_LT(test::MeanAbsoluteDifference(
                  test::PixelBytes(picture),
                  BicubicResizer::ResizePixels(full->frames[0], 1600, 1200, 400, 300)),
              2.5);
}

TEST_F(PictureScaledLoadingTest, DamagedJpegBytesLeaveAnEmptyPicture) {
    std::vector<uint8_t> cutOff = test::ReadTestFile(PhotoJpeg(600, 450));
    // Keeps the first half, so the header is intact and the data runs out later; a partly decoded
    // picture must still count as failure.
    cutOff.resize(cutOff.size() / 2);
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>{}, std::vector<uint8_t>(100, 0x33), cutOff}) {
        Picture picture;
        // Gives the picture pixels first; otherwise the check for no pixels would pass even if a
        // failed load left old content in place.
        picture.CreateBlank(2, 2);
        EXPECT_FALSE(picture.LoadJpegFromMemoryCovering(bytes, 150, 150)) << bytes.size();
        EXPECT_FALSE(picture.HasPixels());
    }
}

TEST_F(PictureScaledLoadingTest, UnreadableFilesLeaveAnEmptyPicture) {
    const std::string noise = temp_.File("noise.jpg");
    test::WriteTestFile(noise, std::vector<uint8_t>(100, 0x33));
    const std::string pcx = temp_.File("picture.jpg");
    // Just four bytes, so there is no image data behind them whatever format they are taken for.
    test::WriteTestFile(pcx, std::vector<uint8_t>{0x0A, 5, 1, 8});
    for (const std::string& path : {noise, pcx, temp_.File("missing.jpg")}) {
        Picture picture;
        picture.CreateBlank(2, 2);
        EXPECT_FALSE(picture.LoadJpegScaled(path, {.box = {10, 10}})) << path;
        EXPECT_FALSE(picture.HasPixels());
        // The failed load above emptied the picture, so it needs pixels again before the second
        // loader is tried.
        picture.CreateBlank(2, 2);
        EXPECT_FALSE(picture.LoadThumbnail(path, {10, 10}, Enlarge::No)) << path;
        EXPECT_FALSE(picture.HasPixels());
    }
}

}  // namespace
}  // namespace tarveny
