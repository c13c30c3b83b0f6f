/*
 * Converts colours between RGB and three hue-based forms: floating-point HSL, floating-point HSV
 * and an integer HSV with 252 hue steps. Each forward conversion takes the largest and smallest
 * channel, derives the hue from which channel is largest, and treats greys apart because their hue
 * would need a division by zero. Both HSV inverses split the hue into a sector and a position
 * within it and share SectorChannels, while the HSL inverse evaluates one curve three times.
 */
#include "core/color/color_spaces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/color/mul_div255_table.h"

namespace tarveny {
namespace {

// The six 60-degree sectors of the HSV hexcone: (red, green, blue) from the value v and
// the intermediate levels p, q and t.
template <typename Channel>
std::array<Channel, 3> SectorChannels(int32_t sector, Channel v, Channel p, Channel q, Channel t) {
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        // Sector 5, and also the -1 and 6 that HsvToRgb passes for hues outside the circle.
        default:
            return {v, p, q};
    }
}

// Rounds to nearest, so 0.5 gives 128. A negative value or a NaN fails the comparison and gives 0,
// which keeps the cast within the range of a byte.
uint8_t FractionToByte(double fraction) {
    const double scaled = fraction * 255.0 + 0.5;
    return scaled >= 0 ? static_cast<uint8_t>(std::min(scaled, 255.0)) : 0;
}

}  // namespace

Hsl RgbToHsl(RgbFraction rgb) {
    const float maximum = std::max({rgb.red, rgb.green, rgb.blue});
    const float minimum = std::min({rgb.red, rgb.green, rgb.blue});
    Hsl hsl;
    hsl.lightness = (maximum + minimum) / 2;
    // A grey leaves with hue and saturation 0, before delta could be a zero divisor.
    if (maximum == minimum) {
        return hsl;
    }
    const float delta = maximum - minimum;
    // The divisor is the widest spread possible at this lightness. For (1, 0.5, 0.5) the lightness
    // is 0.75 and the saturation 0.5 / (2 - 1.5) = 1.
    hsl.saturation =
        hsl.lightness < 0.5f ? delta / (maximum + minimum) : delta / (2 - maximum - minimum);
    float hue = 0;
    // Comparing floats for equality works here because maximum is a copy of one of the channels.
    // On a tie red wins over green, and green over blue. The hue is counted in sixths of a turn
    // until it is scaled below.
    if (rgb.red == maximum) {
        hue = (rgb.green - rgb.blue) / delta;
    } else if (rgb.green == maximum) {
        hue = (rgb.blue - rgb.red) / delta + 2;
    } else {
        hue = (rgb.red - rgb.green) / delta + 4;
    }
    hue *= 0.16666667f;
    // Happens when red is largest and blue exceeds green: (1, 0, 0.5) gives -0.5 / 6, which
    // becomes about 0.917.
    if (hue < 0) {
        hue += 1;
    }
    hsl.hue = hue;
    return hsl;
}

// Follows a trapezoid over the turn: up from m1 to m2 in the first sixth, level to one half, down
// to m1 at two thirds, then flat. One wrap is enough for HslToRgb, whose offsets of a third keep a
// hue of 0..1 within -1/3..4/3.
float HueToChannel(float m1, float m2, float x) {
    if (x < 0) {
        x += 1;
    } else if (x > 1) {
        x -= 1;
    }
    if (6 * x < 1) {
        return m1 + (m2 - m1) * 6 * x;
    }
    if (2 * x < 1) {
        return m2;
    }
    if (3 * x < 2) {
        return m1 + (m2 - m1) * (0.6666667f - x) * 6;
    }
    return m1;
}

RgbFraction HslToRgb(Hsl hsl) {
    if (hsl.saturation == 0) {
        return {hsl.lightness, hsl.lightness, hsl.lightness};
    }
    // m2 is the largest channel and m1 the smallest, with the lightness as their mean. Lightness
    // 0.75 and saturation 1 give m2 = 1 and m1 = 0.5.
    const float m2 = hsl.lightness <= 0.5f
                         ? hsl.lightness * (1 + hsl.saturation)
                         : hsl.lightness + hsl.saturation - hsl.lightness * hsl.saturation;
    const float m1 = 2 * hsl.lightness - m2;
    return {HueToChannel(m1, m2, hsl.hue + 0.33333334f), HueToChannel(m1, m2, hsl.hue),
            HueToChannel(m1, m2, hsl.hue - 0.33333334f)};
}

