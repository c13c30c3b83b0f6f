#pragma once

#include <cstdint>

namespace tarveny {

// A colour value as every stored colour keeps it: red in the low byte, green in the
// second, blue in the third (the Windows COLORREF layout).
using ColorRef = uint32_t;

constexpr ColorRef MakeColorRef(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<ColorRef>(red) | (static_cast<ColorRef>(green) << 8) |
           (static_cast<ColorRef>(blue) << 16);
}
constexpr uint8_t RedOf(ColorRef color) {
    return static_cast<uint8_t>(color);
}
constexpr uint8_t GreenOf(ColorRef color) {
    return static_cast<uint8_t>(color >> 8);
}
constexpr uint8_t BlueOf(ColorRef color) {
    return static_cast<uint8_t>(color >> 16);
}

// One colour as three bytes, the order of a pixel; also a palette entry.
struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

constexpr ColorRef ToColorRef(Rgb color) {
    return MakeColorRef(color.red, color.green, color.blue);
}
constexpr Rgb ToRgb(ColorRef color) {
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

}  // namespace tarveny
