/*
 * Checks how the TIFF codec turns pages into frames and frames back into pages. Pages of different
 * sizes share one canvas as wide as the widest page and as high as the highest, and the space a
 * page leaves is black. The encoder takes its frames as one buffer with the pages back to back,
 * and gives no bytes when that buffer or the page count does not fit.
 */
#include "core/codecs/tiff_codec.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

test::TiffPageFixture RgbPage(int width, int height, Rgb color) {
    return {width, height, 3, 8, test::FilledPixels(width, height, color)};
}

test::TiffPageFixture GreyPage16(int width, int height, uint16_t grey) {
    test::TiffPageFixture page{width, height, 1, 16, {}};
    // Each grey sample takes two bytes, and memcpy below stores them in the machine's own byte
    // order.
    page.samples.resize(static_cast<std::size_t>(width) * height * 2);
    for (std::size_t i = 0; i < page.samples.size(); i += 2) {
        std::memcpy(&page.samples[i], &grey, 2);
    }
    return page;
}

// A 4 × 3 red page and a 2 × 5 grey one.
std::vector<uint8_t> MixedPages() {
    // Neither page covers the 4 × 5 canvas: the red one leaves rows 3 and 4 free, the grey one
    // columns 2 and 3.
    return test::MakeTestTiff({RgbPage(4, 3, Rgb{255, 0, 0}), GreyPage16(2, 5, 0x8000)});
}

TEST(TiffCodecTest, ReadInfoTakesTheLargestPageSides) {
    const std::optional<ImageInfo> info = TiffCodec::ReadInfo(MixedPages());
    ASSERT_TRUE(info);
    // The width comes from the first page and the height from the second, so no single page has
    // this size.
    EXPECT_EQ(info->width, 4);
    EXPECT_EQ(info->height, 5);
    EXPECT_EQ(info->frameCount, 2);
}

TEST(TiffCodecTest, PagesOfMixedSizesSitTopLeftOnABlackCanvas) {
    const std::optional<DecodedImage> image = TiffCodec::Decode(MixedPages(), FrameSelection::All);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frames.size(), 2u);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 5);
    EXPECT_EQ(image->delays, (std::vector<int32_t>{20, 20}));
    EXPECT_EQ(image->loopCount, 0);
    // The bottom right pixel of the red page; the next check looks at the first row beneath it.
    EXPECT_EQ(test::PixelAt(image->frames[0], 4, 3, 2), (Rgb{255, 0, 0}));
    EXPECT_EQ(test::PixelAt(image->frames[0], 4, 0, 3), (Rgb{0, 0, 0}));
    // 16-bit grey keeps its high byte.
    EXPECT_EQ(test::PixelAt(image->frames[1], 4, 1, 4), (Rgb{128, 128, 128}));
    // Column 2 is the first one to the right of the grey page.
    EXPECT_EQ(test::PixelAt(image->frames[1], 4, 2, 0), (Rgb{0, 0, 0}));
}

TEST(TiffCodecTest, FirstOnlyDecodesOnePageOnTheSameCanvas) {
    const std::optional<DecodedImage> image =
        TiffCodec::Decode(MixedPages(), FrameSelection::FirstOnly);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames.size(), 1u);
    // The decoded page is only 3 high, so the canvas still takes the second page into account.
    EXPECT_EQ(image->height, 5);
}

TEST(TiffCodecTest, EncodedPagesRoundTripExactly) {
    const std::vector<uint8_t> first = test::DrawPhotoLikePicture(9, 4, 1);
    const std::vector<uint8_t> second = test::DrawPhotoLikePicture(9, 4, 2);
    std::vector<uint8_t> frames = first;
    // Each page is 9 × 4 × 3 = 108 bytes, and the second starts right after the first.
    frames.insert(frames.end(), second.begin(), second.end());
    const std::optional<DecodedImage> image =
        TiffCodec::Decode(TiffCodec::EncodePages(frames, 9, 4, 2), FrameSelection::All);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->frames.size(), 2u);
    EXPECT_EQ(image->frames[0], first);
    EXPECT_EQ(image->frames[1], second);
}

TEST(TiffCodecTest, EncodeRefusesFramesShorterThanThePages) {
    // Two pages of 2 × 2 pixels need 24 bytes, and 12 hold just one.
    EXPECT_TRUE(TiffCodec::EncodePages(std::vector<uint8_t>(12), 2, 2, 2).empty());
    EXPECT_TRUE(TiffCodec::EncodePages(std::vector<uint8_t>(12), 2, 2, 0).empty());
}

TEST(TiffCodecTest, DamagedFilesFail) {
    // The page has 30 × 20 × 3 = 1800 bytes of pixels, so a cut at 100 bytes ends inside the
    // strip.
    const std::vector<uint8_t> tiff = test::MakeTestTiff({RgbPage(30, 20, Rgb{1, 2, 3})});
    // The strip of an uncompressed file written by libtiff follows the 8-byte header.
    const std::vector<uint8_t> cutStrip(tiff.begin(), tiff.begin() + 100);
    // The header only points to the first page directory, which these 8 bytes do not include.
    const std::vector<uint8_t> headerOnly(tiff.begin(), tiff.begin() + 8);
    for (const std::vector<uint8_t>& bytes : {cutStrip, headerOnly, std::vector<uint8_t>()}) {
        EXPECT_FALSE(TiffCodec::Decode(bytes, FrameSelection::All)) << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace tarveny
