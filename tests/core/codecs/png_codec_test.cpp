/*
 * Checks the PNG codec from two sides. Hand-described fixtures are written out by the test helper
 * and decoded, so the decoder is held to known colours that do not depend on the codec's own
 * encoders. Pictures written by EncodeRgb and EncodeIndexed are then decoded again and compared.
 * The remaining tests expect an empty result: no bytes from an encoder given input that does not
 * fit, and no image from a damaged, cut or oversized file.
 */
#include "core/codecs/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

// One fixture with the colours it must decode to. The pixel check walks the expected list, not the
// decoded buffer, so the list needs width × height colours for the whole picture to be compared.
struct PngDecodeCase {
    const char* name;
    test::PngFixture fixture;
    // The expected colours of the pixels, in order.
    std::vector<Rgb> pixels;
};

// Samples narrower than a byte are packed from the high bit down. The grey row 0b10100000 gives 1,
// 0, 1 for its three pixels, and the last five bits are padding. The palette row 0b00011000 splits
// into 00, 01, 10, 00, so the pixels use entries 0, 1 and 2. Entry 0 has alpha 0 and must still
// come out red, because transparency is dropped and not blended.
std::vector<PngDecodeCase> PngDecodeCases() {
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};
    const Rgb blue{0, 0, 255};
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    return {
        {"rgb 8",
         {.width = 2, .colorType = PNG_COLOR_TYPE_RGB, .rows = {255, 0, 0, 0, 0, 255}},
         {red, blue}},
        {"rgba 8 drops alpha",
         {.width = 2,
          .colorType = PNG_COLOR_TYPE_RGB_ALPHA,
          .rows = {255, 0, 0, 0, 0, 255, 0, 128}},
         {red, green}},
        {"rgb 16 keeps the high bytes",
         {.colorType = PNG_COLOR_TYPE_RGB,
          .bitDepth = 16,
          .rows = {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}},
         {Rgb{0x12, 0xAB, 0xFF}}},
        {"grey 1 bit",
         {.width = 3, .colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1, .rows = {0b10100000}},
         {white, black, white}},
        {"grey 8", {.colorType = PNG_COLOR_TYPE_GRAY, .rows = {77}}, {Rgb{77, 77, 77}}},
        {"grey and alpha",
         {.colorType = PNG_COLOR_TYPE_GRAY_ALPHA, .rows = {200, 0}},
         {Rgb{200, 200, 200}}},
        {"palette 2 bits with transparency",
         {.width = 3,
          .colorType = PNG_COLOR_TYPE_PALETTE,
          .bitDepth = 2,
          .rows = {0b00011000},
          .palette = {red, green, blue},
          .paletteAlpha = {0, 255}},
         {red, green, blue}},
        {"interlaced",
         {.width = 3,
          .height = 2,
          .colorType = PNG_COLOR_TYPE_GRAY,
          .interlaced = true,
          .rows = {10, 20, 30, 40, 50, 60}},
         {Rgb{10, 10, 10}, Rgb{20, 20, 20}, Rgb{30, 30, 30}, Rgb{40, 40, 40}, Rgb{50, 50, 50},
          Rgb{60, 60, 60}}},
    };
}

TEST(PngCodecTest, EveryColourTypeDecodesToRgb) {
    for (const PngDecodeCase& c : PngDecodeCases()) {
        const std::optional<DecodedImage> image = PngCodec::Decode(test::MakeTestPng(c.fixture));
        // The assertion has to stop the test here, since the lines below dereference the optional.
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->width, c.fixture.width) << c.name;
        EXPECT_EQ(image->height, c.fixture.height) << c.name;
        test::ExpectPixels(image->frames[0], c.fixture.width, c.pixels, c.name);
    }
}

TEST(PngCodecTest, RgbRoundTripIsExact) {
    // A row of 13 pixels takes 39 bytes, which is no multiple of 4, so row padding added by either
    // direction would shift the later rows.
    const std::vector<uint8_t> pixels = test::DrawPhotoLikePicture(13, 7);
    const std::vector<uint8_t> png = PngCodec::EncodeRgb(pixels, 13, 7);
    const std::optional<ImageInfo> info = PngCodec::ReadInfo(png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 13);
    EXPECT_EQ(info->height, 7);
    const std::optional<DecodedImage> image = PngCodec::Decode(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[0], pixels);
}

