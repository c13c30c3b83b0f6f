/*
 * Builds small GIF files from fixtures, decodes them and checks single pixels of the composed
 * frames. Most tests start from one 4 × 4 animation of three frames and change a single property,
 * so a wrong pixel points at that property. Decoded frames are whole screens, not the rectangles
 * stored in the file, which is why pixels outside a frame's rectangle are probed too. The last
 * test feeds in damaged bytes and shows where reading the info is more lenient than decoding.
 */
#include "core/codecs/gif_codec.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

using namespace test::rgb;
// The order gives the indices their meaning in the fixtures: 0 is black, 1 red, 2 green and 3
// blue.
const std::vector<Rgb> kColors{kBlack, kRed, kGreen, kBlue};

// Fills the whole rectangle with one index and leaves the other fields, such as disposal and
// delay, at the fixture's defaults. Tests that replace the indices must keep width × height of
// them.
test::GifFrameFixture Frame(int left, int top, int width, int height, uint8_t index) {
    test::GifFrameFixture frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices.assign(static_cast<std::size_t>(width * height), index);
    return frame;
}

// A 4 × 4 screen: a red frame, then a green 2 × 2 square at (1, 1) with the given disposal,
// then a blue pixel at (0, 0).
test::GifFixture DisposalFixture(int disposal) {
    test::GifFixture gif;
    gif.width = 4;
    gif.height = 4;
    gif.globalColors = kColors;
    gif.frames.push_back(Frame(0, 0, 4, 4, 1));
    gif.frames.push_back(Frame(1, 1, 2, 2, 2));
    // The disposal belongs to the green frame but shows only in the frame after it, so the blue
    // pixel is needed as a third frame. It must be set before that frame is added, while back() is
    // still the green one.
    gif.frames.back().disposal = disposal;
    gif.frames.push_back(Frame(0, 0, 1, 1, 3));
    return gif;
}

TEST(GifCodecTest, ReadInfoCountsImagesWithoutDecoding) {
    const std::optional<ImageInfo> info = GifCodec::ReadInfo(test::MakeTestGif(DisposalFixture(0)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 4);
    EXPECT_EQ(info->height, 4);
    EXPECT_EQ(info->frameCount, 3);
}

TEST(GifCodecTest, FramesAreComposedWithTheDisposalOfTheFrameBefore) {
    struct Case {
        int disposal;
        Rgb squareInLastFrame;
    };
    // After the green square, keeping leaves it green, clearing to the background gives index 0,
    // black, and restoring brings back the red of the first frame.
    for (const Case& c : {Case{DISPOSE_DO_NOT, kGreen}, Case{DISPOSE_BACKGROUND, kBlack},
                          Case{DISPOSE_PREVIOUS, kRed}}) {
        const std::optional<DecodedImage> image =
            GifCodec::Decode(test::MakeTestGif(DisposalFixture(c.disposal)), FrameSelection::All);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->frames.size(), 3u);
        // The square covers (1, 1) to (2, 2), so (2, 2) tells the disposals apart. The pixel (3,
        // 3) is outside it and must stay red, which shows that disposal touches only the frame's
        // own rectangle.
        EXPECT_EQ(test::PixelAt(image->frames[1], 4, 2, 2), kGreen) << c.disposal;
        EXPECT_EQ(test::PixelAt(image->frames[1], 4, 0, 0), kRed) << c.disposal;
        EXPECT_EQ(test::PixelAt(image->frames[2], 4, 0, 0), kBlue) << c.disposal;
        EXPECT_EQ(test::PixelAt(image->frames[2], 4, 2, 2), c.squareInLastFrame) << c.disposal;
        EXPECT_EQ(test::PixelAt(image->frames[2], 4, 3, 3), kRed) << c.disposal;
    }
}

TEST(GifCodecTest, TransparentPixelsLeaveTheScreenAlone) {
    test::GifFixture gif = DisposalFixture(0);
    // Row by row this makes (1, 1) and (2, 2) green and the other two transparent. Index 0 would
    // be black if it were drawn, so red at (2, 1) proves that the screen below was kept.
    gif.frames[1].indices = {2, 0, 0, 2};
    gif.frames[1].transparentIndex = 0;
    const std::optional<DecodedImage> image =
        GifCodec::Decode(test::MakeTestGif(gif), FrameSelection::All);
    ASSERT_TRUE(image);
    EXPECT_EQ(test::PixelAt(image->frames[1], 4, 1, 1), kGreen);
    EXPECT_EQ(test::PixelAt(image->frames[1], 4, 2, 1), kRed);
    EXPECT_EQ(test::PixelAt(image->frames[1], 4, 2, 2), kGreen);
}

