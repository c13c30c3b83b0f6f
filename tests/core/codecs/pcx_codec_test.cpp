/*
 * Assembles PCX files byte by byte from a description of their parts and decodes them, so layouts
 * the encoder does not write are covered too. A table of cases gives the expected pixels for
 * several depths, plane counts and encodings. The encoders are then checked by decoding what they
 * wrote. The failure tests begin with a file that decodes and spoil one part at a time.
 */
#include "core/codecs/pcx_codec.h"

#include <gtest/gtest.h>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

using namespace test::rgb;

// The cases name only the fields they change, and designated initialisers must follow the order of
// declaration, so moving a field breaks them. The default line of 2 bytes holds two pixels at 8
// bits or sixteen at 1 bit.
struct PcxParts {
    int width = 1;
    int height = 1;
    uint8_t bits = 8;
    uint8_t planes = 1;
    uint16_t bytesPerLine = 2;
    uint8_t encoding = 1;
    // Up to 16 entries of the header palette.
    std::vector<Rgb> headerPalette{};
    // The encoded scan lines.
    std::vector<uint8_t> data{};
    // The 256-colour palette after the 0x0C marker at the end (none when empty).
    std::vector<Rgb> endPalette{};
    uint8_t manufacturer = 0x0A;
};

std::vector<uint8_t> MakePcx(const PcxParts& parts) {
    test::RecordBytes bytes;
    bytes.U8(parts.manufacturer).U8(5).U8(parts.encoding).U8(parts.bits);
    // PCX stores the first and last coordinates, not a size. With the first at 0, the last is the
    // size less one.
    bytes.U16(0)
        .U16(0)
        .U16(static_cast<uint16_t>(parts.width - 1))
        .U16(static_cast<uint16_t>(parts.height - 1))
        .U16(72)
        .U16(72);
    for (std::size_t i = 0; i < 16; ++i) {
        const Rgb color = i < parts.headerPalette.size() ? parts.headerPalette[i] : Rgb();
        bytes.U8(color.red).U8(color.green).U8(color.blue);
    }
    bytes.U8(0).U8(parts.planes).U16(parts.bytesPerLine).U16(1);
    // The header is always 128 bytes long, and the scan lines start right after it. The fields
    // above fill 70 bytes and zeros fill the rest.
    while (bytes.Bytes().size() < 128) {
        bytes.U8(0);
    }
    bytes.Raw(parts.data);
    if (!parts.endPalette.empty()) {
        bytes.U8(0x0C);
        // The palette is written with all 256 entries, 768 bytes after the marker, even if fewer
        // were given.
        for (std::size_t i = 0; i < 256; ++i) {
            const Rgb color = i < parts.endPalette.size() ? parts.endPalette[i] : Rgb();
            bytes.U8(color.red).U8(color.green).U8(color.blue);
        }
    }
    return bytes.Bytes();
}

struct PcxDecodeCase {
    const char* name;
    PcxParts parts;
    std::vector<Rgb> pixels{};
};

std::vector<Rgb> SixteenColors() {
    // 5 is 0101 and 10 is 1010 in binary, so the two coloured indices share no bit and a plane
    // read in the wrong place gives another index.
    std::vector<Rgb> palette(16);
    palette[5] = kRed;
    palette[10] = kBlue;
    return palette;
}

// Colours for the indices 1 to 7 and 16; every other index (0xAA too) is yellow.
std::vector<Rgb> EightColors() {
    // Yellow is a warning colour: if the zero run in the cases below gave a pixel of 0xAA, yellow
    // would appear.
    std::vector<Rgb> palette(256, Rgb{255, 255, 0});
    palette[1] = palette[6] = kRed;
    palette[2] = palette[7] = kGreen;
    palette[3] = kBlue;
    palette[4] = kWhite;
    palette[5] = palette[16] = kBlack;
    return palette;
}

// A data byte with both high bits set is a run whose low six bits count the copies of the next
// byte, so 0xC4, 7 gives four times 7. One-bit pixels start at the high bit: 0xA0 is 101, white,
// black, white. With several planes, a line holds all bytes of the first plane, then those of the
// next.
std::vector<PcxDecodeCase> PcxDecodeCases() {
    std::vector<Rgb> endPalette(8);
    endPalette[7] = kBlue;
    return {
        {"1 bit without a header palette is black and white",
         {.width = 3, .bits = 1, .data = {0xA0, 0x00}},
         {kWhite, kBlack, kWhite}},
        {"1 bit with header colours",
         {.width = 2, .bits = 1, .headerPalette = {kRed, kGreen}, .data = {0x40, 0x00}},
         {kRed, kGreen}},
        // Indices 5 (planes 0 and 2) and 10 (planes 1 and 3).
        {"1 bit in 4 planes",
         {.width = 2,
          .bits = 1,
          .planes = 4,
          .headerPalette = SixteenColors(),
          .data = {0x80, 0, 0x40, 0, 0x80, 0, 0x40, 0}},
         {kRed, kBlue}},
        {"4 bits",
         {.width = 2, .bits = 4, .headerPalette = SixteenColors(), .data = {0x5A, 0}},
         {kRed, kBlue}},
        // One run of four covers both lines.
        {"8 bits with the end palette, a run across lines",
         {.width = 2, .height = 2, .data = {0xC4, 7}, .endPalette = endPalette},
         {kBlue, kBlue, kBlue, kBlue}},
        // 255 has both high bits set, so it is written as a run of one.
        {"24 bits in 3 planes",
         {.width = 2, .planes = 3, .data = {0xC1, 0xFF, 0, 0, 0xC1, 0xFF, 0, 0}},
         {kRed, kGreen}},
        // A run byte of count 0 gives no pixel; the literals after it fill the lines.
        {"a run of zero copies",
         {.width = 4,
          .height = 2,
          .bytesPerLine = 4,
          .data = {0xC0, 0xAA, 1, 2, 3, 4, 5, 6, 7, 0x10},
          .endPalette = EightColors()},
         {kRed, kGreen, kBlue, kWhite, kBlack, kRed, kGreen, kBlack}},
        {"plain (not run-length) lines",
         {.width = 2, .planes = 3, .encoding = 0, .data = {0xFF, 0, 0, 0xFF, 0, 0}},
         {kRed, kGreen}},
    };
}

