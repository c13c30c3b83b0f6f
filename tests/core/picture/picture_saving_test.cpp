/*
 * Saves pictures in each format that can be written, then reads the files back or compares their
 * bytes with a reference. The main sample is a small photo with marked top and bottom rows, held
 * by the fixture and set up again for each test. Beyond the round trips, the tests settle what a
 * save must leave alone: the picture's own pixels, packed or plain, an existing file when the save
 * fails, and the frames unless dropping them was asked for and the save worked.
 */
#include <gtest/gtest.h>

#include "core/codecs/jpeg_codec.h"
#include "core/picture/bmp_file.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "tests/core/codecs/pixel_checks.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

// An awkward width on purpose: 21 pixels make 63 bytes at 24 bits, which needs padding in a BMP,
// and 2 5/8 bytes at 1 bit, so the last byte of a row is only partly used.
constexpr int kSavingWidth = 21;
constexpr int kSavingHeight = 14;
using namespace test::rgb;

// A photo-like picture whose top rows are red and bottom rows blue, so a file that comes
// back upside down shows even through a small palette.
std::vector<uint8_t> MarkedPhoto() {
    std::vector<uint8_t> rgb = test::DrawPhotoLikePicture(kSavingWidth, kSavingHeight);
    // Four rows at each end leave six of the 14 for the photo, so the two marks never meet.
    constexpr int kMarkRows = 4;
    for (int y = 0; y < kMarkRows; ++y) {
        for (int x = 0; x < kSavingWidth; ++x) {
            const std::size_t top = (static_cast<std::size_t>(y) * kSavingWidth + x) * 3;
            // Counts rows from the bottom: y = 0 is row 13, which starts at byte 13 × 21 × 3 =
            // 819.
            const std::size_t bottom =
                (static_cast<std::size_t>(kSavingHeight - 1 - y) * kSavingWidth + x) * 3;
            rgb[top] = 255, rgb[top + 1] = 0, rgb[top + 2] = 0;
            rgb[bottom] = 0, rgb[bottom + 1] = 0, rgb[bottom + 2] = 255;
        }
    }
    return rgb;
}

// Gives each test a fresh marked photo, so one test's changes cannot reach the next.
class PictureSavingTest : public test::TempFolderTest {
  protected:
    PictureSavingTest() { photo_.SetPixels(MarkedPhoto(), kSavingWidth, kSavingHeight); }

    Picture photo_;
};

// Sets the same depth for all four formats that have one, so a caller need not know which field
// its extension reads. JPEG is not affected.
PictureSaveOptions OptionsWithBits(int32_t bits) {
    PictureSaveOptions options;
    options.bmpBitsPerPixel = options.tgaBitsPerPixel = options.pcxBitsPerPixel =
        options.pngBitsPerPixel = bits;
    return options;
}

// An extension with a colour depth, used for the depths that must work and for those that must be
// refused.
struct DepthCase {
    const char* extension;
    int32_t bits;
};

