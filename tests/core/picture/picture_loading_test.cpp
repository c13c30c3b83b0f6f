/*
 * Builds small pictures of each supported format in memory, writes them to a temporary folder or
 * hands over their bytes, and checks what the picture holds after loading: size, pixels, frames,
 * delays, loop count and error text. The helpers return whole files as byte vectors, the fixture's
 * Write turns one into a path, and the tests pass that path to the loaders. The name matters as
 * much as the bytes, because LoadFile goes by the extension. Failure tests often fill the picture
 * first, so that an emptied picture can be told from one that was never filled.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "core/codecs/jpeg_codec.h"
#include "core/codecs/pcx_codec.h"
#include "core/codecs/png_codec.h"
#include "core/codecs/tga_codec.h"
#include "core/picture/picture.h"
#include "core/picture/picture_memory_limit.h"
#include "core/progress_hooks.h"
#include "tests/core/codecs/pixel_checks.h"
#include "tests/core/picture/picture_test_support.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

constexpr int kLoadingWidth = 20;
constexpr int kLoadingHeight = 12;
using namespace test::rgb;

std::vector<uint8_t> Photo() {
    return test::DrawPhotoLikePicture(kLoadingWidth, kLoadingHeight);
}

// Puts the BMP together by hand, so the expected file does not depend on the program's own bitmap
// writer. Rows go in from top to bottom, in the order of the rgb input.
std::vector<uint8_t> BmpFileOf(const std::vector<uint8_t>& rgb, int width, int height) {
    test::RecordBytes bytes;
    // The pixels start at byte 54: 14 bytes of file header plus the 40 bytes of info header that
    // follow.
    bytes.U16(0x4D42).U32(0).U32(0).U32(54);  // "BM"
    // A negative height marks the rows as stored top-down. With a positive one the same bytes
    // would mean an upside-down picture.
    bytes.U32(40).I32(width).I32(-height).U16(1).U16(24).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb color = test::PixelAt(rgb, width, x, y);
            // BMP keeps each 24-bit pixel as blue, green, red, the reverse of the input.
            bytes.U8(color.blue).U8(color.green).U8(color.red);
        }
        // Rows must fill whole groups of four bytes. A width of 1 gives 3 bytes, so one zero
        // follows; a width of 20 gives 60 and needs none.
        for (int pad = width * 3; pad % 4 != 0; ++pad) {
            bytes.U8(0);
        }
    }
    return bytes.Bytes();
}

// One GIF frame of a single colour index.
test::GifFrameFixture GifFrame(int left, int top, int width, int height, uint8_t index,
                               int delay = 0) {
    test::GifFrameFixture frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    // One index for each pixel of the frame, not of the screen: a 2 × 2 frame takes 4 entries,
    // whatever the GIF's size.
    frame.indices.assign(static_cast<std::size_t>(width * height), index);
    frame.delay = delay;
    return frame;
}

// A GIF of the given screen with frameCount 1 × 1 frames: cheap to make at any size.
std::vector<uint8_t> GifOfScreen(int width, int height, int frameCount) {
    test::GifFixture gif;
    gif.width = width;
    gif.height = height;
    // The frames below draw with index 1, so their single pixel is red.
    gif.globalColors = {kBlack, kRed};
    for (int i = 0; i < frameCount; ++i) {
        gif.frames.push_back(GifFrame(0, 0, 1, 1, 1, 10));
    }
    return test::MakeTestGif(gif);
}

// A 4 × 3 animation: red screen, then a green square at (1, 1), then a blue pixel.
std::vector<uint8_t> AnimatedGif() {
    test::GifFixture gif;
    gif.width = 4;
    gif.height = 3;
    gif.globalColors = {kBlack, kRed, kGreen, kBlue};
    gif.loopCount = 2;
    // The frames cover different areas on purpose: the later two are smaller than the screen, so
    // they show the right picture only when drawn over what came before. The three delays differ
    // so that a mix-up of frames shows.
    gif.frames = {GifFrame(0, 0, 4, 3, 1, 10), GifFrame(1, 1, 2, 2, 2, 20),
                  GifFrame(0, 0, 1, 1, 3, 30)};
    return test::MakeTestGif(gif);
}

// Neither page holds the other: the first is wider, the second taller. A canvas for both has to be
// 4 × 5, which is the size of neither page.
std::vector<uint8_t> MixedTiff() {
    return test::MakeTestTiff({{4, 2, 3, 8, test::FilledPixels(4, 2, kRed)},
                               {2, 5, 3, 8, test::FilledPixels(2, 5, kBlue)}});
}

// Gives the loading tests a temporary folder and the two steps they share: putting bytes on disk
// and checking that a picture is empty.
class PictureLoadingTest : public test::TempFolderTest {
  protected:
    // The extension in the name decides which loader LoadFile takes, so a test can pair bytes with
    // a name that does not fit them.
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = temp_.File(name);
        test::WriteTestFile(path, bytes);
        return path;
    }

    // An empty picture has no pixels and also reports zero for both sides and for the frame count.
    // Checks that go on after a failure show which of these was left behind.
    static void ExpectEmpty(const Picture& picture) {
        EXPECT_FALSE(picture.HasPixels());
        EXPECT_EQ(picture.GetWidth(), 0);
        EXPECT_EQ(picture.GetHeight(), 0);
        EXPECT_EQ(picture.GetFrameCount(), 0);
    }
};

// One sample file with the name it is written under, used both whole and damaged.
struct FormatFile {
    std::string name;
    std::vector<uint8_t> bytes;
    // Lossless files give the picture back exactly.
    bool exact;
};

// Every entry is 20 × 12, so one set of size checks serves all formats. The mixed case of JPG and
// Bmp shows that the extension is matched without regard to case. JPEG is not exact because it is
// lossy, the GIF because it holds one red pixel instead of the photo.
std::vector<FormatFile> FilesOfEveryFormat() {
    const std::vector<uint8_t> rgb = Photo();
    return {
        {"photo.JPG", JpegCodec::Encode(rgb, kLoadingWidth, kLoadingHeight, 95), false},
        {"photo.jpeg", JpegCodec::Encode(rgb, kLoadingWidth, kLoadingHeight, 95), false},
        {"photo.png", PngCodec::EncodeRgb(rgb, kLoadingWidth, kLoadingHeight), true},
        {"photo.Bmp", BmpFileOf(rgb, kLoadingWidth, kLoadingHeight), true},
        {"photo.pcx", PcxCodec::EncodeRgb(rgb, kLoadingWidth, kLoadingHeight), true},
        {"photo.tga", TgaCodec::EncodeRgb(rgb, kLoadingWidth, kLoadingHeight), true},
        {"photo.tif", test::MakeTestTiff({{kLoadingWidth, kLoadingHeight, 3, 8, rgb}}), true},
        {"photo.gif", GifOfScreen(kLoadingWidth, kLoadingHeight, 1), false},
    };
}

TEST_F(PictureLoadingTest, LoadFileChoosesTheLoaderByTheExtension) {
    for (const FormatFile& file : FilesOfEveryFormat()) {
        Picture picture;
        LoadedFileInfo info;
        // Cleared first, so that the flag seen after the load was set by the load itself.
        picture.SetChanged(false);
        ASSERT_TRUE(picture.LoadFile(Write(file.name, file.bytes), {}, &info)) << file.name;
        EXPECT_TRUE(picture.IsChanged());
        EXPECT_EQ(picture.GetWidth(), kLoadingWidth) << file.name;
        EXPECT_EQ(picture.GetHeight(), kLoadingHeight) << file.name;
        EXPECT_EQ(info.width, kLoadingWidth) << file.name;
        // This includes the GIF: a single frame does not make a file animated.
        EXPECT_FALSE(info.animated) << file.name;
        if (file.exact) {
            EXPECT_EQ(test::PixelBytes(picture), Photo()) << file.name;
        }
    }
}

// The bytes are a valid JPEG, so the refusal comes from the extension alone; LoadFile does not
// fall back on looking at the content. A file that does not exist ends the same way.
TEST_F(PictureLoadingTest, AnUnknownExtensionLeavesAnEmptyPicture) {
    Picture picture;
    picture.CreateBlank(3, 3);
    const std::vector<uint8_t> jpeg = JpegCodec::Encode(Photo(), kLoadingWidth, kLoadingHeight, 90);
    EXPECT_FALSE(picture.LoadFile(Write("photo.xyz", jpeg)));
    ExpectEmpty(picture);
    EXPECT_FALSE(picture.IsChanged());
    EXPECT_FALSE(picture.LoadFile(temp_.File("missing.png")));
    ExpectEmpty(picture);
}

TEST_F(PictureLoadingTest, DamagedOrCutOffFilesOfEveryFormatLeaveAnEmptyPicture) {
    for (const FormatFile& file : FilesOfEveryFormat()) {
        // Keeping the first half leaves the start of the file intact, so a loader can get past the
        // signature and must notice the missing data later.
        const std::vector<uint8_t> cut(file.bytes.begin(),
                                       file.bytes.begin() + file.bytes.size() / 2);
        Picture picture;
        picture.CreateBlank(3, 3);
        EXPECT_FALSE(picture.LoadFile(Write("cut-" + file.name, cut))) << file.name;
        ExpectEmpty(picture);
        // Filled again because the failed load just before has emptied the picture; without this
        // the next check would prove nothing.
        picture.CreateBlank(3, 3);
        EXPECT_FALSE(picture.LoadFile(Write("noise-" + file.name, std::vector<uint8_t>(500, 0x5C))))
            << file.name;
        ExpectEmpty(picture);
    }
}

TEST_F(PictureLoadingTest, GeneralLoadersFitIntoTheBoxAtTheNearestPixel) {
    const std::string path =
        Write("wide.png", PngCodec::EncodeRgb(test::DrawPhotoLikePicture(100, 50), 100, 50));
    struct Case {
        Enlarge enlarge;
        FitBox box;
        int width, height;
    };
    // The 100 × 50 file doubles to 200 × 100 when it may grow and stays as it is when it may not.
    // In a 25 × 25 box the scale is 1/4, and the height of 12.5 becomes 12. An empty box means no
    // fitting at all.
    for (const Case& c :
         {Case{Enlarge::Yes, {200, 200}, 200, 100}, Case{Enlarge::No, {200, 200}, 100, 50},
          Case{Enlarge::No, {25, 25}, 25, 12}, Case{Enlarge::No, {}, 100, 50}}) {
        Picture picture;
        LoadedFileInfo info;
        ASSERT_TRUE(picture.LoadFile(path, {.box = c.box, .enlarge = c.enlarge}, &info));
        EXPECT_EQ(picture.GetWidth(), c.width);
        EXPECT_EQ(picture.GetHeight(), c.height);
        EXPECT_EQ(picture.GetFrameCount(), 1);
        // The info reports the file's own size, even where the picture was scaled.
        EXPECT_EQ(info.width, 100);
        EXPECT_EQ(info.height, 50);
    }
}

TEST_F(PictureLoadingTest, GifFramesComeWithDelaysLoopCountAndComposition) {
    Picture picture;
    LoadedFileInfo info;
    ASSERT_TRUE(picture.LoadFile(Write("anim.gif", AnimatedGif()), {}, &info));
    EXPECT_TRUE(info.animated);
    ASSERT_EQ(picture.GetFrameCount(), 3);
    EXPECT_EQ(picture.GetCurrentFrame(), 0);
    EXPECT_EQ(picture.GetFormat().loopCount, 2);
    for (int32_t i = 0; i < 3; ++i) {
        // Matches the delays 10, 20 and 30 given in AnimatedGif.
        EXPECT_EQ(picture.GetFrameInfo(i)->delay, 10 * (i + 1));
    }
    // With frame 0 current, the picture's own pixels are those of the first frame.
    EXPECT_EQ(test::PixelBytes(picture), test::FrameBytes(picture, 0));
    // The green square covers (1, 1) to (2, 2). The corner outside it must still show the red of
    // the frame before.
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 1), 4, 2, 2), kGreen);
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 1), 4, 0, 0), kRed);
    // The last frame brings only one blue pixel; the green at (1, 1) has to be carried over from
    // the second frame.
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 2), 4, 0, 0), kBlue);
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 2), 4, 1, 1), kGreen);
}

TEST_F(PictureLoadingTest, WithoutAllFramesAGifIsStill) {
    Picture picture;
    LoadedFileInfo info;
    ASSERT_TRUE(picture.LoadGifFile(Write("anim.gif", AnimatedGif()),
                                    {.frames = FrameSelection::FirstOnly}, &info));
    // The info still describes the file, which has several frames, although only one was loaded.
    EXPECT_TRUE(info.animated);
    EXPECT_EQ(picture.GetFrameCount(), 1);
    EXPECT_EQ(picture.GetFramesBuffer(), nullptr);
    // Red at (1, 1) proves that this is the first frame, before the green square is drawn.
    EXPECT_EQ(test::PixelAt(test::PixelBytes(picture), 4, 1, 1), kRed);
}

TEST_F(PictureLoadingTest, FramesOverTheMemoryLimitFailWithTheMessage) {
    // 10 frames of 2000 × 2000 need 120 million bytes at the file's own size, whatever the
    // box.
    const std::string big = Write("big.gif", GifOfScreen(2000, 2000, 10));
    for (FitBox box : {FitBox{}, FitBox{100, 100}}) {
        Picture picture;
        EXPECT_FALSE(picture.LoadFile(big, {.box = box}));
        // The two layouts tell the refusals apart: several lines when the file's own size is too
        // big, one line further down when only the enlarged size is.
        EXPECT_EQ(picture.GetErrorText(), TooBigForEditingMessage(120, MessageLayout::Lines));
        ExpectEmpty(picture);
    }
    // 10 frames of 1000 × 1000 (30) load, but enlarged into 3000 × 3000 they would need 270.
    const std::string medium = Write("medium.gif", GifOfScreen(1000, 1000, 10));
    Picture picture;
    EXPECT_FALSE(picture.LoadFile(medium, {.box = {3000, 3000}, .enlarge = Enlarge::Yes}));
    EXPECT_EQ(picture.GetErrorText(), TooBigForEditingMessage(270, MessageLayout::OneLine));
    // Without enlarging, the larger box changes nothing, so the frames stay at 30 million bytes
    // and load.
    ASSERT_TRUE(picture.LoadFile(medium, {.box = {3000, 3000}}));
    EXPECT_EQ(picture.GetFrameCount(), 10);
    // A successful load clears the message that the failed one left in the same picture.
    EXPECT_EQ(picture.GetErrorText(), "");
    // Without all frames there is no frames block, and no limit but the pixel limit.
    ASSERT_TRUE(picture.LoadFile(big, {.frames = FrameSelection::FirstOnly}));
    EXPECT_EQ(picture.GetFrameCount(), 1);
}

TEST_F(PictureLoadingTest, GifLoadingReportsEachFrameAndRow) {
    const std::string path = Write("anim.gif", AnimatedGif());
    std::vector<double> fractions;
    Picture picture;
    // The text set on the picture is the one each report hands to the hook.
    picture.SetProgressText("Loading");
    {
        ScopedProgressHook hook([&](std::string_view text, double fraction) {
            EXPECT_EQ(text, "Loading");
            fractions.push_back(fraction);
            return true;
        });
        ASSERT_TRUE(picture.LoadFile(path));
    }
    // Each frame: one report before it and one before each of its 3 rows.
    const std::vector<double> expected{0,       0,       0,       0,       1.0 / 3, 1.0 / 3,
                                       1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 2.0 / 3, 2.0 / 3};
    // The fraction is the frame's index over the frame count and does not move within a frame: 3
    // frames with 1 + 3 reports each make 12 values.
    EXPECT_EQ(fractions, expected);
}

TEST_F(PictureLoadingTest, AProgressReportAnsweringFalseFailsTheLoad) {
    const std::string path = Write("anim.gif", AnimatedGif());
    int reports = 0;
    // Answers true five times and false the sixth. With four reports for each frame, the sixth
    // comes before the first row of the second frame, when one frame is already done.
    ScopedProgressHook hook([&](std::string_view, double) { return ++reports < 6; });
    Picture picture;
    picture.CreateBlank(2, 2);
    EXPECT_FALSE(picture.LoadFile(path));
    // No report follows the refusal, and the frame already decoded is not kept either.
    EXPECT_EQ(reports, 6);
    ExpectEmpty(picture);
}

TEST_F(PictureLoadingTest, TiffPagesOfMixedSizesShareTheLargestCanvas) {
    Picture picture;
    LoadedFileInfo info;
    ASSERT_TRUE(picture.LoadFile(Write("pages.tiff", MixedTiff()), {}, &info));
    EXPECT_TRUE(info.animated);
    ASSERT_EQ(picture.GetFrameCount(), 2);
    // The width comes from the first page and the height from the second.
    EXPECT_EQ(picture.GetWidth(), 4);
    EXPECT_EQ(picture.GetHeight(), 5);
    // MixedTiff gives its pages no delay, so 20 is what the loader fills in.
    EXPECT_EQ(picture.GetFrameInfo(1)->delay, 20);
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 0), 4, 3, 1), kRed);
    // The first page ends after row 1, and the canvas below it is black.
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 0), 4, 3, 2), kBlack);
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 1), 4, 1, 4), kBlue);
    // This spot is red in the first page. Black here shows that each page starts on a fresh canvas
    // and is not drawn over the one before, as GIF frames are.
    EXPECT_EQ(test::PixelAt(test::FrameBytes(picture, 1), 4, 2, 0), kBlack);
}

TEST_F(PictureLoadingTest, MemoryLoadersKeepTheNaturalSize) {
    const std::vector<uint8_t> rgb = Photo();
    Picture picture;
    ASSERT_TRUE(
        picture.LoadJpegFromMemory(JpegCodec::Encode(rgb, kLoadingWidth, kLoadingHeight, 95)));
    EXPECT_EQ(picture.GetWidth(), kLoadingWidth);
    EXPECT_EQ(picture.GetFrameCount(), 1);
    // JPEG changes the pixels slightly, so only the mean difference is bounded; the BMP below must
    // match exactly.
    EXPECT_LT(test::MeanAbsoluteDifference(test::PixelBytes(picture), rgb), 4.0);
    ASSERT_TRUE(picture.LoadBmpFromMemory(BmpFileOf(rgb, kLoadingWidth, kLoadingHeight)));
    EXPECT_EQ(test::PixelBytes(picture), rgb);
    // These loaders are bound to one format: BMP bytes given to the JPEG loader fail and also
    // clear the picture loaded just before.
    EXPECT_FALSE(picture.LoadJpegFromMemory(BmpFileOf(rgb, kLoadingWidth, kLoadingHeight)));
    ExpectEmpty(picture);
    EXPECT_FALSE(picture.LoadBmpFromMemory({}));
}

TEST_F(PictureLoadingTest, RawBmpLoadingKeepsTheFilesOrder) {
    // 1 × 2: red on top of blue.
    const std::vector<uint8_t> rgb{255, 0, 0, 0, 0, 255};
    Picture picture;
    // The file is stored top-down, so keeping its order puts the red row first. The result has 6
    // bytes, without the padding byte that ends each row in the file.
    ASSERT_TRUE(picture.LoadBmpFromMemoryRaw(BmpFileOf(rgb, 1, 2)));
    EXPECT_EQ(test::PixelBytes(picture), (std::vector<uint8_t>{255, 0, 0, 0, 0, 255}));
}

TEST_F(PictureLoadingTest, CountsFramesAndDelaysOfFiles) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        int32_t count;
        std::vector<int32_t> delays;
    };
    // A still picture counts as one frame with delay 0, and TIFF pages count 20 each. Bytes that
    // are no GIF give a count of 0 and no delays.
    const std::vector<Case> cases{
        {"anim.gif", AnimatedGif(), 3, {10, 20, 30}},
        {"pages.tif", MixedTiff(), 2, {20, 20}},
        {"photo.png", PngCodec::EncodeRgb(Photo(), kLoadingWidth, kLoadingHeight), 1, {0}},
        {"noise.gif", std::vector<uint8_t>(64, 1), 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> delays;
        EXPECT_EQ(Picture::CountFramesWithDelays(Write(c.name, c.bytes), &delays), c.count)
            << c.name;
        EXPECT_EQ(delays, c.delays) << c.name;
    }
    // The list of delays may be left out.
    EXPECT_EQ(Picture::CountFramesWithDelays(temp_.File("missing.gif")), 0);
}

TEST_F(PictureLoadingTest, FitDecodedImageRefusesInconsistentImages) {
    DecodedImage image;
    image.width = 2;
    image.height = 1;
    // Each frame needs width × height × 3 bytes, here 2 × 1 × 3 = 6, and there must be one delay
    // for each frame.
    image.frames = {std::vector<uint8_t>(6, 1), std::vector<uint8_t>(6, 2)};
    image.delays = {5, 6};
    image.loopCount = 4;
    Picture picture;
    ASSERT_TRUE(picture.FitDecodedImage(image, {4, 4}, Enlarge::Yes));
    EXPECT_EQ(picture.GetWidth(), 4);
    EXPECT_EQ(picture.GetHeight(), 2);
    EXPECT_EQ(picture.GetFrameCount(), 2);
    EXPECT_EQ(picture.GetFrameInfo(1)->delay, 6);
    EXPECT_EQ(picture.GetFormat().loopCount, 4);
    // Doubled to 4 × 2, a frame takes 24 bytes. As the source is one flat value, scaling must not
    // change any of them.
    EXPECT_EQ(test::FrameBytes(picture, 1), std::vector<uint8_t>(24, 2));
    // Each copy breaks a single rule: a frame of 5 bytes instead of 6, two frames with one delay,
    // and no frames at all.
    DecodedImage shortFrame = image;
    shortFrame.frames[1].pop_back();
    DecodedImage missingDelay = image;
    missingDelay.delays.pop_back();
    DecodedImage noFrames = image;
    noFrames.frames.clear();
    noFrames.delays.clear();
    for (const DecodedImage& bad : {shortFrame, missingDelay, noFrames}) {
        EXPECT_FALSE(picture.FitDecodedImage(bad));
        ExpectEmpty(picture);
    }
    // The image itself is sound, but fitted into this box it would be 100,000 × 50,000 with two
    // frames, which is refused.
    EXPECT_FALSE(picture.FitDecodedImage(image, {100'000, 100'000}, Enlarge::Yes));
}

}  // namespace
}  // namespace tarveny
