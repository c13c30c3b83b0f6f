/*
 * Checks the BMP decoder on small files built in memory. MakeBmp turns a BmpParts into file bytes,
 * and one table of cases feeds both Decode, which returns an image, and DecodeXrgb, which fills a
 * raster owned by the caller. Pixels are expected top row first, whatever order the file uses.
 * Wrong raster sizes and damaged files must be refused with the raster left unchanged.
 */
#include "core/codecs/bmp_codec.h"

#include <gtest/gtest.h>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/record_bytes.h"

namespace tarveny {
namespace {

using namespace test::rgb;

// The parts of a hand-made BMP file with a 40-byte header.
struct BmpParts {
    int32_t width = 1;
    // Positive heights store the bottom row first; a negative height stores the top row first.
    int32_t height = 1;
    uint16_t bits = 24;
    // 0 is uncompressed, 1 is RLE8, 2 is RLE4, 3 is bit fields and 4 is JPEG.
    uint32_t compression = 0;
    std::vector<Rgb> palette{};
    // Bit-field masks, written after the header.
    std::vector<uint32_t> masks{};
    // The pixel data as the file holds it.
    std::vector<uint8_t> data{};
};

std::vector<uint8_t> MakeBmp(const BmpParts& parts) {
    // The pixel data follows the 14-byte file header, the 40-byte info header, the masks and the
    // palette. Two palette colours and no masks give 14 + 40 + 8 = 62.
    const uint32_t dataOffset =
        static_cast<uint32_t>(14 + 40 + parts.masks.size() * 4 + parts.palette.size() * 4);
    test::RecordBytes bytes;
    bytes.Raw("BM")
        .U32(dataOffset + static_cast<uint32_t>(parts.data.size()))
        .U32(0)
        .U32(dataOffset);
    // The image size, the second field after the bit count, stays 0 even for the RLE files, so the
    // decoder has to work without it.
    bytes.U32(40)
        .I32(parts.width)
        .I32(parts.height)
        .U16(1)
        .U16(parts.bits)
        .U32(parts.compression)
        .U32(0)
        .U32(2835)
        .U32(2835)
        .U32(static_cast<uint32_t>(parts.palette.size()))
        .U32(0);
    for (uint32_t mask : parts.masks) {
        bytes.U32(mask);
    }
    for (const Rgb& color : parts.palette) {
        // Palette entries are stored as blue, green, red and an unused byte.
        bytes.U8(color.blue).U8(color.green).U8(color.red).U8(0);
    }
    return bytes.Raw(parts.data).Bytes();
}

struct BmpDecodeCase {
    const char* name;
    BmpParts parts;
    // The pixels top row first.
    std::vector<Rgb> pixels{};
};

// Each case lists width, height, bits, compression, palette, masks and data. In "1 bit", rows are
// three pixels wide and the top bit comes first: 0xA0 starts 101, giving white, black, white for
// the bottom row, and 0x40 starts 010 for the top row. In "RLE4", the run 4, 0x12 alternates the
// two indexes as 1, 2, 1, 2, and the fifth pixel, which is never written, stays black. The 5-bit
// channels must widen to the full range, so 0x7C00 becomes pure red.
std::vector<BmpDecodeCase> BmpDecodeCases() {
    return {
        // Rows are stored bottom first and padded to 4 bytes.
        {"1 bit",
         {3, 2, 1, 0, {kBlack, kWhite}, {}, {0xA0, 0, 0, 0, 0x40, 0, 0, 0}},
         {kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}},
        {"2 bits",
         {4, 1, 2, 0, {kBlack, kRed, kGreen, kBlue}, {}, {0b00011011, 0, 0, 0}},
         {kBlack, kRed, kGreen, kBlue}},
        {"4 bits",
         {3, 1, 4, 0, {kBlack, kRed, kGreen}, {}, {0x12, 0x00, 0, 0}},
         {kRed, kGreen, kBlack}},
        {"8 bits, index past the palette is black",
         {2, 1, 8, 0, {kRed, kBlue}, {}, {1, 5, 0, 0}},
         {kBlue, kBlack}},
        {"24 bits top down",
         {2, -2, 24, 0, {}, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}},
         {kRed, kGreen, kBlue, kWhite}},
        {"24 bits bottom up, the last row without its padding",
         {3, 2, 24, 0, {}, {}, {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 255}},
         {kWhite, kBlack, kRed, kRed, kGreen, kBlue}},
        {"16 bits 5-5-5", {2, 1, 16, 0, {}, {}, {0x00, 0x7C, 0x1F, 0x00}}, {kRed, kBlue}},
        {"16 bits 5-6-5 bit fields",
         {2, 1, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07}},
         {kRed, kGreen}},
        {"32 bits", {1, 1, 32, 0, {}, {}, {0x40, 0x80, 0xFF, 0x00}}, {Rgb{0xFF, 0x80, 0x40}}},
        {"32 bits bit fields",
         {1, 1, 32, 3, {}, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x11, 0x22, 0x33, 0x44}},
         {Rgb{0x11, 0x22, 0x33}}},
        // Bottom row: three of index 1, end of line; top row: an absolute run of 3 (padded),
        // end of bitmap.
        {"RLE8",
         {3, 2, 8, 1, {kBlack, kRed, kGreen}, {}, {3, 1, 0, 0, 0, 3, 2, 0, 1, 0, 0, 1}},
         {kGreen, kBlack, kRed, kRed, kRed, kRed}},
        {"RLE4",
         {5, 1, 4, 2, {kBlack, kRed, kGreen}, {}, {4, 0x12, 0, 1}},
         {kRed, kGreen, kRed, kGreen, kBlack}},
        // A move of one right and one up, then one pixel: everything else stays black.
        {"RLE8 move",
         {3, 2, 8, 1, {kBlack, kRed, kGreen}, {}, {0, 2, 1, 1, 1, 2, 0, 1}},
         {kBlack, kGreen, kBlack, kBlack, kBlack, kBlack}},
    };
}