TEST_F(PictureSavingTest, EveryWrittenDepthRoundTrips) {
    const std::vector<DepthCase> cases{
        {"bmp", 1}, {"bmp", 4},  {"bmp", 8}, {"bmp", 24}, {"png", 1},  {"png", 2}, {"png", 4},
        {"png", 8}, {"png", 24}, {"pcx", 1}, {"pcx", 8},  {"pcx", 24}, {"tga", 8}, {"tga", 24},
    };
    for (const DepthCase& c : cases) {
        const std::string path = temp_.File(std::string("photo.") + c.extension);
        ASSERT_TRUE(photo_.SaveFile(path, OptionsWithBits(c.bits))) << path << " " << c.bits;
        Picture loaded;
        ASSERT_TRUE(loaded.LoadFile(path)) << path << " " << c.bits;
        ASSERT_EQ(loaded.GetWidth(), kSavingWidth);
        ASSERT_EQ(loaded.GetHeight(), kSavingHeight);
        const std::vector<uint8_t> pixels = test::PixelBytes(loaded);
        // True colour is lossless in all four formats. The smaller depths go through a palette and
        // can only be checked loosely.
        if (c.bits == 24) {
            EXPECT_EQ(pixels, MarkedPhoto()) << c.extension;
            continue;
        }
        // A palette of n bits holds at most 2 to the power of n colours: 16 at 4 bits.
        EXPECT_LE(test::CountDistinctColors(pixels), std::size_t{1} << c.bits)
            << c.extension << " " << c.bits;
        // With only 2 or 4 colours the palette need not hold both a red and a blue, so the
        // direction is checked from 4 bits up.
        if (c.bits >= 4) {
            // Upright: the top row stays reddest, the bottom row bluest.
            const Rgb top = test::PixelAt(pixels, kSavingWidth, 0, 0);
            const Rgb bottom = test::PixelAt(pixels, kSavingWidth, 0, kSavingHeight - 1);
            EXPECT_GT(top.red, top.blue) << c.extension << " " << c.bits;
            EXPECT_GT(bottom.blue, bottom.red) << c.extension << " " << c.bits;
        }
    }
}

TEST_F(PictureSavingTest, JpegFilesAreBaselineAndCloseToThePicture) {
    const std::string path = temp_.File("photo.jpg");
    ASSERT_TRUE(photo_.SaveFile(path));
    const std::vector<uint8_t> file = test::ReadTestFile(path);
    // No options were given, so this also pins the default JPEG quality at 80.
    EXPECT_EQ(JpegCodec::Encode(MarkedPhoto(), kSavingWidth, kSavingHeight, 80), file);
    EXPECT_EQ(photo_.EncodeJpeg(80), file);
    Picture loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    const std::optional<DecodedImage> decoded = JpegCodec::Decode(file);
    ASSERT_TRUE(decoded);
    // Compared with the codec's own decoding and not with the photo, since JPEG does not give the
    // original back.
    EXPECT_EQ(test::PixelBytes(loaded), decoded->frames[0]);
    EXPECT_TRUE(Picture().EncodeJpeg(80).empty());
}

TEST_F(PictureSavingTest, OtherDepthsAndFormatsAreRefused) {
    const std::vector<DepthCase> refused{{"bmp", 2}, {"bmp", 16}, {"bmp", 32}, {"png", 16},
                                         {"pcx", 4}, {"pcx", 2},  {"tga", 16}, {"tga", 1}};
    for (const DepthCase& c : refused) {
        const std::string path = temp_.File(std::string("refused.") + c.extension);
        EXPECT_FALSE(photo_.SaveFile(path, OptionsWithBits(c.bits))) << c.extension << c.bits;
        // A refused depth must not leave an empty or partial file behind.
        EXPECT_FALSE(std::filesystem::exists(path)) << c.extension << c.bits;
    }
    for (const char* name : {"a.gif", "a.tif", "a.ico", "a"}) {
        // A new picture for each name: an error text that is already set is kept, as the case with
        // "earlier" below shows, so a reused picture would hide a missing message.
        Picture picture;
        picture.CopyFrom(photo_, FrameCopy::CurrentOnly);
        EXPECT_FALSE(picture.SaveFile(temp_.File(name))) << name;
        EXPECT_EQ(picture.GetErrorText(),
                  "Cannot create file. Make sure the file is not read only.");
    }
    Picture picture;
    picture.CopyFrom(photo_, FrameCopy::CurrentOnly);
    picture.SetErrorText("earlier");
    EXPECT_FALSE(picture.SaveFile(temp_.File("a.gif")));
    EXPECT_EQ(picture.GetErrorText(), "earlier");
    // A picture without pixels is refused even though the extension and depth are fine.
    Picture empty;
    EXPECT_FALSE(empty.SaveFile(temp_.File("empty.bmp")));
    EXPECT_EQ(empty.GetErrorText(), "Cannot create file. Make sure the file is not read only.");
}

