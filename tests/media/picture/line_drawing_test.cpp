/*
 * Draws with PlotPixel, DrawLine and FillEllipse into plain 12 × 12 buffers of three bytes per
 * pixel and compares the painted points as text. Buffers start at zero, so Painted can recognise
 * the ink by its value 9.
 */
#include <gtest/gtest.h>

#include <vector>

#include "media/picture/line_drawing.h"

namespace tarveny {
namespace {

constexpr Rgb kInk{9, 9, 9};

// The points painted in a 12 × 12 buffer, as "x,y" in row order.
std::vector<std::string> Painted(const std::vector<uint8_t>& buffer) {
    std::vector<std::string> points;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Only the first of the three bytes is read; point (4, 5) starts at byte (5 * 12 + 4)
            // * 3 = 192.
            if (buffer[static_cast<std::size_t>(y * 12 + x) * 3] == 9) {
                points.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        }
    }
    return points;
}

TEST(DrawLineTest, StopsBeforeTheSecondEndPoint) {
    std::vector<uint8_t> buffer(12 * 12 * 3);
    ASSERT_TRUE(DrawLine(buffer, 12, 12, 10, 10, 0, 10, kInk));
    EXPECT_EQ(Painted(buffer), (std::vector<std::string>{"1,10", "2,10", "3,10", "4,10", "5,10", "6,10", "7,10",
                                                         "8,10", "9,10", "10,10"}));
    std::vector<uint8_t> point(12 * 12 * 3);
    // With equal end points nothing would remain before the second one, yet the single point is
    // still painted.
    ASSERT_TRUE(DrawLine(point, 12, 12, 4, 5, 4, 5, kInk));
    EXPECT_EQ(Painted(point), (std::vector<std::string>{"4,5"}));
    std::vector<uint8_t> steep(12 * 12 * 3);
    ASSERT_TRUE(DrawLine(steep, 12, 12, 0, 0, 2, 4, kInk));
    // The longer side sets the four steps; x grows by 0.5 each time and is cut down: 0, 0.5, 1,
    // 1.5 give 0, 0, 1, 1.
    EXPECT_EQ(Painted(steep), (std::vector<std::string>{"0,0", "0,1", "1,2", "1,3"}));
}

TEST(LineDrawingTest, SkipsOutsideAndRefusesShortBuffers) {
    std::vector<uint8_t> buffer(12 * 12 * 3);
    EXPECT_FALSE(PlotPixel(buffer, 12, 12, 12, 0, kInk));
    EXPECT_TRUE(PlotPixel(buffer, 12, 12, 11, 11, kInk));
    ASSERT_TRUE(DrawLine(buffer, 12, 12, -5, 3, 20, 3, kInk));
    // One byte less than the 432 needed is refused, even for pixels that would fit.
    std::vector<uint8_t> shortBuffer(12 * 12 * 3 - 1);
    EXPECT_FALSE(PlotPixel(shortBuffer, 12, 12, 0, 0, kInk));
    EXPECT_FALSE(DrawLine(shortBuffer, 12, 12, 0, 0, 3, 3, kInk));
    EXPECT_FALSE(FillEllipse(shortBuffer, 12, 12, 5, 5, 2, 2, kInk));
}

TEST(FillEllipseTest, FillsInsideTheRadii) {
    std::vector<uint8_t> buffer(12 * 12 * 3);
    ASSERT_TRUE(FillEllipse(buffer, 12, 12, 5, 5, 2, 1, kInk));
    // Point (4, 4) is left out because (1 / 2)² + (1 / 1)² = 1.25 exceeds 1; (3, 5) gives exactly
    // 1 and is filled.
    EXPECT_EQ(Painted(buffer), (std::vector<std::string>{"5,4", "3,5", "4,5", "5,5", "6,5", "7,5", "5,6"}));
    EXPECT_FALSE(FillEllipse(buffer, 12, 12, 5, 5, 0, 1, kInk));
}

}  // namespace
}  // namespace tarveny
