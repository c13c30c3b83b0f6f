#pragma once

#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny {

// Colour-space conversions used by the photo effects. Each reproduces the formulas the
// effects were tuned with, rounding and special values included.

// Channels as fractions 0..1.
struct RgbFraction {
    float red = 0;
    float green = 0;
    float blue = 0;
};

// Hue 0..1 (a full turn), saturation and lightness 0..1.
struct Hsl {
    float hue = 0;
    float saturation = 0;
    float lightness = 0;
};

// Hue in degrees, saturation and value 0..1. A grey has hue 360.
struct Hsv {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};

// The integer form: hue 0..251 for a full turn (252 steps, so that the six sectors of 60
// degrees are 42 steps each), saturation and value 0..255. A grey has hue 176.
struct Hsv252 {
    int32_t hue = 0;
    int32_t saturation = 0;
    int32_t value = 0;
};

Hsl RgbToHsl(RgbFraction rgb);
RgbFraction HslToRgb(Hsl hsl);
// One channel of HslToRgb for the hue x (brought into 0..1) between m1 and m2.
float HueToChannel(float m1, float m2, float x);

Hsv RgbToHsv(Rgb rgb);
// Hue 360 counts as 0; each byte is truncate(x × 255 + 0.5).
Rgb HsvToRgb(Hsv hsv);

Hsv252 RgbToHsv252(Rgb rgb);
Rgb HsvToRgb252(Hsv252 hsv);

}  // namespace tarveny
