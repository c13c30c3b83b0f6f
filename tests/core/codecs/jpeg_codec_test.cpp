/*
 * Encodes a drawn photo, decodes it again and compares pixels within the loss JPEG allows. Other
 * tests look into the encoded bytes for the frame header, either to check the chroma sampling or
 * to patch in a false size. Grey and CMYK files come straight from TurboJPEG, because the encoder
 * under test is only given RGB here. Scaling is counted in eighths of the full size, from 1 to 8,
 * and both the choice of scale and the scaled result are checked.
 */
#include "core/codecs/jpeg_codec.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <memory>

#include "tests/core/codecs/pixel_checks.h"
#include "tests/support/test_picture_files.h"

namespace tarveny {
namespace {

constexpr int kJpegWidth = 64;
constexpr int kJpegHeight = 48;

std::vector<uint8_t> PhotoJpeg(int quality = 90) {
    return JpegCodec::Encode(test::DrawPhotoLikePicture(kJpegWidth, kJpegHeight), kJpegWidth,
                             kJpegHeight, quality);
}

// A JPEG of other colour spaces, written by TurboJPEG.
std::vector<uint8_t> TurboJpegOf(const std::vector<uint8_t>& pixels, int width, int height,
                                 TJPF format, TJSAMP sampling) {
    // The smart pointer destroys the compressor on leaving the function. The output buffer starts
    // as null, so TurboJPEG allocates it, and it has to be copied before tjFree releases it. The 0
    // after the width means that rows follow each other without padding.
    std::unique_ptr<void, int (*)(tjhandle)> compressor(tjInitCompress(), tjDestroy);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    EXPECT_EQ(tjCompress2(compressor.get(), pixels.data(), width, 0, height, format, &output, &size,
                          sampling, 95, 0),
              0);
    std::vector<uint8_t> bytes(output, output + size);
    tjFree(output);
    return bytes;
}

// The offset of the first marker FF <code>, or npos.
std::size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t code) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code) {
            return i;
        }
    }
    return std::string::npos;
}

TEST(JpegCodecTest, RoundTripKeepsThePictureWithinJpegLoss) {
    const std::vector<uint8_t> pixels = test::DrawPhotoLikePicture(kJpegWidth, kJpegHeight);
    const std::optional<DecodedImage> image =
        JpegCodec::Decode(JpegCodec::Encode(pixels, kJpegWidth, kJpegHeight, 90));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kJpegWidth);
    EXPECT_EQ(image->height, kJpegHeight);
    ASSERT_EQ(image->frames.size(), 1u);
    EXPECT_LT(test::MeanAbsoluteDifference(image->frames[0], pixels), 4.0);
}

TEST(JpegCodecTest, EncodesBaselineWithFourTwoZeroChroma) {
    const std::vector<uint8_t> jpeg = PhotoJpeg();
    // C0 starts a baseline frame and C2 a progressive one. The offsets below count from this
    // marker: 9 is the number of components, and 11, 14 and 17 are their sampling factors. 0x22
    // against 0x11 means that brightness has twice the samples of each colour channel in both
    // directions, which is 4:2:0.
    const std::size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_NE(sof, std::string::npos) << "no baseline frame header";
    EXPECT_EQ(FindMarker(jpeg, 0xC2), std::string::npos) << "progressive";
    // FF C0, length (2), precision, height (2), width (2), components, then per component
    // its id, sampling factors and table.
    ASSERT_EQ(jpeg[sof + 9], 3);
    EXPECT_EQ(jpeg[sof + 11], 0x22);
    EXPECT_EQ(jpeg[sof + 14], 0x11);
    EXPECT_EQ(jpeg[sof + 17], 0x11);
}

TEST(JpegCodecTest, QualityIsLimitedToZeroToHundred) {
    // Comparing whole files shows that 150 is treated as 100 and -5 as 0, not merely accepted.
    EXPECT_EQ(PhotoJpeg(150), PhotoJpeg(100));
    EXPECT_EQ(PhotoJpeg(-5), PhotoJpeg(0));
}