TEST(BmpCodecTest, EveryKindOfFileDecodesUpright) {
    for (const BmpDecodeCase& c : BmpDecodeCases()) {
        const std::vector<uint8_t> file = MakeBmp(c.parts);
        const std::optional<DecodedImage> image = BmpCodec::Decode(file);
        // Fatal, because the lines below dereference the image.
        ASSERT_TRUE(image) << c.name;
        const int width = c.parts.width;
        ASSERT_EQ(image->width, width) << c.name;
        // A negative height is about row order alone; the decoded image reports its absolute
        // value.
        ASSERT_EQ(image->height, std::abs(c.parts.height)) << c.name;
        test::ExpectPixels(image->frames[0], width, c.pixels, c.name);
    }
}

// The same pictures straight into a raster of opaque 32-bit pixels whose rows are longer
// than the picture's: the padding is left as it was.
TEST(BmpCodecTest, EveryKindOfFileDecodesIntoAnXrgbRaster) {
    constexpr uint32_t kPadding = 0x12345678;
    for (const BmpDecodeCase& c : BmpDecodeCases()) {
        const std::vector<uint8_t> file = MakeBmp(c.parts);
        const int32_t width = c.parts.width;
        const int32_t height = std::abs(c.parts.height);
        // One spare word per row, counted in pixels, not bytes. A picture of 3 by 2 gets a raster
        // of 8 words, with words 3 and 7 as padding.
        const int64_t stride = width + 1;
        std::vector<uint32_t> raster(static_cast<size_t>(stride * height), kPadding);
        ASSERT_TRUE(BmpCodec::DecodeXrgb(file, width, height, raster, stride)) << c.name;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                // The expected pixels are packed by width, while the raster is indexed by stride.
                const Rgb expected = c.pixels[static_cast<size_t>(y * width + x)];
                // Opaque alpha on top, then red, green and blue, so pure red is 0xFFFF0000.
                const uint32_t word = 0xFF000000u | uint32_t{expected.red} << 16 | uint32_t{expected.green} << 8 |
                                      expected.blue;
                EXPECT_EQ(raster[static_cast<size_t>(y * stride + x)], word) << c.name << " at " << x << ", " << y;
            }
            EXPECT_EQ(raster[static_cast<size_t>(y * stride + width)], kPadding) << c.name;
        }
    }
}

