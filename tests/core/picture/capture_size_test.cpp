#include "core/picture/capture_size.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

struct FitCaptureCase {
    int32_t width;
    int32_t height;
    bool keepRatio;
    double ratio;
    int32_t expectedWidth;
    int32_t expectedHeight;
};

TEST(CaptureSizeTest, FitCaptureSizeRoundsHoldsAndKeepsTheRatio) {
    const FitCaptureCase cases[] = {
        {640, 480, false, 0, 640, 480},
        {641, 480, false, 0, 644, 480},   // up to a multiple of 4
        {1, 1, false, 0, 4, 4},           // the lower limits
        {-20, -5, false, 0, 4, 4},
        {3000, 5000, false, 0, 2048, 2048},  // the upper limits
        {2046, 100, false, 0, 2048, 100},
        {732, 0, true, 732.0 / 549.0, 732, 549},
        {101, 0, true, 4.0 / 3.0, 104, 78},  // 104 / 1.333 + 0.5 = 78.5, cut
        {2048, 0, true, 0.5, 2048, 2048},    // the ratio asks too much height
        {400, 300, true, 0, 400, 300},       // no ratio to keep
    };
    for (const FitCaptureCase& fit : cases) {
        SCOPED_TRACE(testing::Message() << fit.width << " x " << fit.height << " ratio " << fit.ratio);
        const CaptureSize size = FitCaptureSize(fit.width, fit.height, fit.keepRatio, fit.ratio);
        EXPECT_EQ(size.width, fit.expectedWidth);
        EXPECT_EQ(size.height, fit.expectedHeight);
    }
}

TEST(CaptureSizeTest, ScreenDepthsGiveTheirPixelKinds) {
    EXPECT_EQ(ScreenPixelKindOfDepth(8), ScreenPixelKind::ColorCube8);
    EXPECT_EQ(ScreenPixelKindOfDepth(16), ScreenPixelKind::Rgb16);
    EXPECT_EQ(ScreenPixelKindOfDepth(24), ScreenPixelKind::Rgb24);
    EXPECT_EQ(ScreenPixelKindOfDepth(32), ScreenPixelKind::Rgb32);
    EXPECT_EQ(ScreenPixelKindOfDepth(30), ScreenPixelKind::Rgb24);
    EXPECT_EQ(ScreenPixelKindOfDepth(0), ScreenPixelKind::Rgb24);
}

TEST(CaptureSizeTest, ScreenPixelsOfEachKindBecomeTwentyFourBitRows) {
    std::vector<uint8_t> out;
    // 24 bits: a plain copy of the padded rows.
    const std::vector<uint8_t> rows24 = {1, 2, 3, 0, 4, 5, 6, 0};
    ASSERT_TRUE(ConvertScreenPixelsTo24(rows24, 1, 2, ScreenPixelKind::Rgb24, out));
    EXPECT_EQ(out, rows24);
    // 32 bits, two rows of one pixel: the rows keep their order, the fourth byte goes.
    ASSERT_TRUE(ConvertScreenPixelsTo24(std::vector<uint8_t>{10, 20, 30, 99, 40, 50, 60, 99}, 1, 2, ScreenPixelKind::Rgb32, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{10, 20, 30, 0, 40, 50, 60, 0}));
    // 16 bits: red 31, blue 1.
    ASSERT_TRUE(ConvertScreenPixelsTo24(std::vector<uint8_t>{0x01, 0x7C, 0, 0}, 1, 1, ScreenPixelKind::Rgb16, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{16, 0, 255, 0}));
    // 8 bits through the 3-3-2 cube: 0xFF is red 0xE0, green 0xE0, blue 0xC0.
    ASSERT_TRUE(ConvertScreenPixelsTo24(std::vector<uint8_t>{0xFF, 0, 0, 0}, 1, 1, ScreenPixelKind::ColorCube8, out));
    EXPECT_EQ(out, (std::vector<uint8_t>{0xC0, 0xE0, 0xE0, 0}));

    std::vector<uint8_t> untouched = {7};
    EXPECT_FALSE(ConvertScreenPixelsTo24(std::vector<uint8_t>{1, 2, 3}, 1, 1, ScreenPixelKind::Rgb32, untouched));
    EXPECT_FALSE(ConvertScreenPixelsTo24(std::vector<uint8_t>{}, 0, 1, ScreenPixelKind::Rgb24, untouched));
    EXPECT_EQ(untouched, std::vector<uint8_t>{7});
}

}  // namespace
}  // namespace tarveny
