#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/codecs/indexed_image.h"
#include "core/color/color_ref.h"
#include "tests/core/color/rgb_printing.h"

namespace tarveny::test {

// The colours the picture tests draw with.
namespace rgb {
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kBlue{0, 0, 255};
}  // namespace rgb

// Checks on pictures in the picture's layout (3 bytes a pixel, red, green, blue, top row
// first, unpadded).

inline Rgb PixelAt(std::span<const uint8_t> rgb, int width, int x, int y) {
    const std::size_t offset = (static_cast<std::size_t>(y) * width + x) * 3;
    return Rgb{rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

// Expects the pixels to be the colours given, in order (top row first), naming the case
// and the pixel when one differs.
inline void ExpectPixels(std::span<const uint8_t> rgb, int width, const std::vector<Rgb>& expected,
                         const std::string& label) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const int x = static_cast<int>(i) % width;
        const int y = static_cast<int>(i) / width;
        EXPECT_EQ(PixelAt(rgb, width, x, y), expected[i]) << label << ", pixel " << i;
    }
}

// Expects the pixels to show the indexed picture's colours.
inline void ExpectIndexedPixels(std::span<const uint8_t> rgb, const IndexedImage& indexed,
                                const std::string& label) {
    std::vector<Rgb> colors;
    for (uint8_t index : indexed.indices) {
        colors.push_back(indexed.palette[index]);
    }
    ExpectPixels(rgb, indexed.width, colors, label);
}

// A picture of one colour.
inline std::vector<uint8_t> FilledPixels(int width, int height, Rgb color) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < width * height; ++i) {
        rgb.insert(rgb.end(), {color.red, color.green, color.blue});
    }
    return rgb;
}

// The mean of |a − b| over all bytes; infinity when the sizes differ.
inline double MeanAbsoluteDifference(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    if (a.size() != b.size() || a.empty()) {
        return INFINITY;
    }
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(int{a[i]} - int{b[i]});
    }
    return sum / static_cast<double>(a.size());
}

inline std::size_t CountDistinctColors(std::span<const uint8_t> rgb) {
    std::set<uint32_t> colors;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        colors.insert(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    }
    return colors.size();
}

}  // namespace tarveny::test
