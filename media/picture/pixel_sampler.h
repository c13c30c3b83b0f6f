#pragma once

#include <cmath>
#include <cstdint>
#include <span>

#include "core/color/color_ref.h"
#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_math.h"

namespace tarveny {

// What bilinear sampling does with the neighbours of a position that lie outside the
// picture: skip them, or mix in the colour that came in (the caller's default colour).
enum class OutsideSamples { Skipped = 1, Incoming };

// Reads a frame at fractional positions, the way every geometric operation does. The frame
// is viewed, not copied: it must outlive the sampler and keep its size.
class PixelSampler {
  public:
    // A frame of width × height pixels; a block of another size gives a sampler that finds
    // nothing. Mode: Picture::kNearestSampling or Picture::kBilinearSampling; any other
    // mode finds nothing.
    PixelSampler(std::span<const uint8_t> pixels, int32_t width, int32_t height, int32_t mode);
    // The picture's pixels (or the buffer, when given) in the picture's sampling mode; a
    // packed picture without a buffer finds nothing.
    static PixelSampler Of(const Picture& picture, std::span<const uint8_t> buffer = {});

    // The colour at (x, y); color carries the default colour in and the result out. True
    // when a pixel of the frame took part; false, color untouched, otherwise (also for a
    // position that is not finite).
    //  - nearest: the pixel at the truncated position;
    //  - bilinear: the four neighbours of (floor x, floor y), weighted by the distances;
    //    outside neighbours add the incoming colour or nothing, as `outside` says; the sum
    //    is rounded.
    bool At(float x, float y, Rgb& color, OutsideSamples outside) const;

    // Cubic B-spline over the 4 × 4 neighbours, rounded; near the border (within one pixel
    // of the first and two of the last row or column) At() with the incoming colour.
    bool Bicubic(float x, float y, Rgb& color) const;

  private:
    bool Nearest(float x, float y, Rgb& color) const;
    bool Bilinear(float x, float y, Rgb& color, OutsideSamples outside) const;
    bool BilinearInside(int32_t u, int32_t v, float fx, float fy, Rgb& color) const;
    bool BilinearNearBorder(int64_t u, int64_t v, float fx, float fy, Rgb& color, OutsideSamples outside) const;
    bool IsInside(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    const uint8_t* PixelAt(int64_t x, int64_t y) const {
        return pixels_.data() + PixelOffset(static_cast<int32_t>(x), static_cast<int32_t>(y), width_);
    }

    std::span<const uint8_t> pixels_;
    int32_t width_;
    int32_t height_;
    int32_t mode_;
};

// The sampling below runs for every pixel of the geometric operations, so it is inline.

inline bool PixelSampler::At(float x, float y, Rgb& color, OutsideSamples outside) const {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    switch (mode_) {
        case Picture::kNearestSampling:
            return Nearest(x, y, color);
        case Picture::kBilinearSampling:
            return Bilinear(x, y, color, outside);
        default:
            return false;
    }
}

inline bool PixelSampler::Nearest(float x, float y, Rgb& color) const {
    const int32_t column = TruncateToInt32(x);
    const int32_t row = TruncateToInt32(y);
    if (!IsInside(column, row)) {
        return false;
    }
    color = ReadPixel(PixelAt(column, row));
    return true;
}

inline bool PixelSampler::Bilinear(float x, float y, Rgb& color, OutsideSamples outside) const {
    // Truncation is the floor from 0 up; below 2^31 it cannot overflow.
    constexpr float kTruncationLimit = 2147483648.0f;
    if (x >= 0 && y >= 0 && x < kTruncationLimit && y < kTruncationLimit) {
        const auto u = static_cast<int32_t>(x);
        const auto v = static_cast<int32_t>(y);
        if (u + 1 < width_ && v + 1 < height_) {
            return BilinearInside(u, v, x - static_cast<float>(u), y - static_cast<float>(v), color);
        }
    }
    const int64_t u = TruncateToInt32(std::floor(x));
    const int64_t v = TruncateToInt32(std::floor(y));
    return BilinearNearBorder(u, v, std::fabs(x - static_cast<float>(u)), std::fabs(y - static_cast<float>(v)),
                              color, outside);
}

// All four neighbours inside: the sums of BilinearNearBorder in the same order, so the
// bytes are the same. At a whole position the weights are 1, 0, 0, 0.
inline bool PixelSampler::BilinearInside(int32_t u, int32_t v, float fx, float fy, Rgb& color) const {
    const uint8_t* top = PixelAt(u, v);
    if (fx == 0 && fy == 0) {
        color = ReadPixel(top);
        return true;
    }
    const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const uint8_t* bottom = top + static_cast<std::size_t>(width_) * 3;
    const float weightSum = weights[0] + weights[1] + weights[2] + weights[3];
    if (!(weightSum > 0)) {
        return false;
    }
    // Weights and pixels are at least 0, so the mean is too.
    const auto channel = [&](int c) {
        const float sum = weights[0] * top[c] + weights[1] * top[3 + c] + weights[2] * bottom[c] +
                          weights[3] * bottom[3 + c];
        return RoundNonNegativeToChannel(sum / weightSum);
    };
    color = {channel(0), channel(1), channel(2)};
    return true;
}

}  // namespace tarveny