TEST(JpegCodecTest, EncodeRefusesPixelsShorterThanTheSize) {
    // A 4 × 4 picture needs 48 bytes and gets 10. The second call has enough bytes for its size,
    // none, and is still refused because a side is 0.
    EXPECT_TRUE(JpegCodec::Encode(std::vector<uint8_t>(10), 4, 4, 80).empty());
    EXPECT_TRUE(JpegCodec::Encode({}, 0, 0, 80).empty());
}

TEST(JpegCodecTest, ScaledDecodeGivesTheScaledSizeAndTheSamePicture) {
    const std::vector<uint8_t> jpeg = PhotoJpeg();
    const std::optional<DecodedImage> full = JpegCodec::Decode(jpeg);
    // The 2 stands for two eighths, so 64 × 48 becomes 16 × 12 and one scaled pixel covers a block
    // of 4 × 4 full ones.
    const std::optional<DecodedImage> quarter = JpegCodec::Decode(jpeg, {2});
    ASSERT_TRUE(full && quarter);
    EXPECT_EQ(quarter->width, 16);
    EXPECT_EQ(quarter->height, 12);
    // Block means of the full decode against the scaled decode.
    double difference = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            int sum = 0;
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 4; ++dx) {
                    sum += test::PixelAt(full->frames[0], kJpegWidth, x * 4 + dx, y * 4 + dy).green;
                }
            }
            // Green alone is compared. The sum of 16 pixels is divided in whole numbers, which
            // adds less than one level of error, little against the limit of 6.
            difference += std::abs(sum / 16 - test::PixelAt(quarter->frames[0], 16, x, y).green);
        }
    }
    EXPECT_LT(difference / (16 * 12), 6.0);
}

TEST(JpegCodecTest, FastDecodeStaysCloseToTheAccurateOne) {
    const std::vector<uint8_t> jpeg = PhotoJpeg();
    const std::optional<DecodedImage> accurate = JpegCodec::Decode(jpeg);
    // The 8 keeps the full size, so the two decodes differ only in quality and can be compared
    // pixel by pixel.
    const std::optional<DecodedImage> fast =
        JpegCodec::Decode(jpeg, {8, JpegDecodeOptions::Quality::Fast});
    ASSERT_TRUE(accurate && fast);
    EXPECT_LT(test::MeanAbsoluteDifference(accurate->frames[0], fast->frames[0]), 3.0);
}

TEST(JpegCodecTest, ScaledSideRoundsUp) {
    // Examples of the rounding: 1201 × 2 / 8 is 300.25 and becomes 301, and 7 / 8 becomes 1, so a
    // small side never shrinks to 0.
    EXPECT_EQ(JpegCodec::ScaledSide(4000, 1), 500);
    EXPECT_EQ(JpegCodec::ScaledSide(1201, 2), 301);
    EXPECT_EQ(JpegCodec::ScaledSide(7, 1), 1);
    EXPECT_EQ(JpegCodec::ScaledSide(1600, 8), 1600);
}

TEST(JpegCodecTest, ChoosesTheSmallestScaleCoveringTheTarget) {
    struct Case {
        int32_t width, height, targetWidth, targetHeight;
        int eighths;
    };
    // Both sides must reach the target. For 1600 × 1200, two eighths give exactly 400 × 300, but a
    // target width of 401 already needs three. A target larger than the picture gives 8, as
    // decoding does not enlarge.
    for (const Case& c : {Case{4000, 3000, 400, 300, 1}, Case{1600, 1200, 400, 300, 2},
                          Case{1600, 1200, 401, 300, 3}, Case{1600, 1200, 1600, 1200, 8},
                          Case{100, 100, 200, 200, 8}, Case{800, 600, 100, 75, 1}}) {
        EXPECT_EQ(JpegCodec::ChooseScaleEighths(c.width, c.height, c.targetWidth, c.targetHeight),
                  c.eighths)
            << c.width << "x" << c.height << " into " << c.targetWidth << "x" << c.targetHeight;
    }
}

