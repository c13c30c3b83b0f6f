/*
 * Holds the longer paths of sampling a frame at fractional positions: the checks when a sampler is
 * made, bilinear sampling at the border and the cubic B-spline. A frame whose byte count does not
 * match its size is dropped at construction, so later reads rely on width_ and height_ alone.
 * Bicubic hands positions near the border to At, which can lead back to BilinearNearBorder.
 */
#include "media/picture/pixel_sampler.h"

#include <array>
#include <cmath>

#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

constexpr int32_t kNoMode = -1;

// The cubic B-spline: (P(t + 2)³ − 4 P(t + 1)³ + 6 P(t)³ − 4 P(t − 1)³) / 6, P(t) = max(t, 0).
double CubicBSpline(double t) {
    const auto cube = [](double v) { return v > 0 ? v * v * v : 0.0; };
    return (cube(t + 2) - 4 * cube(t + 1) + 6 * cube(t) - 4 * cube(t - 1)) / 6;
}

}  // namespace

PixelSampler::PixelSampler(std::span<const uint8_t> pixels, int32_t width, int32_t height,
                           int32_t mode)
    : pixels_(pixels), width_(width), height_(height), mode_(mode) {
    if (width < 1 || height < 1 || pixels.size() != FrameByteCount(width, height)) {
        pixels_ = {};
        mode_ = kNoMode;
    }
}

PixelSampler PixelSampler::Of(const Picture& picture, std::span<const uint8_t> buffer) {
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    // A packed picture leaves the buffer empty, and the constructor then makes a sampler that
    // finds nothing.
    if (buffer.empty() && picture.HasPixels() && !picture.IsPacked()) {
        buffer = {picture.GetPixels(), FrameByteCount(width, height)};
    }
    return PixelSampler(buffer, width, height, picture.GetSamplingMode());
}

bool PixelSampler::BilinearNearBorder(int64_t u, int64_t v, float fx, float fy, Rgb& color,
                                      OutsideSamples outside) const {
    if (u < -1 || u > width_ || v < -1 || v > height_) {
        return false;
    }
    struct Neighbour {
        int64_t x;
        int64_t y;
        float weight;
    };
    // At x = -0.25, u is -1 and fx is 0.75, so column 0 weighs 0.75 and the outside column 0.25.
    const std::array<Neighbour, 4> neighbours{{{u, v, (1 - fx) * (1 - fy)},
                                               {u + 1, v, fx * (1 - fy)},
                                               {u, v + 1, (1 - fx) * fy},
                                               {u + 1, v + 1, fx * fy}}};
    std::array<float, 3> sums{};
    float weightSum = 0;
    bool anyInside = false;
    for (const Neighbour& n : neighbours) {
        Rgb sample;
        if (IsInside(n.x, n.y)) {
            sample = ReadPixel(PixelAt(n.x, n.y));
            anyInside = true;
        } else if (outside == OutsideSamples::Incoming) {
            // color still holds the caller's default here; it is overwritten only after the loop.
            sample = color;
        } else {
            continue;
        }
        sums[0] += n.weight * sample.red;
        sums[1] += n.weight * sample.green;
        sums[2] += n.weight * sample.blue;
        weightSum += n.weight;
    }
    // An inside neighbour can weigh 0, as at x = -1 with Skipped, which would leave 0 / 0 below.
    if (!anyInside || !(weightSum > 0)) {
        return false;
    }
    color = {RoundToChannel(sums[0] / weightSum), RoundToChannel(sums[1] / weightSum),
             RoundToChannel(sums[2] / weightSum)};
    return true;
}

bool PixelSampler::Bicubic(float x, float y, Rgb& color) const {
    const int32_t column = TruncateToInt32(x);
    const int32_t row = TruncateToInt32(y);
    // The loops read column - 1 to column + 2, so column must lie in 1..width_ - 3; rows likewise.
    if (!std::isfinite(x) || !std::isfinite(y) || mode_ == kNoMode || column < 1 ||
        column > width_ - 3 || row < 1 || row > height_ - 3) {
        return At(x, y, color, OutsideSamples::Incoming);
    }
    const float fx = x - static_cast<float>(column);
    const float fy = y - static_cast<float>(row);
    std::array<float, 3> sums{};
    for (int32_t n = -1; n <= 2; ++n) {
        const double weightY = CubicBSpline(n - fy);
        for (int32_t m = -1; m <= 2; ++m) {
            // The 16 weights sum to 1, so no division follows. At a whole position they are 1/6,
            // 4/6, 1/6, 0 along an axis, so even there the result is smoothed.
            const float weight = static_cast<float>(CubicBSpline(m - fx) * weightY);
            const uint8_t* pixel = PixelAt(column + m, row + n);
            for (std::size_t c = 0; c < 3; ++c) {
                sums[c] += weight * pixel[c];
            }
        }
    }
    color = {RoundToChannel(sums[0]), RoundToChannel(sums[1]), RoundToChannel(sums[2])};
    return true;
}

}  // namespace tarveny