// The picture's rows are turned into the file's order as they are written; the file must
// be the one the bitmap writer makes from rows turned pixel by pixel, row padding included.
TEST_F(PictureSavingTest, TrueColourBmpHoldsTheRowsInTheFilesOrder) {
    // Widths 1 to 4 need 1, 2, 3 and 0 padding bytes, which covers each possible case.
    for (int32_t width : {1, 2, 3, 4, 5, 21}) {
        const int32_t height = 3;
        const std::vector<uint8_t> rgb = test::NoisePixels(width, height, 9);
        Picture picture;
        picture.SetPixels(rgb, width, height);
        const std::string saved = temp_.File("saved.bmp");
        const std::string reference = temp_.File("reference.bmp");
        ASSERT_TRUE(picture.SaveBmpFile(saved, 24, Dithering::NearestColor, FileDurability::CacheOnly));
        // The reference gets rows that are already bottom-up and in blue, green, red order, so a
        // mistake in the turning done by SaveBmpFile shows as a difference.
        ASSERT_TRUE(BmpFile().Write24(reference, test::BitmapOrderOf(rgb, width, height), width, height));
        EXPECT_EQ(test::ReadTestFile(saved), test::ReadTestFile(reference)) << "width " << width;
        Picture loaded;
        ASSERT_TRUE(loaded.LoadFile(saved));
        EXPECT_EQ(test::PixelBytes(loaded), rgb) << "width " << width;
    }
}

TEST_F(PictureSavingTest, AFailedSaveKeepsTheOldFile) {
    const std::string path = temp_.File("keep.png");
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    test::WriteTestFile(path, old);
    // 3 bits is no depth that PNG offers, so the save fails although the path could be written.
    EXPECT_FALSE(photo_.SaveFile(path, OptionsWithBits(3)));
    EXPECT_EQ(test::ReadTestFile(path), old);
    // Fails for another reason: the folder does not exist and is not created by the save.
    EXPECT_FALSE(photo_.SaveFile(temp_.File("no-such-folder/a.png")));
}

TEST_F(PictureSavingTest, SavingNeverChangesThePixels) {
    Picture packed;
    packed.SetPixels(MarkedPhoto(), kSavingWidth, kSavingHeight, PixelPacking::Packed);
    ASSERT_TRUE(packed.IsPacked());
    // The compressed block as it was before the first save; it must stay the same byte for byte,
    // not just unpack to the same pixels.
    const std::vector<uint8_t> packedBlock = test::PixelBytes(packed);
    for (const char* extension : {"bmp", "png", "pcx", "tga", "jpg"}) {
        // One depth that builds a palette and one that writes the pixels directly. For JPEG both
        // rounds are the same save.
        for (int32_t bits : {8, 24}) {
            const std::string plainPath = temp_.File(std::string("plain.") + extension);
            const std::string packedPath = temp_.File(std::string("packed.") + extension);
            ASSERT_TRUE(photo_.SaveFile(plainPath, OptionsWithBits(bits))) << extension;
            ASSERT_TRUE(packed.SaveFile(packedPath, OptionsWithBits(bits))) << extension;
            EXPECT_EQ(test::PixelBytes(photo_), MarkedPhoto()) << extension;
            EXPECT_EQ(test::PixelBytes(packed), packedBlock) << extension;
            // Whether the pixels are packed must make no difference to the file.
            EXPECT_EQ(test::ReadTestFile(plainPath), test::ReadTestFile(packedPath)) << extension;
        }
    }
}

