#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarveny::test {

// The smallest rectangle (inclusive bounds) holding every pixel in which an RGB block,
// top row first, differs from a reference block of the same size: where drawing left ink.
struct InkBounds {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool Empty() const { return right < left; }
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

inline InkBounds FindInk(const std::vector<uint8_t>& block, const std::vector<uint8_t>& reference,
                         int width, int height) {
    InkBounds ink{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            if (!std::equal(block.begin() + at, block.begin() + at + 3, reference.begin() + at)) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                       std::max(ink.bottom, y)};
            }
        }
    }
    return ink;
}

}  // namespace tarveny::test