TEST(JpegCodecTest, GreyFilesComeOutAsRgb) {
    std::vector<uint8_t> grey(16 * 8);
    for (std::size_t i = 0; i < grey.size(); ++i) {
        // The 128 pixels get the values 0 to 254, so nothing wraps. The pixel checked at (5, 3) is
        // number 53 and has the value 106.
        grey[i] = static_cast<uint8_t>(i * 2);
    }
    const std::optional<DecodedImage> image =
        JpegCodec::Decode(TurboJpegOf(grey, 16, 8, TJPF_GRAY, TJSAMP_GRAY));
    ASSERT_TRUE(image);
    const Rgb pixel = test::PixelAt(image->frames[0], 16, 5, 3);
    EXPECT_EQ(pixel.red, pixel.green);
    EXPECT_EQ(pixel.green, pixel.blue);
    EXPECT_NEAR(pixel.red, grey[3 * 16 + 5], 3);
}

TEST(JpegCodecTest, AdobeCmykFilesComeOutAsRgb) {
    // Adobe's inverted CMYK: 255 is no ink. Full magenta and yellow ink make red.
    std::vector<uint8_t> cmyk;
    for (int i = 0; i < 16 * 16; ++i) {
        cmyk.insert(cmyk.end(), {255, 0, 0, 255});
    }
    const std::optional<DecodedImage> image =
        JpegCodec::Decode(TurboJpegOf(cmyk, 16, 16, TJPF_CMYK, TJSAMP_444));
    ASSERT_TRUE(image);
    const Rgb pixel = test::PixelAt(image->frames[0], 16, 8, 8);
    EXPECT_GT(pixel.red, 245);
    EXPECT_LT(pixel.green, 10);
    EXPECT_LT(pixel.blue, 10);
}

TEST(JpegCodecTest, DamagedOrCutOffFilesFail) {
    const std::vector<uint8_t> jpeg = PhotoJpeg();
    const std::vector<uint8_t> half(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    const std::vector<uint8_t> headerOnly(jpeg.begin(), jpeg.begin() + 20);
    // The noise begins with a valid start marker, so it gets past a check of the first two bytes
    // and has to fail later.
    std::vector<uint8_t> noise(jpeg.size(), 0x5A);
    noise[0] = 0xFF;
    noise[1] = 0xD8;
    for (const std::vector<uint8_t>& bytes : {half, headerOnly, noise, std::vector<uint8_t>()}) {
        EXPECT_FALSE(JpegCodec::Decode(bytes)) << bytes.size() << " bytes";
    }
    // The file is good here; only the scale is outside 1 to 8.
    EXPECT_FALSE(JpegCodec::Decode(jpeg, {0}));
    EXPECT_FALSE(JpegCodec::Decode(jpeg, {9}));
}

TEST(JpegCodecTest, PicturesOverTheLimitFailBeforeDecoding) {
    std::vector<uint8_t> jpeg = PhotoJpeg();
    const std::size_t sof = FindMarker(jpeg, 0xC0);
    ASSERT_NE(sof, std::string::npos);
    // 20000 × 20000 = 400 million pixels.
    jpeg[sof + 5] = 0x4E;
    jpeg[sof + 6] = 0x20;
    jpeg[sof + 7] = 0x4E;
    jpeg[sof + 8] = 0x20;
    const std::optional<ImageInfo> info = JpegCodec::ReadInfo(jpeg);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 20000);
    EXPECT_EQ(info->height, 20000);
    EXPECT_FALSE(JpegCodec::Decode(jpeg));
}

}  // namespace
}  // namespace tarveny
