/*
 * Checks the bodies of the SWF bitmap tags by taking them apart again. JPEG tags are compared with
 * the JPEG bytes they were given or decoded back to pixels, while lossless tags have their header
 * fields read and their zlib data inflated and compared with hand-computed pixels. The readers
 * depend on field order: the id comes first, then the format and size or the JPEG length, and the
 * compressed data runs to the end of the body. Refused input must throw std::invalid_argument.
 */
#include "authoring/swf/swf_bitmap_tags.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "core/codecs/jpeg_codec.h"
#include "core/picture/picture.h"
#include "core/swf/swf_bit_reader.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

// The two extra bytes are the little-endian character id, 7 then 0; the JPEG follows unchanged.
TEST(SwfBitmapTagsTest, Jpeg2HoldsTheIdAndThePlainJpegWithTheLongHeader) {
    const Bytes jpeg = test::MakeTestJpeg(16, 8);
    const SwfTag tag = DefineBitsJpeg2(7, jpeg);
    EXPECT_EQ(tag.code, SwfTagCode::DefineBitsJpeg2);
    EXPECT_EQ(tag.form, SwfTagHeaderForm::Long);
    ASSERT_EQ(tag.body.size(), jpeg.size() + 2);
    EXPECT_EQ(tag.body[0], 7);
    EXPECT_EQ(tag.body[1], 0);
    EXPECT_TRUE(std::equal(jpeg.begin(), jpeg.end(), tag.body.begin() + 2));
}

TEST(SwfBitmapTagsTest, Jpeg2RefusesBytesWithoutAJfifStart) {
    // Only FF D8 FF E0 counts as a start. The fourth row has exactly that sequence after two other
    // bytes and is still refused, so the start must be at byte 0.
    const std::vector<Bytes> refused{
        {},
        {0xFF, 0xD8, 0xFF},
        {0xFF, 0xD8, 0xFF, 0xE1, 0x00},       // Exif start
        {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xE0},  // the old table prefix
        {0x89, 'P', 'N', 'G'},
    };
    for (const Bytes& bytes : refused) {
        // The rows have the distinct lengths 0, 3, 5, 6 and 4, so the printed size tells which one
        // failed.
        EXPECT_THROW(DefineBitsJpeg2(1, bytes), std::invalid_argument) << bytes.size();
    }
    // The JPEG is valid here, which leaves the id 0 as the reason for the refusal.
    EXPECT_THROW(DefineBitsJpeg2(0, test::MakeTestJpeg(8, 8)), std::invalid_argument);
}

TEST(SwfBitmapTagsTest, Jpeg2OfAPictureEncodesItsPixels) {
    Picture picture;
    picture.SetPixels(std::vector<uint8_t>(20 * 10 * 3, 200), 20, 10, PixelPacking::Plain);
    const SwfTag tag = DefineBitsJpeg2(4, picture, 90);
    ASSERT_GT(tag.body.size(), 2u);
    EXPECT_EQ(tag.body[0], 4);
    // Skips the two id bytes, since the decoder has to begin at the JPEG itself.
    const auto decoded = JpegCodec::Decode(std::span(tag.body).subspan(2));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 20);
    EXPECT_EQ(decoded->height, 10);
    // JPEG is lossy, so even a flat picture of value 200 is compared with a tolerance.
    EXPECT_NEAR(decoded->frames.at(0)[0], 200, 2);

    EXPECT_THROW(DefineBitsJpeg2(4, Picture(), 90), std::invalid_argument);
}

struct LosslessCase {
    SwfTagCode code;
    Bytes expectedPixels;  // the two pixels as stored
};

TEST(SwfBitmapTagsTest, LosslessTagsStoreZlibPixels) {
    // Pixels are 0xAARRGGBB. The first is half transparent to tell the two tags apart:
    // DefineBitsLossless drops its alpha and stores 0xFF there, while DefineBitsLossless2 keeps
    // 0x80 and scales the colors by it. The second is opaque and comes out the same in both.
    const std::vector<uint32_t> pixels{0x80FF4020, 0xFF102030};
    const SwfArgbPixels bitmap{2, 1, pixels};
    const std::vector<LosslessCase> cases{
        {SwfTagCode::DefineBitsLossless, {0xFF, 0xFF, 0x40, 0x20, 0xFF, 0x10, 0x20, 0x30}},
        // Premultiplied: 0xFF * 128 / 255 = 128, 0x40 * 128 / 255 = 32, 0x20 -> 16.
        {SwfTagCode::DefineBitsLossless2, {0x80, 0x80, 0x20, 0x10, 0xFF, 0x10, 0x20, 0x30}},
    };
    for (const LosslessCase& c : cases) {
        const SwfTag tag = c.code == SwfTagCode::DefineBitsLossless ? DefineBitsLossless(3, bitmap)
                                                                     : DefineBitsLossless2(3, bitmap);
        EXPECT_EQ(tag.code, c.code);
        EXPECT_EQ(tag.form, SwfTagHeaderForm::Long);
        SwfBitReader reader(tag.body);
        EXPECT_EQ(reader.ReadU16(), 3);
        // Format 5 is the 32-bit pixel form, four bytes per pixel without a color table.
        EXPECT_EQ(reader.ReadU8(), 5);
        EXPECT_EQ(reader.ReadU16(), 2);
        EXPECT_EQ(reader.ReadU16(), 1);
        const auto compressed = reader.ReadBytes(reader.Remaining());
        // Eight bytes hold exactly the two pixels. If the tag held more, uncompress would return
        // Z_BUF_ERROR and the assertion would stop the test.
        Bytes stored(8);
        uLongf size = stored.size();
        ASSERT_EQ(uncompress(stored.data(), &size, compressed.data(), compressed.size()), Z_OK);
        EXPECT_EQ(stored, c.expectedPixels);
    }
}

