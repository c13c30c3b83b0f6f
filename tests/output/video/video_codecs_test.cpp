/*
 * Covers the tables and rules behind the choice of a video codec: names for codes, which codes
 * count as compressed, and which picture sizes a codec takes. It also checks the bitmap headers
 * that describe those pictures to the codecs, with their palettes and colour masks. The codec test
 * builds its formats with MakeBitmapInfo, so an error there can surface as a wrong codec verdict.
 */
#include "output/video/video_codecs.h"

#include <gtest/gtest.h>

#include "output/video/bitmap_info.h"
#include "output/video/fourcc.h"

namespace tarveny {
namespace {

TEST(VideoCodecsTest, NamesAndKindsOfCodes) {
    EXPECT_EQ(GetDefaultVideoCodec(), kFourccXvid);
    EXPECT_EQ(GetCodecName(kFourccUncompressed), "<Uncompressed>");
    // Code 0 and kFourccUncompressed both mean uncompressed, here and in IsCompressedCodec. An
    // unknown code still counts as compressed, although no codec accepts a format for it.
    EXPECT_EQ(GetCodecName(0), "<Uncompressed>");
    EXPECT_EQ(GetCodecName(MakeFourcc('Z', 'Z', 'Z', 'Z')), "Unknown");
    EXPECT_EQ(GetCodecName(kFourccCinepak), "Cinepak Codec");
    EXPECT_FALSE(IsCompressedCodec(0));
    EXPECT_FALSE(IsCompressedCodec(kFourccUncompressed));
    EXPECT_TRUE(IsCompressedCodec(kFourccXvid));
    EXPECT_TRUE(IsCompressedCodec(MakeFourcc('Z', 'Z', 'Z', 'Z')));
}

TEST(VideoCodecsTest, CompressorsAcceptSizesTheirEncodersTake) {
    struct Case {
        uint32_t fourcc;
        int32_t width;
        int32_t height;
        bool accepted;
    };
    // Uncompressed video takes odd sizes such as 17 x 3, while Xvid refuses 640 x 481 for its odd
    // height.
    const Case cases[] = {
        {kFourccUncompressed, 17, 3, true},  {kFourccUncompressed, 800, 600, true},
        {kFourccXvid, 640, 480, true},       {kFourccXvid, 640, 481, false},
        {kFourccMotionJpeg, 320, 240, true}, {kFourccCinepak, 320, 240, true},
        {MakeFourcc('Z', 'Z', 'Z', 'Z'), 320, 240, false},
    };
    for (const Case& item : cases) {
        const auto format = MakeBitmapInfo(item.width, item.height, BitmapKind::Rgb24);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(CodecAcceptsFormat(item.fourcc, *format), item.accepted)
            << GetCodecName(item.fourcc) << " " << item.width << " x " << item.height;
    }
}

TEST(BitmapInfoTest, HeadersAndPalettesOfEachKind) {
    struct Case {
        BitmapKind kind;
        uint16_t bits;
        uint32_t imageSize;
        std::size_t paletteEntries;
    };
    // The 8-bit kinds state an image size of width times height, 6 * 4 = 24 bytes, without
    // rounding rows up to four bytes. The others leave it at 0, which the format allows for
    // uncompressed pictures.
    const Case cases[] = {
        {BitmapKind::Grey8, 8, 6 * 4, 256}, {BitmapKind::ColorCube8, 8, 6 * 4, 256},
        {BitmapKind::Rgb16, 16, 0, 0},      {BitmapKind::Rgb24, 24, 0, 0},
        {BitmapKind::Rgb32, 32, 0, 0},
    };
    for (const Case& item : cases) {
        const auto info = MakeBitmapInfo(6, 4, item.kind);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->header.size, 40u);
        EXPECT_EQ(info->header.width, 6);
        EXPECT_EQ(info->header.height, 4);
        EXPECT_EQ(info->header.planes, 1);
        EXPECT_EQ(info->header.compression, 0u);
        EXPECT_EQ(info->header.bitCount, item.bits);
        EXPECT_EQ(info->header.imageSize, item.imageSize);
        EXPECT_EQ(info->colors.size(), item.paletteEntries);
        // The size is a number of entries, not bytes: 256 for the 8-bit kinds and 0 for the rest.
        EXPECT_EQ(GetColorTableSize(info->header), static_cast<int32_t>(item.paletteEntries));
    }
    const auto grey = MakeBitmapInfo(1, 1, BitmapKind::Grey8);
    EXPECT_EQ(grey->colors[77].red, 77);
    EXPECT_EQ(grey->colors[77].green, 77);
    EXPECT_EQ(grey->colors[77].blue, 77);
    // The index itself holds the colour, three bits of red, three of green and two of blue. They
    // are shifted to the top of each channel, not scaled, so red goes no higher than 7 << 5 = 224.
    const auto cube = MakeBitmapInfo(1, 1, BitmapKind::ColorCube8);
    // 0b101'110'11: red 0xA0, green 6 << 5, blue 3 << 6.
    const RgbQuad entry = cube->colors[0xBB];
    EXPECT_EQ(entry.red, 0xA0);
    EXPECT_EQ(entry.green, 0xC0);
    EXPECT_EQ(entry.blue, 0xC0);
}

TEST(BitmapInfoTest, ColorTablesOfOtherHeaders) {
    struct Case {
        uint16_t bits;
        uint32_t compression;
        uint32_t colorsUsed;
        bool palettised;
        int32_t masks;
        int32_t entries;
    };
    // With colorsUsed at 0 the depth decides: 1 bit gives 2 entries, 4 bits 16, 8 bits 256. A
    // smaller count such as 5 is taken as it is, and 70000 is held to 256. Compression 3 is the
    // bit-field layout, which brings three colour masks and no palette.
    const Case cases[] = {
        {1, 0, 0, true, 0, 2},       {4, 0, 0, true, 0, 16},     {4, 0, 5, true, 0, 5},
        {8, 0, 0, true, 0, 256},     {8, 0, 70000, true, 0, 256}, {16, 3, 0, false, 3, 0},
        {32, 3, 0, false, 3, 0},     {24, 0, 0, false, 0, 0},
    };
    for (const Case& item : cases) {
        BitmapInfoHeader header;
        header.bitCount = item.bits;
        header.compression = item.compression;
        header.colorsUsed = item.colorsUsed;
        // Starting from -1 shows that both outputs are written even when the answer is 0.
        int32_t masks = -1;
        int32_t entries = -1;
        EXPECT_EQ(GetColorTableInfo(header, masks, entries), item.palettised) << item.bits;
        EXPECT_EQ(masks, item.masks) << item.bits;
        EXPECT_EQ(entries, item.entries) << item.bits << " " << item.colorsUsed;
        EXPECT_EQ(GetColorTableSize(header), item.masks + item.entries);
    }
}

}  // namespace
}  // namespace tarveny