TEST(PngCodecTest, IndexedRoundTripKeepsEveryDepth) {
    const std::vector<Rgb> colors{{255, 0, 0}, {0, 0, 255}, {10, 20, 30}, {200, 100, 0}};
    for (int32_t bits : {1, 2, 4, 8}) {
        IndexedImage image;
        image.width = 5;
        image.height = 3;
        image.bitsPerPixel = bits;
        // The palette is filled to the full 2^bits entries, and the first few are then overwritten
        // with the distinct colours.
        image.palette.assign(std::size_t{1} << bits, colors[0]);
        // One bit can address only two entries, so used is min(4, 2) = 2 there and 4 at the other
        // depths.
        const int used = std::min<int>(4, 1 << bits);
        std::copy_n(colors.begin(), used, image.palette.begin());
        // Fifteen indices fill the 5 × 3 picture. With five pixels a row, the 1, 2 and 4 bit rows
        // take 5, 10 and 20 bits, so each ends inside a byte and the next must start on a fresh
        // one.
        for (int i = 0; i < 15; ++i) {
            image.indices.push_back(static_cast<uint8_t>(i % used));
        }
        const std::optional<DecodedImage> decoded =
            PngCodec::Decode(PngCodec::EncodeIndexed(image));
        ASSERT_TRUE(decoded) << bits << " bits";
        test::ExpectIndexedPixels(decoded->frames[0], image, std::to_string(bits) + " bits");
    }
}

TEST(PngCodecTest, EncodersRefuseWhatTheyCannotWrite) {
    // A 2 × 1 picture needs 6 bytes, so this buffer is one short.
    EXPECT_TRUE(PngCodec::EncodeRgb(std::vector<uint8_t>(5), 2, 1).empty());
    IndexedImage wrongDepth;
    wrongDepth.width = 1;
    wrongDepth.height = 1;
    wrongDepth.bitsPerPixel = 3;
    wrongDepth.indices = {0};
    // Eight entries match 3 bits and the index is in range, which leaves the depth, not one of
    // PNG's 1, 2, 4 or 8, as the reason to refuse.
    wrongDepth.palette.resize(8);
    EXPECT_TRUE(PngCodec::EncodeIndexed(wrongDepth).empty());
}

TEST(PngCodecTest, DamagedOrCutOffFilesFail) {
    const std::vector<uint8_t> png =
        PngCodec::EncodeRgb(test::DrawPhotoLikePicture(40, 30), 40, 30);
    // The closing IEND chunk takes 12 bytes, so cutting 30 also removes bytes that come before it.
    const std::vector<uint8_t> cut(png.begin(), png.begin() + png.size() - 30);
    std::vector<uint8_t> damagedData = png;
    damagedData[png.size() / 2] ^= 0xFF;
    const std::vector<uint8_t> signatureOnly(png.begin(), png.begin() + 8);
    for (const std::vector<uint8_t>& bytes :
         {cut, damagedData, signatureOnly, std::vector<uint8_t>()}) {
        EXPECT_FALSE(PngCodec::Decode(bytes)) << bytes.size() << " bytes";
    }
}

TEST(PngCodecTest, PicturesOverTheLimitFailBeforeDecoding) {
    // The header of a 20000 × 20000 picture, with its checksum; no pixel data.
    const test::PngFixture small{.colorType = PNG_COLOR_TYPE_GRAY, .rows = {0}};
    std::vector<uint8_t> png = test::MakeTestPng(small);
    // IHDR data starts at byte 16: width and height, big endian.
    const std::vector<uint8_t> size{0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20};
    std::copy(size.begin(), size.end(), png.begin() + 16);
    // A PNG chunk checksum covers the type and the data but not the length: 4 bytes from offset 12
    // plus the 13 of IHDR make 17. It has to be computed after the new size is copied in, or the
    // header would fail on its checksum.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i) {
        // The checksum follows the data at 16 + 13 = 29, high byte first.
        png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    }
    const std::optional<ImageInfo> info = PngCodec::ReadInfo(png);
    // Reading the info must succeed, which shows that the patched header itself is well formed.
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 20000);
    EXPECT_FALSE(PngCodec::Decode(png));
}

}  // namespace
}  // namespace tarveny
