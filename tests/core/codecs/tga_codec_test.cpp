/*
 * Checks the TGA codec against files assembled byte by byte. TgaParts describes a file, MakeTga
 * turns it into bytes, and the case table pairs such files with the upright RGB pixels they must
 * give. Round trips through the encoders follow; these cannot notice a mistake made the same way
 * in both directions, which is what the hand-made bytes are for. The last test alters one valid
 * file in several ways and expects no image.
 */
#include "core/codecs/tga_codec.h"

#include <gtest/gtest.h>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

using namespace test::rgb;

// The defaults describe one uncompressed 24-bit pixel stored bottom row first, so a case names
// only what differs. The data starts empty and has to be supplied to match the size.
struct TgaParts {
    uint8_t type = 2;
    int width = 1;
    int height = 1;
    uint8_t pixelBits = 24;
    uint8_t descriptor = 0;
    // The colour map as stored (entries of mapBits), with its first index.
    std::vector<uint8_t> map{};
    uint16_t mapLength = 0;
    uint8_t mapBits = 0;
    uint16_t mapFirst = 0;
    std::vector<uint8_t> data{};
    std::string id{};
};

// Writes the 18-byte header, then the image id, the colour map and the pixel data, in the order
// the format requires. Nothing checks that the parts agree with each other, and the failure cases
// rely on that to build files with too little data.
std::vector<uint8_t> MakeTga(const TgaParts& parts) {
    test::RecordBytes bytes;
    // The id length is a single byte, so an id can be at most 255 characters. The colour map flag
    // follows from mapLength, so a mapped type with no map entries is written as having no map.
    bytes.U8(static_cast<uint8_t>(parts.id.size())).U8(parts.mapLength > 0 ? 1 : 0).U8(parts.type);
    bytes.U16(parts.mapFirst).U16(parts.mapLength).U8(parts.mapBits);
    bytes.U16(0)
        .U16(0)
        .U16(static_cast<uint16_t>(parts.width))
        .U16(static_cast<uint16_t>(parts.height))
        .U8(parts.pixelBits)
        .U8(parts.descriptor);
    return bytes.Raw(parts.id).Raw(parts.map).Raw(parts.data).Bytes();
}

struct TgaDecodeCase {
    const char* name;
    TgaParts parts;
    // Top row first.
    std::vector<Rgb> pixels{};
};

std::vector<TgaDecodeCase> TgaDecodeCases() {
    // Entries are stored blue, green, red, so these nine bytes are red, green and blue.
    const std::vector<uint8_t> redGreenBlueMap{0, 0, 255, 0, 255, 0, 255, 0, 0};
    // In the 16-bit case the bytes 00 7C form 0x7C00, the five red bits all set, which widen to
    // 255. With first index 1, the stored indices 1 and 3 mean entries 0 and 2, and 9 lies past
    // the map and gives black. A run-length packet byte holds the count less one, with the top bit
    // set for a repeat: 0x82 repeats one pixel three times, while 0x01 announces two literal ones.
    return {
        // Rows are stored bottom first unless the descriptor says top.
        {"24 bits, bottom origin", {.height = 2, .data = {255, 0, 0, 0, 0, 255}}, {kRed, kBlue}},
        {"24 bits, top origin, image id",
         {.height = 2, .descriptor = 0x20, .data = {255, 0, 0, 0, 0, 255}, .id = "an id"},
         {kBlue, kRed}},
        {"32 bits, right origin",
         {.width = 2, .pixelBits = 32, .descriptor = 0x10, .data = {0, 255, 0, 9, 255, 0, 0, 9}},
         {kBlue, kGreen}},
        {"16 bits",
         {.width = 2, .pixelBits = 16, .data = {0x00, 0x7C, 0xE0, 0x03}},
         {kRed, kGreen}},
        {"grey",
         {.type = 3, .width = 2, .pixelBits = 8, .data = {7, 200}},
         {Rgb{7, 7, 7}, Rgb{200, 200, 200}}},
        {"grey with alpha", {.type = 3, .pixelBits = 16, .data = {99, 0}}, {Rgb{99, 99, 99}}},
        {"mapped, first index 1",
         {.type = 1,
          .width = 3,
          .pixelBits = 8,
          .map = redGreenBlueMap,
          .mapLength = 3,
          .mapBits = 24,
          .mapFirst = 1,
          .data = {1, 3, 9}},
         {kRed, kBlue, kBlack}},
        // A repeat packet of 3 red pixels, then a raw packet of one blue: across two rows.
        {"run-length true colour",
         {.type = 10,
          .width = 2,
          .height = 2,
          .descriptor = 0x20,
          .data = {0x82, 0, 0, 255, 0x00, 255, 0, 0}},
         {kRed, kRed, kRed, kBlue}},
        {"run-length mapped",
         {.type = 9,
          .width = 2,
          .pixelBits = 8,
          .map = redGreenBlueMap,
          .mapLength = 3,
          .mapBits = 24,
          .data = {0x01, 1, 0}},
         {kGreen, kRed}},
    };
}

