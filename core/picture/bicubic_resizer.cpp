#include "core/picture/bicubic_resizer.h"

#include <algorithm>
#include <cmath>

#include "core/picture/picture_limits.h"

namespace tarveny {
namespace {

constexpr int kChannels = 3;
// Keys' cubic kernel reaches 2 pixels either side of its centre.
constexpr double kKernelRadius = 2.0;

// Keys' cubic convolution kernel with a = -0.5.
double CubicKernel(double x) {
    x = std::abs(x);
    if (x <= 1.0) {
        return (1.5 * x - 2.5) * x * x + 1.0;
    }
    if (x < 2.0) {
        return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    }
    return 0.0;
}

// sums[i] += weight × row[i]. Written in fixed blocks over unaliased pointers so that the
// compiler vectorises it at -O2: it is most of the work of a shrink.
void AccumulateRow(const uint8_t* __restrict row, float weight, float* __restrict sums,
                   std::size_t length) {
    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        for (std::size_t j = 0; j < kBlock; ++j) {
            sums[i + j] += weight * row[i + j];
        }
    }
    for (; i < length; ++i) {
        sums[i] += weight * row[i];
    }
}

uint8_t ToByte(float value) {
    const float rounded = value + 0.5f;
    if (!(rounded > 0.0f)) {
        return 0;
    }
    return rounded >= 255.0f ? 255 : static_cast<uint8_t>(rounded);
}

}  // namespace

BicubicResizer::BicubicResizer(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                               int32_t targetHeight)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      targetWidth_(targetWidth),
      targetHeight_(targetHeight),
      valid_(IsPictureSizeAllowed(sourceWidth, sourceHeight) &&
             IsPictureSizeAllowed(targetWidth, targetHeight)) {
    if (valid_) {
        horizontal_ = ComputeWeights(sourceWidth, targetWidth);
        vertical_ = ComputeWeights(sourceHeight, targetHeight);
    }
}

BicubicResizer::AxisWeights BicubicResizer::ComputeWeights(int32_t sourceLength,
                                                           int32_t targetLength) {
    const double scale = static_cast<double>(targetLength) / sourceLength;
    // Shrinking stretches the kernel over 1/scale source pixels a target pixel.
    const double kernelScale = std::min(scale, 1.0);
    const double radius = kKernelRadius / kernelScale;
    AxisWeights axis;
    axis.first.reserve(static_cast<std::size_t>(targetLength));
    axis.count.reserve(static_cast<std::size_t>(targetLength));
    axis.offset.reserve(static_cast<std::size_t>(targetLength));
    std::vector<double> taps;
    for (int32_t i = 0; i < targetLength; ++i) {
        const double center = (i + 0.5) / scale - 0.5;
        const auto left = static_cast<int64_t>(std::floor(center - radius)) + 1;
        const auto right = static_cast<int64_t>(std::floor(center + radius));
        // Positions outside the source repeat the edge pixel, so their weight goes to it.
        const int64_t first = std::clamp<int64_t>(left, 0, sourceLength - 1);
        const int64_t last = std::clamp<int64_t>(right, 0, sourceLength - 1);
        taps.assign(static_cast<std::size_t>(last - first + 1), 0.0);
        double sum = 0.0;
        for (int64_t j = left; j <= right; ++j) {
            const double weight = CubicKernel((j - center) * kernelScale);
            taps[static_cast<std::size_t>(std::clamp<int64_t>(j, first, last) - first)] += weight;
            sum += weight;
        }
        axis.first.push_back(static_cast<int32_t>(first));
        axis.count.push_back(static_cast<int32_t>(taps.size()));
        axis.offset.push_back(axis.weights.size());
        for (double weight : taps) {
            axis.weights.push_back(static_cast<float>(weight / sum));
        }
    }
    return axis;
}

bool BicubicResizer::Resize(std::span<const uint8_t> source, std::span<uint8_t> target) const {
    if (!valid_ ||
        source.size() != static_cast<std::size_t>(sourceWidth_) *
                             static_cast<std::size_t>(sourceHeight_) * kChannels ||
        target.size() != static_cast<std::size_t>(targetWidth_) *
                             static_cast<std::size_t>(targetHeight_) * kChannels) {
        return false;
    }
    const std::size_t sourceRowLength = static_cast<std::size_t>(sourceWidth_) * kChannels;
    const std::size_t targetRowLength = static_cast<std::size_t>(targetWidth_) * kChannels;
    // One target row at a time: the source rows are first combined vertically into a row
    // of the source's width, which is then resampled horizontally.
    std::vector<float> column(sourceRowLength);
    for (int32_t y = 0; y < targetHeight_; ++y) {
        std::fill(column.begin(), column.end(), 0.0f);
        const auto taps = static_cast<std::size_t>(vertical_.count[static_cast<std::size_t>(y)]);
        const float* weights =
            vertical_.weights.data() + vertical_.offset[static_cast<std::size_t>(y)];
        for (std::size_t k = 0; k < taps; ++k) {
            const uint8_t* row =
                source.data() +
                (static_cast<std::size_t>(vertical_.first[static_cast<std::size_t>(y)]) + k) *
                    sourceRowLength;
            AccumulateRow(row, weights[k], column.data(), sourceRowLength);
        }
        uint8_t* out = target.data() + static_cast<std::size_t>(y) * targetRowLength;
        for (int32_t x = 0; x < targetWidth_; ++x) {
            const auto index = static_cast<std::size_t>(x);
            const float* xWeights = horizontal_.weights.data() + horizontal_.offset[index];
            const float* pixel =
                column.data() + static_cast<std::size_t>(horizontal_.first[index]) * kChannels;
            float red = 0.0f;
            float green = 0.0f;
            float blue = 0.0f;
            for (int32_t k = 0; k < horizontal_.count[index]; ++k, pixel += kChannels) {
                red += xWeights[k] * pixel[0];
                green += xWeights[k] * pixel[1];
                blue += xWeights[k] * pixel[2];
            }
            out[index * kChannels] = ToByte(red);
            out[index * kChannels + 1] = ToByte(green);
            out[index * kChannels + 2] = ToByte(blue);
        }
    }
    return true;
}

std::vector<uint8_t> BicubicResizer::ResizePixels(std::span<const uint8_t> source,
                                                  int32_t sourceWidth, int32_t sourceHeight,
                                                  int32_t targetWidth, int32_t targetHeight) {
    const BicubicResizer resizer(sourceWidth, sourceHeight, targetWidth, targetHeight);
    if (!resizer.IsValid()) {
        return {};
    }
    std::vector<uint8_t> target(static_cast<std::size_t>(targetWidth) *
                                static_cast<std::size_t>(targetHeight) * kChannels);
    if (!resizer.Resize(source, target)) {
        return {};
    }
    return target;
}

}  // namespace tarveny