TEST_F(PictureSavingTest, PngPalettesKeepTheKeptColours) {
    std::vector<uint8_t> rgb = MarkedPhoto();
    // One white and one black pixel, at columns 5 and 6 of the top row, which is otherwise red.
    // Chosen by frequency alone, a small palette would lose them.
    std::fill_n(rgb.begin() + 3 * 5, 3, 255);
    std::fill_n(rgb.begin() + 3 * 6, 3, 0);
    Picture picture;
    picture.SetPixels(rgb, kSavingWidth, kSavingHeight);
    // At 1 bit there are two colours in all, so white and black take up the whole palette.
    for (int32_t bits : {1, 4, 8}) {
        const std::string path = temp_.File("kept.png");
        ASSERT_TRUE(picture.SaveFile(path, OptionsWithBits(bits)));
        Picture loaded;
        ASSERT_TRUE(loaded.LoadFile(path));
        EXPECT_EQ(test::PixelAt(test::PixelBytes(loaded), kSavingWidth, 5, 0), kWhite) << bits;
        EXPECT_EQ(test::PixelAt(test::PixelBytes(loaded), kSavingWidth, 6, 0), kBlack) << bits;
    }
}

TEST_F(PictureSavingTest, MedianSmoothingRemovesSpeckles) {
    // Black with one white pixel: the median filter takes the speckle away before the
    // palette is made, and the smoothed copy is what is saved.
    std::vector<uint8_t> rgb = test::FilledPixels(9, 9, kBlack);
    // The centre of the 9 × 9 picture: (4 × 9 + 4) × 3 = byte 120.
    std::fill_n(rgb.begin() + (4 * 9 + 4) * 3, 3, 255);
    Picture picture;
    picture.SetPixels(rgb, 9, 9);
    const std::string path = temp_.File("smooth.png");
    for (PaletteSmoothing smoothing : {PaletteSmoothing::None, PaletteSmoothing::MedianFirst}) {
        ASSERT_TRUE(picture.SavePngFile(path, 8, Dithering::NearestColor, smoothing));
        Picture loaded;
        ASSERT_TRUE(loaded.LoadFile(path));
        // One white value among black neighbours is never the median, so the speckle turns black.
        // Without smoothing the palette has room for both colours and it stays white.
        EXPECT_EQ(test::PixelAt(test::PixelBytes(loaded), 9, 4, 4),
                  smoothing == PaletteSmoothing::None ? kWhite : kBlack);
    }
    // Smoothing works on a copy; the picture keeps its speckle.
    EXPECT_EQ(test::PixelBytes(picture), rgb);
}

TEST_F(PictureSavingTest, FramesGoToNumberedFiles) {
    struct Case {
        int32_t frames;
        std::vector<std::string> names;
    };
    // The number goes before the extension, starts at 0 and is as wide as the set needs: two
    // digits for 12 frames, one for 9. A single frame is numbered too.
    const std::vector<Case> cases{
        {12,
         {"c00.bmp", "c01.bmp", "c02.bmp", "c03.bmp", "c04.bmp", "c05.bmp", "c06.bmp", "c07.bmp",
          "c08.bmp", "c09.bmp", "c10.bmp", "c11.bmp"}},
        {9,
         {"c0.bmp", "c1.bmp", "c2.bmp", "c3.bmp", "c4.bmp", "c5.bmp", "c6.bmp", "c7.bmp",
          "c8.bmp"}},
        {1, {"c0.bmp"}},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        Picture picture;
        if (c.frames > 1) {
            test::MakeAnimation(picture, 4, 3, c.frames);
        } else {
            picture.SetPixels(test::NoisePixels(4, 3, 1), 4, 3);
        }
        // Starts with text in it to show that the report is added to and not replaced.
        std::string report = "start|";
        std::vector<std::string> written;
        ASSERT_TRUE(
            picture.SaveFramesAsFiles((folder.Path() / "c.bmp").string(), report, &written));
        std::vector<std::string> expectedPaths;
        std::string expectedReport = "start|";
        for (const std::string& name : c.names) {
            expectedPaths.push_back((folder.Path() / name).string());
            expectedReport +=
                "          SUCCESSFULL: Image " + expectedPaths.back() + " is created!|";
        }
        EXPECT_EQ(written, expectedPaths);
        EXPECT_EQ(report, expectedReport);
        Picture last;
        ASSERT_TRUE(last.LoadFile(expectedPaths.back()));
        // The last file must hold the last frame, which catches a file set written from one and
        // the same frame.
        EXPECT_EQ(test::PixelBytes(last), test::FrameBytes(picture, c.frames - 1));
    }
}