// A raster of another size or too short for its rows is refused and left as it was.
TEST(BmpCodecTest, DecodingIntoARasterOfTheWrongSizeFails) {
    // Each row is 6 bytes of pixels and 2 of padding, so two rows take 16 bytes.
    const std::vector<uint8_t> file = MakeBmp({2, 2, 24, 0, {}, {}, std::vector<uint8_t>(16, 7)});
    struct Case {
        const char* name;
        int32_t width;
        int32_t height;
        size_t words;
        int64_t stride;
    };
    // Each case breaks one condition. The taller raster has enough words for its own size, so the
    // mismatch with the picture must be what refuses it. The last case has 3 words where two rows
    // at stride 2 need 4.
    const std::vector<Case> cases{
        {"narrower", 1, 2, 4, 2},
        {"taller", 2, 3, 6, 2},
        {"stride shorter than a row", 2, 2, 4, 1},
        {"raster short of the last row", 2, 2, 3, 2},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> raster(c.words, 5);
        EXPECT_FALSE(BmpCodec::DecodeXrgb(file, c.width, c.height, raster, c.stride)) << c.name;
        EXPECT_EQ(raster, std::vector<uint32_t>(c.words, 5)) << c.name;
    }
}

TEST(BmpCodecTest, ReadsTheOs2CoreHeader) {
    test::RecordBytes bytes;
    bytes.Raw("BM").U32(14 + 12 + 4).U32(0).U32(14 + 12);
    // This header is 12 bytes long and holds width and height as 16-bit numbers.
    bytes.U32(12).U16(1).U16(1).U16(1).U16(24);
    // One pixel stored as blue, green, red, then a byte that pads the row to 4.
    bytes.U8(0x30).U8(0x20).U8(0x10).U8(0);
    const std::optional<DecodedImage> image = BmpCodec::Decode(bytes.Bytes());
    ASSERT_TRUE(image);
    EXPECT_EQ(test::PixelAt(image->frames[0], 1, 0, 0), (Rgb{0x10, 0x20, 0x30}));
}

TEST(BmpCodecTest, ReadInfoGivesTheSizeFromTheHeaders) {
    // The file has no pixel data, so the size must come from the headers alone; the height of -3
    // is reported as 3.
    const std::optional<ImageInfo> info = BmpCodec::ReadInfo(MakeBmp({7, -3, 24, 0, {}, {}, {}}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 7);
    EXPECT_EQ(info->height, 3);
    EXPECT_EQ(info->frameCount, 1);
}

TEST(BmpCodecTest, DamagedOrUnsupportedFilesFail) {
    const std::vector<uint8_t> good = MakeBmp({2, 2, 24, 0, {}, {}, std::vector<uint8_t>(16)});
    // Proves the undamaged file decodes, so the copies made from it below fail because of their
    // damage.
    ASSERT_TRUE(BmpCodec::Decode(good));
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> badSignature = good;
    badSignature[0] = 'X';
    std::vector<uint8_t> offsetInsideHeaders = good;
    // Byte 10 is the lowest byte of the data offset, after the signature, file size and reserved
    // field. It changes from 54 to 20, which lies inside the info header.
    offsetInsideHeaders[10] = 20;
    // Cutting 3 bytes takes the padding and one byte of the last pixel. The early-ending RLE
    // stream fills its bottom row and ends that line, but has no data for the top row and no end
    // mark.
    const std::vector<Case> cases{
        // The last row may lack its 2 bytes of padding, not its pixels.
        {"rows cut off", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"headers cut off", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"signature", badSignature},
        {"data offset inside the headers", offsetInsideHeaders},
        {"JPEG compression", MakeBmp({1, 1, 24, 4, {}, {}, std::vector<uint8_t>(4)})},
        {"7 bits", MakeBmp({1, 1, 7, 0, {}, {}, std::vector<uint8_t>(4)})},
        {"RLE8 at 24 bits", MakeBmp({1, 1, 24, 1, {}, {}, {1, 0, 0, 1}})},
        {"zero width", MakeBmp({0, 1, 24, 0, {}, {}, std::vector<uint8_t>(4)})},
        {"zero height", MakeBmp({1, 0, 24, 0, {}, {}, std::vector<uint8_t>(4)})},
        {"over the pixel limit", MakeBmp({20000, 20000, 1, 0, {}, {}, {}})},
        {"RLE stream ends early", MakeBmp({2, 2, 8, 1, {kRed}, {}, {2, 0, 0, 0}})},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(BmpCodec::Decode(c.file)) << c.name;
        std::vector<uint32_t> raster(4, 5);
        EXPECT_FALSE(BmpCodec::DecodeXrgb(c.file, 2, 2, raster, 2)) << c.name;
        // For the files of 2 by 2 pixels the raster fits, so a row that could be decoded before
        // the damage must not show up in it.
        EXPECT_EQ(raster, std::vector<uint32_t>(4, 5)) << c.name;
    }
}

}  // namespace
}  // namespace tarveny