Hsv RgbToHsv(Rgb rgb) {
    const double red = rgb.red / 255.0;
    const double green = rgb.green / 255.0;
    const double blue = rgb.blue / 255.0;
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    Hsv hsv;
    hsv.value = maximum;
    hsv.saturation = maximum != 0 ? (maximum - minimum) / maximum : 0;
    // Covers black too, whose saturation was set to 0 above instead of dividing by a zero maximum.
    // HsvToRgb does not read the hue of a grey.
    if (hsv.saturation == 0) {
        hsv.hue = 360;
        return hsv;
    }
    const double delta = maximum - minimum;
    if (red == maximum) {
        hsv.hue = (green - blue) / delta;
    } else if (green == maximum) {
        hsv.hue = 2 + (blue - red) / delta;
    } else {
        hsv.hue = 4 + (red - green) / delta;
    }
    hsv.hue *= 60;
    if (hsv.hue < 0) {
        hsv.hue += 360;
    }
    return hsv;
}

Rgb HsvToRgb(Hsv hsv) {
    if (hsv.saturation == 0) {
        const uint8_t grey = FractionToByte(hsv.value);
        return {grey, grey, grey};
    }
    const double hue = (hsv.hue == 360 || !std::isfinite(hsv.hue)) ? 0 : hsv.hue;
    const double sectorStart = std::floor(hue / 60);
    // The position within the sector, 0 up to 1. p is the lowest channel, q falls from v to p as f
    // grows, and t rises from p to v.
    const double f = hue / 60 - sectorStart;
    const double p = hsv.value * (1 - hsv.saturation);
    const double q = hsv.value * (1 - hsv.saturation * f);
    const double t = hsv.value * (1 - hsv.saturation * (1 - f));
    // Clamped before the cast because converting a double that does not fit an int32_t is
    // undefined. The hue is not reduced modulo 360: anything outside the circle takes the default
    // sector.
    const auto [red, green, blue] = SectorChannels(
        static_cast<int32_t>(std::clamp(sectorStart, -1.0, 6.0)), hsv.value, p, q, t);
    return {FractionToByte(red), FractionToByte(green), FractionToByte(blue)};
}

Hsv252 RgbToHsv252(Rgb rgb) {
    const int32_t red = rgb.red;
    const int32_t green = rgb.green;
    const int32_t blue = rgb.blue;
    const int32_t maximum = std::max({red, green, blue});
    const int32_t minimum = std::min({red, green, blue});
    int32_t delta = maximum - minimum;
    Hsv252 hsv;
    hsv.value = maximum;
    // Scaled to 255 and rounded: (200, 100, 50) gives (150 * 255 + 100) / 200 = 191. Any
    // difference between the channels gives at least 1, so only greys get 0.
    hsv.saturation = maximum == 0 ? 0 : (delta * 255 + (maximum + 1) / 2) / maximum;
    if (hsv.saturation == 0) {
        hsv.hue = 176;
        return hsv;
    }
    delta = std::max(delta, 1);
    const int32_t rounding = (delta + 1) / 2;
    int32_t angle = 0;
    if (red == maximum) {
        angle = ((green - blue) * 255 + rounding) / delta;
    } else if (green == maximum) {
        angle = ((blue - red) * 255 + rounding) / delta + 504;
    } else {
        angle = ((red - green) * 255 + rounding) / delta + 1008;
    }
    // Goes through whole degrees before reaching the 252 steps. For (200, 100, 50) the angle is
    // 85, the degrees are 5226 / 252 = 20 and the hue is 5220 / 360 = 14.
    int32_t degrees = (angle * 60 + 126) / 252;
    if (degrees < 0) {
        degrees += 360;
    }
    hsv.hue = (degrees * 252 + 180) / 360;
    return hsv;
}

Rgb HsvToRgb252(Hsv252 hsv) {
    const int32_t v = std::clamp(hsv.value, 0, 255);
    const int32_t s = std::clamp(hsv.saturation, 0, 255);
    if (s == 0) {
        return {static_cast<uint8_t>(v), static_cast<uint8_t>(v), static_cast<uint8_t>(v)};
    }
    // Hue 14 gives 5167 / 252 = 20 degrees again. Hue 252 gives 360, a full turn, which is folded
    // back to 0.
    int32_t degrees = (hsv.hue * 360 + 127) / 252;
    if (degrees == 360) {
        degrees = 0;
    }
    const int32_t sector = degrees / 60;
    const int32_t f = (degrees % 60 * 255 + 30) / 60;
    const MulDiv255Table table;
    const int32_t p = table.At(static_cast<uint8_t>(v), static_cast<uint8_t>(255 - s));
    // 65025 is 255 * 255, the scale of s * f, and 32512 rounds. Value 200, saturation 191 and hue
    // 14 give f = 85, p = 50 and t = 100, so (200, 100, 50) comes back.
    const int32_t q = ((65025 - s * f) * v + 32512) / 65025;
    const int32_t t = ((65025 - (255 - f) * s) * v + 32512) / 65025;
    const auto [red, green, blue] = SectorChannels(sector, v, p, q, t);
    return {static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue)};
}

}  // namespace tarveny
