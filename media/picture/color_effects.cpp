/*
 * Recolours a picture in place, each pixel independently of its neighbours. Effects on whole
 * pixels go through ChangeEachPixel; those that mix colours turn the three bytes into fractions or
 * HSL and store the result with WriteFraction. Effects whose new byte depends on the old byte
 * alone first fill a table of 256 entries, which MapEachByte then runs over the rows. Tints,
 * factors and tables are worked out before the rows start and are only read after that.
 */
#include "media/picture/color_effects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/color/color_spaces.h"
#include "core/picture/picture.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_math.h"
#include "media/picture/row_progress.h"

namespace tarveny {
namespace {

constexpr float kColorByteToFraction = 0.003921569f;

RgbFraction ToFraction(const uint8_t* pixel) {
    return {pixel[0] * kColorByteToFraction, pixel[1] * kColorByteToFraction,
            pixel[2] * kColorByteToFraction};
}

RgbFraction ToFraction(Rgb color) {
    return {color.red * kColorByteToFraction, color.green * kColorByteToFraction,
            color.blue * kColorByteToFraction};
}

void WriteFraction(uint8_t* pixel, RgbFraction color) {
    pixel[0] = ToChannel(color.red * 255.0f);
    pixel[1] = ToChannel(color.green * 255.0f);
    pixel[2] = ToChannel(color.blue * 255.0f);
}

template <typename ChangePixel>
bool ChangeEachPixel(Picture& picture, const ChangePixel& changePixel) {
    // The RowProgress temporary lives until the whole call expression ends, so it outlasts the
    // work on the rows. changePixel may run for several rows at once and must not write shared
    // state.
    return ChangePixelsInParallel(picture, RowProgress(picture, picture.GetHeight()), changePixel);
}

// Maps every byte through a table of 256 entries.
bool MapEachByte(Picture& picture, const RowProgress& progress, const std::array<uint8_t, 256>& table) {
    return ChangeRowsInParallel(picture, progress, [&](int32_t, std::span<uint8_t> row) {
        for (uint8_t& byte : row) {
            byte = table[byte];
        }
    });
}

}  // namespace

bool AddColor(Picture& picture, int32_t red, int32_t green, int32_t blue) {
    // 64-bit deltas keep the sum from overflowing before the clamp, even near INT32_MAX; 200 + 100
    // gives 300 and is stored as 255.
    const std::array<int64_t, 3> deltas{red, green, blue};
    return ChangeEachPixel(picture, [&](uint8_t* pixel) {
        for (std::size_t c = 0; c < 3; ++c) {
            pixel[c] = static_cast<uint8_t>(std::clamp<int64_t>(pixel[c] + deltas[c], 0, 255));
        }
    });
}

bool Ghost(Picture& picture, float k) {
    return ChangeEachPixel(picture, [&](uint8_t* pixel) {
        Hsl hsl = RgbToHsl(ToFraction(pixel));
        // Lightness 0.2 with k 0.75 gives 0.8 · 0.75 + 0.25 · 0.2 = 0.65.
        hsl.lightness = (1 - hsl.lightness) * k + (1 - k) * hsl.lightness;
        WriteFraction(pixel, HslToRgb(hsl));
    });
}

bool OldFilm(Picture& picture, Rgb tint, int32_t amount) {
    const float k = static_cast<float>(amount) * 0.01f;
    const Hsl tintHsl = RgbToHsl(ToFraction(tint));
    return ChangeEachPixel(picture, [&](uint8_t* pixel) {
        const Hsl own = RgbToHsl(ToFraction(pixel));
        const RgbFraction tinted = HslToRgb({tintHsl.hue, tintHsl.saturation, own.lightness});
        const RgbFraction original = ToFraction(pixel);
        WriteFraction(pixel, {(1 - k) * original.red + k * tinted.red,
                              (1 - k) * original.green + k * tinted.green,
                              (1 - k) * original.blue + k * tinted.blue});
    });
}

bool Tint(Picture& picture, Rgb tint, float percent, Rgb key) {
    const float k = percent * 0.01f;
    const RgbFraction target = ToFraction(tint);
    return ChangeEachPixel(picture, [&](uint8_t* pixel) {
        // The key is compared as exact bytes before any conversion, so a colour one step away from
        // it is still tinted.
        if (ReadPixel(pixel) == key) {
            return;
        }
        const RgbFraction own = ToFraction(pixel);
        WriteFraction(pixel, {own.red * (1 - k) + k * target.red, own.green * (1 - k) + k * target.green,
                              own.blue * (1 - k) + k * target.blue});
    });
}

bool Posterize(Picture& picture, int32_t level) {
    // A level of 0 would make the step 0 and the division by it below meaningless.
    if (level < 1) {
        return false;
    }
    const float step = static_cast<float>(level) * 2.55f;
    const auto q = static_cast<int64_t>(step);
    std::array<uint8_t, 256> table{};
    for (std::size_t v = 0; v < table.size(); ++v) {
        // At level 30 the step is 76.5 and q is 76, so v = 200 holds 2 whole steps and becomes
        // 152. Above level 100 the step exceeds 255 and every byte becomes 0.
        const auto steps = static_cast<int64_t>(static_cast<float>(v) / step);
        table[v] = static_cast<uint8_t>(std::clamp<int64_t>(q * steps, 0, 255));
    }
    // Rows are reported over twice the height: the fraction runs to 0.5.
    return MapEachByte(picture, RowProgress(picture, 2 * picture.GetHeight()), table);
}

bool NormalizeLightness(Picture& picture) {
    return ChangeEachPixel(picture, [](uint8_t* pixel) {
        Hsl hsl = RgbToHsl(ToFraction(pixel));
        // Greys have no saturation, so black, white and the greys between all end as the same mid
        // grey.
        hsl.lightness = 0.5f;
        WriteFraction(pixel, HslToRgb(hsl));
    });
}

bool PowerCurve(Picture& picture, int32_t amount) {
    const float exponent = static_cast<float>(amount) * 0.01f + 1;
    std::array<uint8_t, 256> table{};
    for (std::size_t v = 0; v < table.size(); ++v) {
        // Amount 100 gives exponent 2, which takes v = 128 to 255 · 0.502², about 64.
        table[v] = ToChannel(255.0 * std::pow(static_cast<double>(v) / 255.0, static_cast<double>(exponent)));
    }
    // Exact ends: pow's last bit must not turn 255 into 254.
    table[255] = 255;
    return MapEachByte(picture, RowProgress(picture, picture.GetHeight()), table);
}

}  // namespace tarveny