TEST(TgaCodecTest, EveryLayoutDecodesUpright) {
    for (const TgaDecodeCase& c : TgaDecodeCases()) {
        const std::optional<DecodedImage> image = TgaCodec::Decode(MakeTga(c.parts));
        ASSERT_TRUE(image) << c.name;
        ASSERT_EQ(image->width, c.parts.width) << c.name;
        test::ExpectPixels(image->frames[0], c.parts.width, c.pixels, c.name);
    }
}

TEST(TgaCodecTest, RgbRoundTripIsExactAndUpright) {
    const std::vector<uint8_t> pixels = test::DrawPhotoLikePicture(6, 5);
    const std::optional<DecodedImage> image = TgaCodec::Decode(TgaCodec::EncodeRgb(pixels, 6, 5));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[0], pixels);
}

TEST(TgaCodecTest, IndexedRoundTripKeepsThePaletteColours) {
    IndexedImage indexed;
    indexed.width = 3;
    indexed.height = 2;
    indexed.bitsPerPixel = 8;
    // Unused entries are black, and index 200 needs the top bit of its byte, so an index narrowed
    // to 7 bits would show the wrong colour.
    indexed.palette.assign(256, kBlack);
    indexed.palette[4] = kGreen;
    indexed.palette[200] = Rgb{1, 2, 3};
    indexed.indices = {4, 200, 0, 0, 4, 200};
    const std::optional<DecodedImage> image = TgaCodec::Decode(TgaCodec::EncodeIndexed(indexed));
    ASSERT_TRUE(image);
    test::ExpectIndexedPixels(image->frames[0], indexed, "8 bits");
    // The palette and the indices are cut down to suit 4 bits, so the depth is all that is left to
    // refuse.
    indexed.bitsPerPixel = 4;
    indexed.palette.resize(16);
    indexed.indices.assign(6, 1);
    EXPECT_TRUE(TgaCodec::EncodeIndexed(indexed).empty());
}

TEST(TgaCodecTest, DamagedOrUnsupportedFilesFail) {
    const TgaParts good{.width = 2, .data = std::vector<uint8_t>(6)};
    // The unaltered file must decode, otherwise the failures below would prove nothing about the
    // changes made to it.
    ASSERT_TRUE(TgaCodec::Decode(MakeTga(good)));
    TgaParts cut = good;
    // Two 24-bit pixels need 6 bytes; this leaves one too few.
    cut.data.resize(5);
    TgaParts unknownType = good;
    unknownType.type = 32;
    TgaParts mappedWithoutMap = good;
    mappedWithoutMap.type = 1;
    // At 8 bits the two pixels have more than enough data, so the absent map is what makes the
    // file unusable.
    mappedWithoutMap.pixelBits = 8;
    TgaParts twelveBits = good;
    twelveBits.pixelBits = 12;
    TgaParts zeroWidth = good;
    zeroWidth.width = 0;
    // 0x83 repeats one pixel four times, then 0x00 announces a literal fifth pixel whose three
    // bytes are not there.
    const TgaParts runCut{.type = 10, .width = 5, .data = {0x83, 1, 2, 3, 0x00}};
    for (const TgaParts& parts :
         {cut, unknownType, mappedWithoutMap, twelveBits, zeroWidth, runCut}) {
        EXPECT_FALSE(TgaCodec::Decode(MakeTga(parts)))
            << "type " << int{parts.type} << ", " << parts.data.size() << " bytes";
    }
    // Ten bytes end inside the 18-byte header.
    EXPECT_FALSE(TgaCodec::Decode(std::vector<uint8_t>(10)));
}

}  // namespace
}  // namespace tarveny
