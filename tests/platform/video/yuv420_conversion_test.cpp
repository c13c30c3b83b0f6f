/*
 * Checks ConvertBgrxToYuv420 against hand-known numbers. A Conversion owns a small picture and the
 * three planes it turns into: a test paints the picture with Fill and Set, calls Run once, then
 * reads the planes through Y, U and V. Painting after Run has no effect on the planes until Run is
 * called again. U and V take chroma coordinates, which are half the pixel coordinates, rounded
 * down.
 */
#include "platform/video/yuv420_conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace tarveny {
namespace {

// The fields stand in the byte order of a stored pixel, so a braced colour reads blue, green, red:
// {0, 0, 255} is red and {255, 0, 0} is blue.
struct Bgr {
    uint8_t blue;
    uint8_t green;
    uint8_t red;
};

// A picture's B,G,R,x rows (top first) and the planes it converts into.
struct Conversion {
    // The planes are sized here once, with chroma rounded up in both directions: a 5 x 3 picture
    // gets 15 luma samples and 3 x 2 = 6 samples in each chroma plane. The casts to size_t come
    // before the multiplication, so the product is not worked out in 32 bits.
    Conversion(int32_t width, int32_t height)
        : width(width),
          height(height),
          pixels(static_cast<std::size_t>(width) * height * 4, 0),
          luma(static_cast<std::size_t>(width) * height, 0),
          blueDifference(static_cast<std::size_t>(ChromaWidth()) * ((height + 1) / 2), 0),
          redDifference(blueDifference.size(), 0) {}

    // Rounding up gives an odd last column a sample of its own: width 5 gives 3, width 6 also
    // gives 3. The constructor, Run, U and V share this value, so the plane size, the stride
    // handed over and the reading index agree.
    int32_t ChromaWidth() const { return (width + 1) / 2; }

    // No bounds check: x must lie in 0 to width - 1 and y in 0 to height - 1. Rows are counted in
    // stored order, which is the picture's order only when Run reads top first.
    void Set(int32_t x, int32_t y, Bgr color) {
        // Four bytes per pixel with no padding between rows: in a picture 6 wide, pixel (1, 2)
        // starts at byte (2 * 6 + 1) * 4 = 52.
        uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        pixel[0] = color.blue;
        pixel[1] = color.green;
        pixel[2] = color.red;
        pixel[3] = 255;
    }

    void Fill(Bgr color) {
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                Set(x, y, color);
            }
        }
    }

    // Rows read top first, or from the last stored row backwards.
    void Run(bool storedBottomUp = false) {
        // Signed, because the bottom-up case hands over the negated stride; an unsigned type would
        // turn it into a huge positive step.
        const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(width) * 4;
        // Bottom-up reading starts at the first byte of the last stored row: for 4 x 4 pixels that
        // is 16 * 3 = 48 bytes in. Each step of -16 then moves one stored row back, ending at row
        // 0.
        const uint8_t* top = storedBottomUp ? pixels.data() + stride * (height - 1) : pixels.data();
        ConvertBgrxToYuv420(top, storedBottomUp ? -stride : stride, width, height,
                            Yuv420Planes{luma.data(), width, blueDifference.data(), ChromaWidth(),
                                         redDifference.data(), ChromaWidth()});
    }

    // These readers return int rather than uint8_t, so a failed EXPECT_EQ prints numbers and not
    // characters.
    int Y(int32_t x, int32_t y) const { return luma[static_cast<std::size_t>(y) * width + x]; }
    int U(int32_t x, int32_t y) const {
        return blueDifference[static_cast<std::size_t>(y) * ChromaWidth() + x];
    }
    int V(int32_t x, int32_t y) const {
        return redDifference[static_cast<std::size_t>(y) * ChromaWidth() + x];
    }

    // The order of these members matters: they are initialised in this order, and blueDifference
    // calls ChromaWidth(), which reads width, while redDifference takes its size from
    // blueDifference.
    int32_t width;
    int32_t height;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> luma;
    std::vector<uint8_t> blueDifference;
    std::vector<uint8_t> redDifference;
};

// The studio-range values of ITU-R BT.601 for plain colours.
TEST(Yuv420ConversionTest, PlainColoursGetTheirStudioRangeValues) {
    struct Case {
        Bgr color;
        int y;
        int u;
        int v;
    };
    // Luma runs from 16 for black to 235 for white, and greys have both chroma values at the
    // middle, 128. Grey 128 gives 16 + 128 * 219 / 255 = 125.9, so its 126 also checks that the
    // result is rounded and not cut off.
    const std::array<Case, 7> cases = {{
        {{0, 0, 0}, 16, 128, 128},
        {{255, 255, 255}, 235, 128, 128},
        {{128, 128, 128}, 126, 128, 128},
        {{0, 0, 255}, 81, 90, 240},
        {{0, 255, 0}, 145, 54, 34},
        {{255, 0, 0}, 41, 240, 110},
        {{0, 255, 255}, 210, 16, 146},
    }};
    for (const Case& c : cases) {
        Conversion conversion(6, 4);
        conversion.Fill(c.color);
        conversion.Run();
        // The braces widen the bytes to int; streamed as uint8_t they would appear as characters.
        SCOPED_TRACE(testing::Message() << "red " << int{c.color.red} << ", green "
                                        << int{c.color.green} << ", blue " << int{c.color.blue});
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 6; ++x) {
                EXPECT_EQ(conversion.Y(x, y), c.y);
            }
        }
        // The 6 x 4 picture has 3 x 2 chroma samples, and with one colour throughout each of them
        // must equal the value for a single pixel.
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                EXPECT_EQ(conversion.U(x, y), c.u);
                EXPECT_EQ(conversion.V(x, y), c.v);
            }
        }
    }
}