TEST(PcxCodecTest, EveryLayoutDecodes) {
    for (const PcxDecodeCase& c : PcxDecodeCases()) {
        const std::optional<DecodedImage> image = PcxCodec::Decode(MakePcx(c.parts));
        // The cases differ only in their data, so the name is what tells a failure apart. Checking
        // the size first keeps the pixel comparison from reading with a wrong width.
        ASSERT_TRUE(image) << c.name;
        ASSERT_EQ(image->width, c.parts.width) << c.name;
        ASSERT_EQ(image->height, c.parts.height) << c.name;
        test::ExpectPixels(image->frames[0], c.parts.width, c.pixels, c.name);
    }
}

TEST(PcxCodecTest, RgbRoundTripIsExactAndUpright) {
    // The sides are odd and differ from each other, so swapped sides or rows in reverse order
    // would not compare equal.
    const std::vector<uint8_t> pixels = test::DrawPhotoLikePicture(7, 5);
    const std::optional<DecodedImage> image = PcxCodec::Decode(PcxCodec::EncodeRgb(pixels, 7, 5));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->frames[0], pixels);
}

TEST(PcxCodecTest, IndexedRoundTripKeepsThePaletteColours) {
    // Nine pixels at 1 bit need more than one byte per line, so the second line comes out right
    // only if the first one's unused bits are skipped.
    for (int32_t bits : {1, 8}) {
        IndexedImage indexed;
        indexed.width = 9;
        indexed.height = 2;
        indexed.bitsPerPixel = bits;
        // At 8 bits the entries from 2 on stay green, so a wrongly decoded index above 1 shows as
        // a colour the picture does not use.
        indexed.palette.assign(std::size_t{1} << bits, kGreen);
        indexed.palette[0] = Rgb{200, 10, 10};
        indexed.palette[1] = Rgb{0, 0, 255};
        for (int i = 0; i < 18; ++i) {
            indexed.indices.push_back(static_cast<uint8_t>(i % 3 == 0 ? 1 : 0));
        }
        const std::optional<DecodedImage> image =
            PcxCodec::Decode(PcxCodec::EncodeIndexed(indexed));
        ASSERT_TRUE(image) << bits << " bits";
        test::ExpectIndexedPixels(image->frames[0], indexed, std::to_string(bits) + " bits");
    }
}

TEST(PcxCodecTest, IndexedEncoderWritesOnlyOneAndEightBits) {
    IndexedImage indexed;
    indexed.width = 1;
    indexed.height = 1;
    // The picture fits its depth, with 16 colours and an index inside them, so the depth of 4 is
    // the only reason for the empty result.
    indexed.bitsPerPixel = 4;
    indexed.indices = {0};
    indexed.palette.resize(16);
    EXPECT_TRUE(PcxCodec::EncodeIndexed(indexed).empty());
}

TEST(PcxCodecTest, DamagedOrUnsupportedFilesFail) {
    // Two lines of three planes with 2 bytes each make exactly 12 bytes. This file must decode
    // first, so that the failures below come from the part that was changed.
    const PcxParts good{
        .width = 2, .height = 2, .planes = 3, .encoding = 0, .data = std::vector<uint8_t>(12)};
    ASSERT_TRUE(PcxCodec::Decode(MakePcx(good)));
    PcxParts cut = good;
    cut.data.resize(11);
    // Both pixels are present, but 8 bits in one plane need the palette at the end, and it is left
    // out.
    const PcxParts noEndPalette{.width = 2, .encoding = 0, .data = {0, 0}};
    PcxParts manufacturer = good;
    manufacturer.manufacturer = 0x0B;
    PcxParts twoPlanes = good;
    twoPlanes.planes = 2;
    PcxParts shortLines = good;
    // One byte per line cannot hold two pixels of 8 bits.
    shortLines.bytesPerLine = 1;
    PcxParts unknownEncoding = good;
    unknownEncoding.encoding = 2;
    for (const PcxParts& parts :
         {cut, noEndPalette, manufacturer, twoPlanes, shortLines, unknownEncoding}) {
        EXPECT_FALSE(PcxCodec::Decode(MakePcx(parts)))
            << int{parts.planes} << " planes, " << parts.data.size() << " bytes";
    }
    EXPECT_FALSE(PcxCodec::Decode({}));
}

}  // namespace
}  // namespace tarveny
