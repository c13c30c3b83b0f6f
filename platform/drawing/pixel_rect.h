#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarveny {

// A point in a device context's logical coordinates, in pixels.
struct PixelPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const PixelPoint&) const = default;
};

// A rectangle in pixels as the device contexts take it: the columns left to right - 1 and
// the rows top to bottom - 1 (right and bottom lie just outside). A rectangle whose right
// is not beyond its left, or whose bottom is not below its top, is empty.
struct PixelRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    // The rectangle of that size whose top-left corner is (x, y); the far edges stop at
    // the largest coordinate rather than wrap.
    static constexpr PixelRect FromSize(int32_t x, int32_t y, int32_t width, int32_t height) {
        return {x, y, SaturatedSum(x, width), SaturatedSum(y, height)};
    }

    // right - left and bottom - top, 0 for an empty rectangle.
    constexpr int32_t Width() const { return Extent(left, right); }
    constexpr int32_t Height() const { return Extent(top, bottom); }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr PixelPoint TopLeft() const { return {left, top}; }
    // The point lies inside: columns left..right - 1, rows top..bottom - 1.
    constexpr bool Contains(PixelPoint point) const {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    bool operator==(const PixelRect&) const = default;

  private:
    static constexpr int32_t Saturated(int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
    static constexpr int32_t SaturatedSum(int32_t a, int32_t b) {
        return Saturated(static_cast<int64_t>(a) + b);
    }
    static constexpr int32_t Extent(int32_t low, int32_t high) {
        return high <= low ? 0 : Saturated(static_cast<int64_t>(high) - low);
    }
};

}  // namespace tarveny