// Each chroma sample is the mean of its 2 x 2 pixels; luma stays per pixel.
TEST(Yuv420ConversionTest, ChromaIsTheMeanOfItsFourPixels) {
    // Two chroma blocks side by side. The left one gets red at (0, 0) and (1, 1) and blue at the
    // other two pixels, so taking one pixel instead of the mean would give U as 90 or 240, not
    // 165.
    Conversion conversion(4, 2);
    conversion.Fill({0, 0, 255});
    conversion.Set(1, 0, {255, 0, 0});
    conversion.Set(0, 1, {255, 0, 0});
    conversion.Run();
    EXPECT_EQ(conversion.Y(0, 0), 81);
    EXPECT_EQ(conversion.Y(1, 0), 41);
    EXPECT_EQ(conversion.Y(0, 1), 41);
    EXPECT_EQ(conversion.Y(1, 1), 81);
    // Half red, half blue: the colour (127.5, 0, 127.5).
    EXPECT_EQ(conversion.U(0, 0), 165);
    // The expected values are the means of the plain red and blue ones: U is (90 + 240) / 2 = 165
    // and V is (240 + 110) / 2 = 175.
    EXPECT_EQ(conversion.V(0, 0), 175);
    // The second block is all red.
    EXPECT_EQ(conversion.U(1, 0), 90);
    EXPECT_EQ(conversion.V(1, 0), 240);
}

// Rows stored bottom first come out the right way up.
TEST(Yuv420ConversionTest, BottomUpRowsComeOutTopFirst) {
    // The colour changes between stored rows 1 and 2, on a chroma block border, so no sample mixes
    // red and blue and the plain values can be expected.
    Conversion conversion(4, 4);
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t row = 0; row < 4; ++row) {
            // Stored order: the first two stored rows are the picture's bottom, blue.
            conversion.Set(x, row, row < 2 ? Bgr{255, 0, 0} : Bgr{0, 0, 255});
        }
    }
    // Reading starts at stored row 3, so the red rows 3 and 2 become picture rows 0 and 1. If the
    // stride's sign were ignored, Y(0, 0) would not be the 81 of red from the right row order.
    conversion.Run(true);
    EXPECT_EQ(conversion.Y(0, 0), 81);
    EXPECT_EQ(conversion.Y(3, 1), 81);
    EXPECT_EQ(conversion.Y(0, 2), 41);
    EXPECT_EQ(conversion.Y(3, 3), 41);
    EXPECT_EQ(conversion.V(0, 0), 240);
    EXPECT_EQ(conversion.U(1, 1), 240);
}

// An odd last column or row makes chroma samples of its own pixels alone.
TEST(Yuv420ConversionTest, AnOddLastColumnAndRowPairWithThemselves) {
    // 5 x 3 pixels give 3 x 2 chroma samples; column 2 covers only pixel column 4, and chroma row
    // 1 only pixel row 2.
    Conversion conversion(5, 3);
    conversion.Fill({255, 255, 255});
    for (int32_t y = 0; y < 3; ++y) {
        conversion.Set(4, y, {0, 255, 0});
    }
    // Painted after the green column, so the corner pixel (4, 2) ends up red, which the luma check
    // of 81 relies on.
    for (int32_t x = 0; x < 5; ++x) {
        conversion.Set(x, 2, {0, 0, 255});
    }
    conversion.Run();
    EXPECT_EQ(conversion.Y(4, 0), 145);
    EXPECT_EQ(conversion.Y(4, 2), 81);
    EXPECT_EQ(conversion.Y(0, 1), 235);
    // Pure green, from pixels (4, 0) and (4, 1) alone. In memory the pixel after (4, 0) is the
    // white (0, 1), so stepping past the row's end would pull this value towards 128.
    EXPECT_EQ(conversion.U(2, 0), 54);
    EXPECT_EQ(conversion.V(2, 0), 34);
    EXPECT_EQ(conversion.U(0, 1), 90);
    EXPECT_EQ(conversion.V(1, 1), 240);
    EXPECT_EQ(conversion.U(0, 0), 128);
    EXPECT_EQ(conversion.V(0, 0), 128);
}

}  // namespace
}  // namespace tarveny