TEST(GifCodecTest, DelaysLoopCountAndLocalColoursComeWithTheFrames) {
    test::GifFixture gif = DisposalFixture(0);
    gif.loopCount = 3;
    gif.frames[0].delay = 10;
    gif.frames[1].delay = 250;
    // The local table gives index 0 a green that the global table has as black, so the last check
    // fails if the global table is used.
    gif.frames[2].localColors = {kGreen, kBlack};
    gif.frames[2].indices = {0};
    const std::optional<DecodedImage> image =
        GifCodec::Decode(test::MakeTestGif(gif), FrameSelection::All);
    ASSERT_TRUE(image);
    // The third frame sets no delay and still has an entry, 0, so delays and frames keep the same
    // positions.
    EXPECT_EQ(image->delays, (std::vector<int32_t>{10, 250, 0}));
    EXPECT_EQ(image->loopCount, 3);
    EXPECT_EQ(test::PixelAt(image->frames[2], 4, 0, 0), kGreen);
}

TEST(GifCodecTest, InterlacedRowsComeOutInPlace) {
    test::GifFixture gif;
    gif.width = 1;
    gif.height = 9;
    gif.globalColors = kColors;
    test::GifFrameFixture frame = Frame(0, 0, 1, 9, 0);
    // The indices are in display order, while GIF interlacing stores the rows as 0, 8, 4, 2, 6, 1,
    // 3, 5, 7. Left unsorted, row 2 would show row 4's black instead of its own green. Nine rows
    // give every pass at least one row and the first pass two.
    frame.indices = {0, 1, 2, 3, 0, 1, 2, 3, 1};
    frame.interlaced = true;
    gif.frames.push_back(frame);
    const std::optional<DecodedImage> image =
        GifCodec::Decode(test::MakeTestGif(gif), FrameSelection::All);
    ASSERT_TRUE(image);
    for (int y = 0; y < 9; ++y) {
        EXPECT_EQ(test::PixelAt(image->frames[0], 1, 0, y), kColors[frame.indices[y]]) << y;
    }
}

TEST(GifCodecTest, FirstOnlyStopsAfterTheFirstFrame) {
    const std::optional<DecodedImage> image =
        GifCodec::Decode(test::MakeTestGif(DisposalFixture(0)), FrameSelection::FirstOnly);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames.size(), 1u);
    EXPECT_EQ(image->delays.size(), 1u);
}

TEST(GifCodecTest, FramesOutsideTheScreenAreClipped) {
    test::GifFixture gif = DisposalFixture(0);
    // Only the corner pixel (3, 3) of this 5 × 5 frame is on the 4 × 4 screen. Its neighbour (2,
    // 3) must stay red.
    gif.frames[1] = Frame(3, 3, 5, 5, 2);
    const std::optional<DecodedImage> image =
        GifCodec::Decode(test::MakeTestGif(gif), FrameSelection::All);
    ASSERT_TRUE(image);
    EXPECT_EQ(test::PixelAt(image->frames[1], 4, 3, 3), kGreen);
    EXPECT_EQ(test::PixelAt(image->frames[1], 4, 2, 3), kRed);
}

TEST(GifCodecTest, TheScreenStartsInTheBackgroundColour) {
    test::GifFixture gif = DisposalFixture(0);
    gif.backgroundIndex = 3;
    // Without the red frame nothing covers (0, 0), so the background shows there, here index 3,
    // blue.
    gif.frames.erase(gif.frames.begin());
    const std::optional<DecodedImage> image =
        GifCodec::Decode(test::MakeTestGif(gif), FrameSelection::All);
    ASSERT_TRUE(image);
    EXPECT_EQ(test::PixelAt(image->frames[0], 4, 0, 0), kBlue);
    EXPECT_EQ(test::PixelAt(image->frames[0], 4, 1, 1), kGreen);
}

// A 1 × 1 file with neither a global nor a local colour table, made by hand: giflib's
// writer refuses to make one.
std::vector<uint8_t> GifWithoutColors() {
    return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0,
            // image descriptor, then LZW codes clear, 0, end in 3 bits
            0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
}

TEST(GifCodecTest, DamagedFilesFail) {
    const std::vector<uint8_t> gif = test::MakeTestGif(DisposalFixture(0));
    // The cut falls in the last frame and leaves the first two whole. Decoding still has to fail
    // instead of returning the frames before the damage.
    const std::vector<uint8_t> cut(gif.begin(), gif.begin() + gif.size() - 8);
    const std::vector<uint8_t> headerOnly(gif.begin(), gif.begin() + 13);
    for (const std::vector<uint8_t>& bytes :
         {cut, headerOnly, GifWithoutColors(), std::vector<uint8_t>()}) {
        EXPECT_FALSE(GifCodec::Decode(bytes, FrameSelection::All)) << bytes.size() << " bytes";
    }
    // Reading the info fails on the cut file too, so it has to get through to the end. Missing
    // colours do not stop it, as it reports only sizes and counts.
    EXPECT_FALSE(GifCodec::ReadInfo(cut));
    EXPECT_TRUE(GifCodec::ReadInfo(GifWithoutColors()));
}

}  // namespace
}  // namespace tarveny
