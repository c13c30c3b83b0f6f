/*
 * Runs one small picture size through the common decoding calls for seven file types, to show that
 * the type argument alone picks the right decoder. A shared table of cases pairs each type with a
 * file made in memory and says whether the pixels must match exactly. The tests go through that
 * table three times: with whole files, with cut or empty ones, and with a file of another type.
 */
#include "core/codecs/image_decoding.h"

#include <gtest/gtest.h>
#include <png.h>

#include "core/codecs/jpeg_codec.h"
#include "core/codecs/pcx_codec.h"
#include "core/codecs/tga_codec.h"
#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

// A width of 24 gives BMP rows of 72 bytes, a multiple of 4, so Bmp24 writes no row padding. A
// width that is not a multiple of 4 would need it.
constexpr int kImageDecodingWidth = 24;
constexpr int kImageDecodingHeight = 16;

std::vector<uint8_t> Bmp24(const std::vector<uint8_t>& rgb) {
    test::RecordBytes bytes;
    const uint32_t rowLength = kImageDecodingWidth * 3;
    bytes.U16(0x4D42).U32(54 + rowLength * kImageDecodingHeight).U32(0).U32(54);  // "BM"
    // The negative height marks the rows as stored from the top down, so the pixels can be written
    // in the order they come. With a positive height the picture would decode upside down.
    bytes.U32(40).I32(kImageDecodingWidth).I32(-kImageDecodingHeight).U16(1).U16(24).U32(0).U32(0).U32(0).U32(0).U32(0).U32(
        0);
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        // BMP stores blue first, so each RGB triple is written in reverse.
        bytes.U8(rgb[i + 2]).U8(rgb[i + 1]).U8(rgb[i]);
    }
    return bytes.Bytes();
}

struct FormatCase {
    ImageFileType type;
    std::vector<uint8_t> file;
    // Lossless formats give back the picture exactly.
    bool exact;
};

// Jpeg must stay first and Png second, because the test with files of another type picks them by
// position. The GIF is plain white and the TIFF holds only the red channel as grey. Neither
// contains the photo, so both are marked as not exact and only their sizes are checked.
std::vector<FormatCase> FormatCases() {
    const std::vector<uint8_t> rgb = test::DrawPhotoLikePicture(kImageDecodingWidth, kImageDecodingHeight);
    std::vector<uint8_t> grey;
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        grey.push_back(rgb[i]);
    }
    std::vector<uint8_t> greyRgb;
    for (uint8_t value : grey) {
        greyRgb.insert(greyRgb.end(), {value, value, value});
    }
    test::GifFixture gif{kImageDecodingWidth, kImageDecodingHeight, {{0, 0, 0}, {255, 255, 255}}, 0, std::nullopt, {}};
    test::GifFrameFixture frame;
    frame.width = kImageDecodingWidth;
    frame.height = kImageDecodingHeight;
    frame.indices.assign(static_cast<std::size_t>(kImageDecodingWidth * kImageDecodingHeight), 1);
    gif.frames.push_back(frame);
    return {
        {ImageFileType::Jpeg, JpegCodec::Encode(rgb, kImageDecodingWidth, kImageDecodingHeight, 90), false},
        {ImageFileType::Png, test::MakeTestPng({.width = kImageDecodingWidth, .height = kImageDecodingHeight, .rows = rgb}),
         true},
        {ImageFileType::Gif, test::MakeTestGif(gif), false},
        {ImageFileType::Tiff, test::MakeTestTiff({{kImageDecodingWidth, kImageDecodingHeight, 1, 8, grey}}), false},
        {ImageFileType::Bmp, Bmp24(rgb), true},
        {ImageFileType::Pcx, PcxCodec::EncodeRgb(rgb, kImageDecodingWidth, kImageDecodingHeight), true},
        {ImageFileType::Tga, TgaCodec::EncodeRgb(rgb, kImageDecodingWidth, kImageDecodingHeight), true},
    };
}

TEST(ImageDecodingTest, EveryTypeDecodesThroughOneCall) {
    const std::vector<uint8_t> rgb = test::DrawPhotoLikePicture(kImageDecodingWidth, kImageDecodingHeight);
    for (const FormatCase& c : FormatCases()) {
        const std::optional<ImageInfo> info = ReadImageInfo(c.type, c.file);
        ASSERT_TRUE(info) << static_cast<int>(c.type);
        EXPECT_EQ(info->width, kImageDecodingWidth);
        EXPECT_EQ(info->height, kImageDecodingHeight);
        EXPECT_EQ(info->frameCount, 1);
        const std::optional<DecodedImage> image = DecodeImage(c.type, c.file, FrameSelection::All);
        ASSERT_TRUE(image) << static_cast<int>(c.type);
        ASSERT_EQ(image->frames.size(), 1u);
        EXPECT_EQ(image->frames[0].size(), rgb.size());
        if (c.exact) {
            EXPECT_EQ(image->frames[0], rgb) << static_cast<int>(c.type);
        }
    }
}

TEST(ImageDecodingTest, CutOffFilesOfEveryTypeFail) {
    for (const FormatCase& c : FormatCases()) {
        // Multiplying before dividing keeps the 60 percent in whole numbers. The BMP of 1206 bytes
        // is cut to 723, which leaves its 54 header bytes whole and breaks off within the pixels.
        const std::vector<uint8_t> cut(c.file.begin(), c.file.begin() + c.file.size() * 6 / 10);
        EXPECT_FALSE(DecodeImage(c.type, cut, FrameSelection::All)) << static_cast<int>(c.type);
        EXPECT_FALSE(DecodeImage(c.type, {}, FrameSelection::All)) << static_cast<int>(c.type);
    }
}

TEST(ImageDecodingTest, AFileOfAnotherTypeFails) {
    const std::vector<FormatCase> cases = FormatCases();
    for (const FormatCase& c : cases) {
        // JPEG is given the PNG file and the other types are given the JPEG, so no type meets its
        // own file.
        const FormatCase& other = c.type == ImageFileType::Jpeg ? cases[1] : cases[0];
        EXPECT_FALSE(DecodeImage(c.type, other.file, FrameSelection::All))
            << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace tarveny