TEST(SwfBitmapTagsTest, OlderLosslessFormatsPadTheirRows) {
    // Three pixels a row: 3 index bytes or 6 bytes of 15-bit pixels, each padded to 4 or 8.
    const std::vector<uint32_t> pixels{0xFFFF0000, 0xFF00FF00, 0xFFFF0000,
                                       0xFF0000FF, 0xFF0000FF, 0xFF00FF00};
    // The palette follows first appearance: red is 0, green 1 and blue 2, so the rows are 0 1 0
    // and 2 2 1, each with one padding byte. In 15-bit form red is 31 << 10 = 0x7C00, green 31 <<
    // 5 = 0x03E0 and blue 0x001F, stored high byte first.
    const SwfArgbPixels bitmap{3, 2, pixels};
    const struct {
        SwfLosslessFormat format;
        Bytes expected;  // after id, format, width and height
    } cases[] = {
        {SwfLosslessFormat::ColorMapped,
         {2, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 1, 0, 0, 2, 2, 1, 0}},
        {SwfLosslessFormat::Rgb15,
         {0x7C, 0x00, 0x03, 0xE0, 0x7C, 0x00, 0, 0, 0x00, 0x1F, 0x00, 0x1F, 0x03, 0xE0, 0, 0}},
    };
    for (const auto& c : cases) {
        const SwfTag tag = DefineBitsLossless(3, bitmap, c.format);
        // Starts after the two-byte id; the Skip(4) below then passes width and height.
        SwfBitReader reader(tag.body, 2);
        EXPECT_EQ(reader.ReadU8(), static_cast<uint8_t>(c.format));
        reader.Skip(4);
        // Only the color-mapped form has this extra byte, the number of colors minus one: 2 for
        // three colors. It stands before the zlib data, so it is checked here and left out of the
        // later comparison.
        if (c.format == SwfLosslessFormat::ColorMapped) {
            EXPECT_EQ(reader.ReadU8(), c.expected[0]);
        }
        const auto compressed = reader.ReadBytes(reader.Remaining());
        Bytes stored(64);
        uLongf size = stored.size();
        ASSERT_EQ(uncompress(stored.data(), &size, compressed.data(), compressed.size()), Z_OK);
        // The buffer is larger than needed, so it is cut to the inflated length; missing or
        // surplus padding then shows up as a size difference.
        stored.resize(size);
        const auto data = c.format == SwfLosslessFormat::ColorMapped
                              ? Bytes(c.expected.begin() + 1, c.expected.end())
                              : c.expected;
        EXPECT_EQ(stored, data);
    }
    EXPECT_THROW(DefineBitsLossless2(3, bitmap, SwfLosslessFormat::Rgb15), std::invalid_argument);
    // One color more than a one-byte index can address. The 257 x 1 size matches the pixel count,
    // so the number of colors is the only thing wrong.
    std::vector<uint32_t> manyColors(257);
    for (uint32_t index = 0; index < manyColors.size(); ++index) {
        manyColors[index] = 0xFF000000 | index;
    }
    EXPECT_THROW(DefineBitsLossless(3, {257, 1, manyColors}, SwfLosslessFormat::ColorMapped),
                 std::invalid_argument);
}

TEST(SwfBitmapTagsTest, Jpeg3PutsTheAlphaPlaneAfterTheJpeg) {
    const Bytes jpeg = test::MakeTestJpeg(4, 2);
    // One alpha byte for each pixel of the 4 x 2 JPEG.
    const Bytes alpha(8, 0x80);
    const SwfTag tag = DefineBitsJpeg3(5, jpeg, alpha);
    EXPECT_EQ(tag.code, SwfTagCode::DefineBitsJpeg3);
    SwfBitReader reader(tag.body);
    EXPECT_EQ(reader.ReadU16(), 5);
    // The 32-bit length tells a reader where the JPEG ends and the compressed alpha begins. It is
    // asserted because the next read relies on it.
    ASSERT_EQ(reader.ReadU32(), jpeg.size());
    const auto stored = reader.ReadBytes(jpeg.size());
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), jpeg.begin()));
    const auto compressed = reader.ReadBytes(reader.Remaining());
    Bytes plane(16);
    uLongf size = plane.size();
    ASSERT_EQ(uncompress(plane.data(), &size, compressed.data(), compressed.size()), Z_OK);
    plane.resize(size);
    EXPECT_EQ(plane, alpha);
    EXPECT_THROW(DefineBitsJpeg3(5, jpeg, {}), std::invalid_argument);
    EXPECT_THROW(DefineBitsJpeg3(5, Bytes{0x89, 'P', 'N', 'G'}, alpha), std::invalid_argument);
}

TEST(SwfBitmapTagsTest, LosslessRefusesPixelsThatDoNotMatchTheSize) {
    // Five pixels do not fill 2 x 2. They do fit 5 x 1, so the last call can only fail for its id
    // 0.
    const std::vector<uint32_t> pixels(5, 0xFF000000);
    EXPECT_THROW(DefineBitsLossless(1, {2, 2, pixels}), std::invalid_argument);
    EXPECT_THROW(DefineBitsLossless2(1, {0, 0, {}}), std::invalid_argument);
    EXPECT_THROW(DefineBitsLossless(0, {5, 1, pixels}), std::invalid_argument);
}

}  // namespace
}  // namespace tarveny