TEST_F(PictureSavingTest, FramesToFilesReportsFailuresAndStopsOnRequest) {
    Picture picture;
    test::MakeAnimation(picture, 4, 3, 3);
    std::string report;
    std::vector<std::string> written;
    const std::string badPath = temp_.File("no-folder/c.png");
    // One failing frame does not stop the rest: all three are tried, each adds its own error, and
    // the call still returns false.
    EXPECT_FALSE(picture.SaveFramesAsFiles(badPath, report, &written));
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(report, "          ERROR: Cannot save image " + temp_.File("no-folder/c0.png") +
                          "!|          ERROR: Cannot save image " + temp_.File("no-folder/c1.png") +
                          "!|          ERROR: Cannot save image " + temp_.File("no-folder/c2.png") +
                          "!|");
    std::vector<std::string> texts;
    ScopedProgressHook hook([&](std::string_view text, double) {
        texts.emplace_back(text);
        // Answers true to the first report and false to the second.
        return texts.size() < 2;
    });
    EXPECT_FALSE(picture.SaveFramesAsFiles(temp_.File("s.png"), report));
    // The progress text counts from 1 while the file names count from 0. Each report comes before
    // its frame is written, so stopping at the second leaves s0.png in place and s1.png unwritten.
    EXPECT_EQ(texts, (std::vector<std::string>{"Processing frame 1", "Processing frame 2"}));
    EXPECT_TRUE(std::filesystem::exists(temp_.File("s0.png")));
    EXPECT_FALSE(std::filesystem::exists(temp_.File("s1.png")));
    // A picture without frames has nothing to write and fails.
    EXPECT_FALSE(Picture().SaveFramesAsFiles(temp_.File("e.png"), report));
}

TEST_F(PictureSavingTest, MultiPageTiffHoldsEveryFrame) {
    Picture animation;
    test::MakeAnimation(animation, 5, 4, 3);
    const std::string path = temp_.File("pages.tif");
    ASSERT_TRUE(animation.SaveMultiPageTiff(path));
    Picture loaded;
    ASSERT_TRUE(loaded.LoadFile(path));
    ASSERT_EQ(loaded.GetFrameCount(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(test::FrameBytes(loaded, i), test::FrameBytes(animation, i)) << i;
    }
    // Written over the three-page file: afterwards only one page may be left, and loading it must
    // also clear the three frames held from before.
    ASSERT_TRUE(photo_.SaveMultiPageTiff(path));
    ASSERT_TRUE(loaded.LoadFile(path));
    EXPECT_EQ(loaded.GetFrameCount(), 1);
    EXPECT_EQ(test::PixelBytes(loaded), MarkedPhoto());
    EXPECT_FALSE(Picture().SaveMultiPageTiff(temp_.File("empty.tif")));
}

TEST_F(PictureSavingTest, SaveAndDropFramesDropsOnlyAfterASave) {
    Picture animation;
    test::MakeAnimation(animation, 4, 3, 3);
    // GIF is not a format that can be saved, so this fails, and the frames stay although dropping
    // them was asked for.
    EXPECT_FALSE(animation.SaveFileAndDropFrames(temp_.File("a.gif"), AfterSave::DropFrames));
    EXPECT_EQ(animation.GetFrameCount(), 3);
    ASSERT_TRUE(animation.SaveFileAndDropFrames(temp_.File("a.png"), AfterSave::KeepFrames));
    EXPECT_EQ(animation.GetFrameCount(), 3);
    ASSERT_TRUE(animation.SaveFileAndDropFrames(temp_.File("a.png"), AfterSave::DropFrames));
    // Dropping leaves the picture as a still of one frame, not empty.
    EXPECT_EQ(animation.GetFrameCount(), 1);
}

}  // namespace
}  // namespace tarveny
