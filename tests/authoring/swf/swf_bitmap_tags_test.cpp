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
    const std::vector<Bytes> refused{
        {},
        {0xFF, 0xD8, 0xFF},
        {0xFF, 0xD8, 0xFF, 0xE1, 0x00},       // Exif start
        {0xFF, 0xD9, 0xFF, 0xD8, 0xFF, 0xE0},  // the old table prefix
        {0x89, 'P', 'N', 'G'},
    };
    for (const Bytes& bytes : refused) {
        EXPECT_THROW(DefineBitsJpeg2(1, bytes), std::invalid_argument) << bytes.size();
    }
    EXPECT_THROW(DefineBitsJpeg2(0, test::MakeTestJpeg(8, 8)), std::invalid_argument);
}

TEST(SwfBitmapTagsTest, Jpeg2OfAPictureEncodesItsPixels) {
    Picture picture;
    picture.SetPixels(std::vector<uint8_t>(20 * 10 * 3, 200), 20, 10, PixelPacking::Plain);
    const SwfTag tag = DefineBitsJpeg2(4, picture, 90);
    ASSERT_GT(tag.body.size(), 2u);
    EXPECT_EQ(tag.body[0], 4);
    const auto decoded = JpegCodec::Decode(std::span(tag.body).subspan(2));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 20);
    EXPECT_EQ(decoded->height, 10);
    EXPECT_NEAR(decoded->frames.at(0)[0], 200, 2);

    EXPECT_THROW(DefineBitsJpeg2(4, Picture(), 90), std::invalid_argument);
}

struct LosslessCase {
    SwfTagCode code;
    Bytes expectedPixels;  // the two pixels as stored
};

TEST(SwfBitmapTagsTest, LosslessTagsStoreZlibPixels) {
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
        EXPECT_EQ(reader.ReadU8(), 5);
        EXPECT_EQ(reader.ReadU16(), 2);
        EXPECT_EQ(reader.ReadU16(), 1);
        const auto compressed = reader.ReadBytes(reader.Remaining());
        Bytes stored(8);
        uLongf size = stored.size();
        ASSERT_EQ(uncompress(stored.data(), &size, compressed.data(), compressed.size()), Z_OK);
        EXPECT_EQ(stored, c.expectedPixels);
    }
}

TEST(SwfBitmapTagsTest, LosslessRefusesPixelsThatDoNotMatchTheSize) {
    const std::vector<uint32_t> pixels(5, 0xFF000000);
    EXPECT_THROW(DefineBitsLossless(1, {2, 2, pixels}), std::invalid_argument);
    EXPECT_THROW(DefineBitsLossless2(1, {0, 0, {}}), std::invalid_argument);
    EXPECT_THROW(DefineBitsLossless(0, {5, 1, pixels}), std::invalid_argument);
}

}  // namespace
}  // namespace tarveny
