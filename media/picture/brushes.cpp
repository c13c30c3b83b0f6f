/*
 * Applies one round brush dab to a picture. Dab finds the pixels under the brush and hands each
 * one, with its mask byte, to the caller's treatment, which changes the colour and sets the mark.
 * The marks outlive the call, so overlapping dabs of one stroke can recognise pixels already
 * treated.
 */
#include "media/picture/brushes.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "core/progress_hooks.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

// Calls treat(pixel, mask byte) for every pixel of the dab inside the picture.
template <typename Treat>
bool Dab(Picture& picture, int32_t cx, int32_t cy, int32_t size, const Treat& treat) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    // Has to come before GetMask, since the treatments read and write a mask byte for every pixel
    // they get.
    if (picture.HasNoMask()) {
        picture.CreateEmptyMask();
    }
    uint8_t* mask = picture.GetMask();
    const int64_t width = picture.GetWidth();
    const int64_t height = picture.GetHeight();
    const int64_t half = size / 2;
    // The brush's candidate square runs from half + 2 before the centre to half + 1 after.
    const int64_t top = std::max<int64_t>(int64_t{cy} - half - 2, 0);
    const int64_t bottom = std::min<int64_t>(int64_t{cy} + half + 1, height - 1);
    const int64_t left = std::max<int64_t>(int64_t{cx} - half - 2, 0);
    const int64_t right = std::min<int64_t>(int64_t{cx} + half + 1, width - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        if (!ReportProgress(picture.GetProgressText(), 0.5)) {
            return false;
        }
        for (int64_t x = left; x <= right; ++x) {
            const double distance = std::hypot(static_cast<double>(x - cx), static_cast<double>(y - cy));
            // Truncation widens the disc to distances below half + 1. Size 5 gives half 2: offset
            // (2, 2) at 2.83 is in, (3, 0) is out.
            if (TruncateToInt32(distance) > half) {
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(y * width + x);
            treat(&pixels[at * 3], mask[at]);
        }
    }
    return true;
}

}  // namespace

bool PaintDisc(Picture& picture, int32_t cx, int32_t cy, int32_t size, float opacity, Rgb color,
               BrushPass pass) {
    if (!std::isfinite(opacity)) {
        return false;
    }
    const uint8_t brush[3] = {color.red, color.green, color.blue};
    return Dab(picture, cx, cy, size, [&](uint8_t* pixel, uint8_t& marked) {
        // With EveryDab the colour builds up where dabs overlap: at opacity 0.5, 100 under a brush
        // of 200 becomes 150, then 175.
        if (pass == BrushPass::OncePerStroke && marked == 1) {
            return;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            pixel[c] = ToChannel((1 - opacity) * pixel[c] + opacity * brush[c]);
        }
        marked = 1;
    });
}

bool ReduceRedInDisc(Picture& picture, int32_t cx, int32_t cy, int32_t size, float strength) {
    if (!std::isfinite(strength)) {
        return false;
    }
    return Dab(picture, cx, cy, size, [&](uint8_t* pixel, uint8_t& marked) {
        if (marked != 0) {
            return;
        }
        const int32_t red = pixel[0];
        const int32_t others = pixel[1] + pixel[2];
        // red / (0.5 · others) > 1, without dividing by zero for black green and blue.
        if (red > 0.5f * static_cast<float>(others)) {
            // Red 200, green 60 and blue 41 at strength 0.5 give 100 + 0.5 · 50 = 125.
            pixel[0] = ToChannel((1 - strength) * static_cast<float>(red) +
                                 strength * static_cast<float>(others / 2));
        }
        // Set even when red was left alone, so each pixel is judged once per stroke and
        // overlapping dabs do not reduce it again.
        marked = 1;
    });
}

}  // namespace tarveny
