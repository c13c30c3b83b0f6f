/*
 * Builds RGB test pictures from packed colour values and reads drawn pixels back through the
 * context to find, count or compare colours. The searches for bounds share one template that takes
 * a pixel test, while the counts and fill checks first copy the rectangle's pixels into a vector.
 * Rectangles are half-open throughout: the right column and bottom row named by the edges are not
 * read.
 */
#include "tests/support/drawing_probe.h"

#include <algorithm>

namespace tarveny {

void PrintTo(const PixelRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

void PrintTo(const PixelPoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace tarveny

namespace tarveny::test {

std::vector<uint8_t> SolidRgbRows(int32_t width, int32_t height, uint32_t color) {
    // The width is widened first, so the product is computed as size_t and not in 32 bits.
    return RgbRowsOf(std::vector<uint32_t>(static_cast<size_t>(width) * height, color));
}

std::vector<uint8_t> RgbRowsOf(std::span<const uint32_t> colors) {
    std::vector<uint8_t> rows;
    rows.reserve(colors.size() * 3);
    for (uint32_t color : colors) {
        // Red comes from the low byte, so 0xFF0000 (blue) becomes the bytes 0, 0, 255.
        rows.push_back(static_cast<uint8_t>(color));
        rows.push_back(static_cast<uint8_t>(color >> 8));
        rows.push_back(static_cast<uint8_t>(color >> 16));
    }
    return rows;
}

namespace {

// The smallest rectangle holding every pixel of the area for which the test holds.
template <typename Test>
PixelRect BoundsWhere(const CDC& dc, const PixelRect& area, Test test) {
    // The bounds start inside out, so the first match sets all four edges: in the area (0, 0, 10,
    // 10) a lone match at (3, 4) gives (3, 4, 4, 5).
    PixelRect bounds{area.right, area.bottom, area.left, area.top};
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (test(dc.GetPixel(x, y))) {
                bounds = {std::min(bounds.left, x), std::min(bounds.top, y),
                          std::max(bounds.right, x + 1), std::max(bounds.bottom, y + 1)};
            }
        }
    }
    // Without a match the edges are still inverted, so a default rectangle is returned in their
    // place.
    return bounds.IsEmpty() ? PixelRect{} : bounds;
}

}  // namespace

PixelRect BoundsOfColor(const CDC& dc, const PixelRect& area, uint32_t color) {
    return BoundsWhere(dc, area, [color](uint32_t pixel) { return pixel == color; });
}

PixelRect BoundsOfInk(const CDC& dc, const PixelRect& area, uint32_t background) {
    return BoundsWhere(dc, area, [background](uint32_t pixel) { return pixel != background; });
}

int64_t CountInk(const CDC& dc, const PixelRect& area, uint32_t background) {
    const std::vector<uint32_t> pixels = PixelsOf(dc, area);
    return std::count_if(pixels.begin(), pixels.end(),
                         [background](uint32_t pixel) { return pixel != background; });
}

bool IsFilledWith(const CDC& dc, const PixelRect& rect, uint32_t color) {
    const std::vector<uint32_t> pixels = PixelsOf(dc, rect);
    // A rectangle without pixels counts as filled, since all_of holds for an empty range.
    return std::all_of(pixels.begin(), pixels.end(),
                       [color](uint32_t pixel) { return pixel == color; });
}

std::vector<uint32_t> PixelsOf(const CDC& dc, const PixelRect& rect) {
    std::vector<uint32_t> pixels;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            pixels.push_back(dc.GetPixel(x, y));
        }
    }
    return pixels;
}

bool ShowsQuad(const CDC& dc, const PixelRect& rect) {
    // An odd size gives its extra pixel to the right or bottom quarters: a width of 5 from left 0
    // splits at 2, into columns 0 to 1 and 2 to 4.
    const int32_t middleX = rect.left + rect.Width() / 2;
    const int32_t middleY = rect.top + rect.Height() / 2;
    return IsFilledWith(dc, {rect.left, rect.top, middleX, middleY}, colors::kQuad[0]) &&
           IsFilledWith(dc, {middleX, rect.top, rect.right, middleY}, colors::kQuad[1]) &&
           IsFilledWith(dc, {rect.left, middleY, middleX, rect.bottom}, colors::kQuad[2]) &&
           IsFilledWith(dc, {middleX, middleY, rect.right, rect.bottom}, colors::kQuad[3]);
}

}  // namespace tarveny::test
