/*
 * Draws points, lines and filled ellipses straight into a caller's frame buffer. The public
 * functions first check the buffer with FitsFrame, then send their pixels through Plot, which
 * drops those outside the frame. Shapes may therefore lie partly or wholly outside and still
 * return true.
 */
#include "media/picture/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "media/picture/picture_pixels.h"

namespace tarveny {
namespace {

bool FitsFrame(std::span<uint8_t> buffer, int32_t width, int32_t height) {
    // The signs are tested first, so FrameByteCount is not asked about negative sizes.
    return width >= 0 && height >= 0 && buffer.size() >= FrameByteCount(width, height);
}

void Plot(std::span<uint8_t> buffer, int32_t width, int32_t height, int64_t x, int64_t y, Rgb color) {
    // Coordinates stay 64-bit until this test has passed; narrowing them earlier could wrap a
    // distant point into the frame.
    if (x >= 0 && y >= 0 && x < width && y < height) {
        WritePixel(&buffer[PixelOffset(static_cast<int32_t>(x), static_cast<int32_t>(y), width)], color);
    }
}

}  // namespace

bool PlotPixel(std::span<uint8_t> buffer, int32_t width, int32_t height, int32_t x, int32_t y, Rgb color) {
    // Repeats Plot's bounds test because Plot skips silently and the caller is to learn whether
    // the pixel was written.
    if (!FitsFrame(buffer, width, height) || x < 0 || y < 0 || x >= width || y >= height) {
        return false;
    }
    Plot(buffer, width, height, x, y, color);
    return true;
}

bool DrawLine(std::span<uint8_t> buffer, int32_t width, int32_t height, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, Rgb color) {
    if (!FitsFrame(buffer, width, height)) {
        return false;
    }
    // Widened first, as the distance between two int32_t values can exceed their range.
    const int64_t dx = int64_t{x2} - x1;
    const int64_t dy = int64_t{y2} - y1;
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0) {
        Plot(buffer, width, height, x1, y1, color);
        return true;
    }
    const double stepX = static_cast<double>(dx) / static_cast<double>(steps);
    const double stepY = static_cast<double>(dy) / static_cast<double>(steps);
    // From (0, 0) to (4, 2) there are 4 steps with stepY 0.5, plotting (0, 0), (1, 0), (2, 1) and
    // (3, 1).
    for (int64_t i = 0; i < steps; ++i) {
        Plot(buffer, width, height, static_cast<int64_t>(x1 + static_cast<double>(i) * stepX),
             static_cast<int64_t>(y1 + static_cast<double>(i) * stepY), color);
    }
    return true;
}

bool FillEllipse(std::span<uint8_t> buffer, int32_t width, int32_t height, int32_t cx, int32_t cy, int32_t rx,
                 int32_t ry, Rgb color) {
    if (!FitsFrame(buffer, width, height) || rx < 1 || ry < 1) {
        return false;
    }
    // Clipping the box to the frame bounds the work for huge radii; an ellipse wholly outside
    // leaves an empty loop.
    const int64_t top = std::max<int64_t>(int64_t{cy} - ry - 1, 0);
    const int64_t bottom = std::min<int64_t>(int64_t{cy} + ry + 1, int64_t{height} - 1);
    const int64_t left = std::max<int64_t>(int64_t{cx} - rx - 1, 0);
    const int64_t right = std::min<int64_t>(int64_t{cx} + rx + 1, int64_t{width} - 1);
    for (int64_t j = top; j <= bottom; ++j) {
        for (int64_t i = left; i <= right; ++i) {
            const double u = static_cast<double>(i - cx) / rx;
            const double v = static_cast<double>(j - cy) / ry;
            // With rx = 4 and ry = 2, offset (3, 1) gives about 0.90 and is painted, while (4, 1)
            // gives about 1.12 and is not.
            if (std::sqrt(u * u + v * v) <= 1) {
                Plot(buffer, width, height, i, j, color);
            }
        }
    }
    return true;
}

}  // namespace tarveny
