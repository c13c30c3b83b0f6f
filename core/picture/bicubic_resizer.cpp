#include "core/picture/bicubic_resizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>

#include "core/parallel/parallel_rows.h"
#include "core/picture/picture_limits.h"
#include "platform/processor_features.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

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

// The two steps: each target row's sums of its source rows (floats, a row of source
// pixels), then each target pixel's sum along that row. Every sum starts from 0 and adds its
// taps in source order. Both steps have vector forms: with AVX2 and FMA (chosen at run time)
// each tap is one fused multiply-add, which the shrinking of large photos needs to keep
// near Qt's smooth scaling; the x86-64 baseline form multiplies, then adds, as the plain
// loops do. The two round differently, so a processor without FMA may make a few bytes one
// level apart from one with it; results on one processor do not depend on the bands.
constexpr std::size_t kLanes = 8;  // the floats of two target pixels (four lanes each)
constexpr std::size_t kPixelLanes = 4;

// sum + weight × value, fused (one rounding) as the FMA forms do, or not.
inline float AddProduct(float sum, float weight, float value, bool fused) {
    return fused ? std::fma(weight, value, sum) : sum + weight * value;
}

// sums[i] = Σ weights[k] × rows[k][i] for i from start on.
void SumRowsFrom(std::size_t start, const uint8_t* const* rows, const float* weights,
                 int32_t taps, float* sums, std::size_t length, bool fused) {
    for (std::size_t i = start; i < length; ++i) {
        float sum = 0.0f;
        for (int32_t k = 0; k < taps; ++k) {
            sum = AddProduct(sum, weights[k], static_cast<float>(rows[k][i]), fused);
        }
        sums[i] = sum;
    }
}

// Rounds and limits to 0..255 without branches.
uint8_t ClampToByte(float value) {
    return static_cast<uint8_t>(std::min(std::max(value + 0.5f, 0.0f), 255.0f));
}

// Target pixels from..to - 1 of a row: pixel x is the sum of `taps` pixels of the row of
// sums from first[x], weighed by weights[x × taps ...].
void ResamplePixelsFrom(int32_t from, const float* sums, const int32_t* first,
                        const float* weights, int32_t taps, uint8_t* out, int32_t width,
                        bool fused) {
    const auto tapCount = static_cast<std::size_t>(taps);
    for (auto x = static_cast<std::size_t>(from); x < static_cast<std::size_t>(width); ++x) {
        const float* pixel = sums + static_cast<std::size_t>(first[x]) * kChannels;
        const float* weight = weights + x * tapCount;
        for (std::size_t c = 0; c < kChannels; ++c) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < tapCount; ++k) {
                sum = AddProduct(sum, weight[k], pixel[k * kChannels + c], fused);
            }
            out[x * kChannels + c] = ClampToByte(sum);
        }
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2,fma")]] inline __m256 EightBytesAsFloats(const uint8_t* bytes) {
    return _mm256_cvtepi32_ps(
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes))));
}

// Eight vectors of sums stay in registers while every tap is added to them.
[[gnu::target("avx2,fma")]] std::size_t SumRowsAvx2(const uint8_t* const* rows, const float* weights,
                                                int32_t taps, float* sums, std::size_t length) {
    constexpr std::size_t kVectors = 8;
    std::size_t i = 0;
    for (; i + kVectors * kLanes <= length; i += kVectors * kLanes) {
        __m256 sum[kVectors];
        for (__m256& vector : sum) {
            vector = _mm256_setzero_ps();
        }
        for (int32_t k = 0; k < taps; ++k) {
            const __m256 weight = _mm256_set1_ps(weights[k]);
            const uint8_t* row = rows[k] + i;
            for (std::size_t v = 0; v < kVectors; ++v) {
                sum[v] = _mm256_fmadd_ps(weight, EightBytesAsFloats(row + v * kLanes), sum[v]);
            }
        }
        for (std::size_t v = 0; v < kVectors; ++v) {
            _mm256_storeu_ps(sums + i + v * kLanes, sum[v]);
        }
    }
    for (; i + kLanes <= length; i += kLanes) {
        __m256 sum = _mm256_setzero_ps();
        for (int32_t k = 0; k < taps; ++k) {
            sum = _mm256_add_ps(
                sum, _mm256_mul_ps(_mm256_set1_ps(weights[k]), EightBytesAsFloats(rows[k] + i)));
        }
        _mm256_storeu_ps(sums + i, sum);
    }
    return i;
}

std::size_t SumRowsSse2(const uint8_t* const* rows, const float* weights, int32_t taps,
                        float* sums, std::size_t length) {
    constexpr std::size_t kBlock = 16;
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        __m128 a = _mm_setzero_ps();
        __m128 b = a;
        __m128 c = a;
        __m128 d = a;
        for (int32_t k = 0; k < taps; ++k) {
            const __m128 weight = _mm_set1_ps(weights[k]);
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + i));
            const __m128i low = _mm_unpacklo_epi8(bytes, zero);
            const __m128i high = _mm_unpackhi_epi8(bytes, zero);
            a = _mm_add_ps(a, _mm_mul_ps(weight, _mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero))));
            b = _mm_add_ps(b, _mm_mul_ps(weight, _mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero))));
            c = _mm_add_ps(c, _mm_mul_ps(weight, _mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero))));
            d = _mm_add_ps(d, _mm_mul_ps(weight, _mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero))));
        }
        _mm_storeu_ps(sums + i, a);
        _mm_storeu_ps(sums + i + 4, b);
        _mm_storeu_ps(sums + i + 8, c);
        _mm_storeu_ps(sums + i + 12, d);
    }
    return i;
}

// Target pixels 2p .. 2p + 2 × kPairs − 1, two to a vector: 2p in the low half, 2p + 1 in
// the high half. A pixel is loaded with the next one's first channel in its fourth lane,
// whose weight is 0. The pairs' sums are independent chains, interleaved so that each
// waits less for its previous tap.
template <std::size_t kFixedTaps, std::size_t kPairs>
[[gnu::target("avx2,fma")]] inline void SumPairsAvx2(const float* sums, const int32_t* first,
                                                     const float* weights, std::size_t taps,
                                                     __m256 (&result)[kPairs]) {
    const std::size_t count = kFixedTaps > 0 ? kFixedTaps : taps;
    const float* left[kPairs];
    const float* right[kPairs];
    const float* pairWeights[kPairs];
    for (std::size_t p = 0; p < kPairs; ++p) {
        left[p] = sums + static_cast<std::size_t>(first[2 * p]) * kChannels;
        right[p] = sums + static_cast<std::size_t>(first[2 * p + 1]) * kChannels;
        pairWeights[p] = weights + p * taps * kLanes;
        result[p] = _mm256_setzero_ps();
    }
    for (std::size_t k = 0; k < count; ++k) {
        for (std::size_t p = 0; p < kPairs; ++p) {
            const __m256 pixels = _mm256_insertf128_ps(
                _mm256_castps128_ps256(_mm_loadu_ps(left[p] + k * kChannels)),
                _mm_loadu_ps(right[p] + k * kChannels), 1);
            result[p] = _mm256_fmadd_ps(_mm256_loadu_ps(pairWeights[p] + k * kLanes), pixels,
                                        result[p]);
        }
    }
}

[[gnu::target("avx2,fma")]] inline __m256i RoundedLanes(__m256 sum) {
    const __m256 value = _mm256_add_ps(sum, _mm256_set1_ps(0.5f));
    return _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(value, _mm256_setzero_ps()),
                                             _mm256_set1_ps(255.0f)));
}

// Four target pixels from the pairs (0, 1) and (2, 3): twelve bytes.
[[gnu::target("avx2,fma")]] inline void StoreFourPixels(__m256 first, __m256 second, uint8_t* out) {
    // Per 128-bit half: the low half bytes 0..7 are pixels 0 and 2, the high half's 1 and 3.
    const __m256i words = _mm256_packs_epi32(RoundedLanes(first), RoundedLanes(second));
    const __m256i bytes = _mm256_packus_epi16(words, words);
    const __m128i joined = _mm_unpacklo_epi64(_mm256_castsi256_si128(bytes),
                                              _mm256_extracti128_si256(bytes, 1));
    const __m128i pixels =
        _mm_shuffle_epi8(joined, _mm_setr_epi8(0, 1, 2, 8, 9, 10, 4, 5, 6, 12, 13, 14, -1, -1, -1, -1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), pixels);
    const auto last = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(pixels, 8)));
    std::memcpy(out + 8, &last, sizeof last);
}

template <std::size_t kFixedTaps>
[[gnu::target("avx2,fma")]] int32_t ResampleRowAvx2(const float* sums, const int32_t* pairFirst,
                                                    const float* pairWeights, std::size_t taps,
                                                    uint8_t* out, int32_t width) {
    constexpr std::size_t kPairs = 4;
    const std::size_t pairStride = taps * kLanes;
    int32_t x = 0;
    for (; x + 2 * static_cast<int32_t>(kPairs) <= width; x += 2 * kPairs) {
        const auto pair = static_cast<std::size_t>(x / 2);
        __m256 sum[kPairs];
        SumPairsAvx2<kFixedTaps>(sums, pairFirst + 2 * pair, pairWeights + pair * pairStride, taps,
                                 sum);
        uint8_t* pixel = out + static_cast<std::size_t>(x) * kChannels;
        StoreFourPixels(sum[0], sum[1], pixel);
        StoreFourPixels(sum[2], sum[3], pixel + 4 * kChannels);
    }
    for (; x + 4 <= width; x += 4) {
        const auto pair = static_cast<std::size_t>(x / 2);
        __m256 sum[2];
        SumPairsAvx2<kFixedTaps>(sums, pairFirst + 2 * pair, pairWeights + pair * pairStride, taps,
                                 sum);
        StoreFourPixels(sum[0], sum[1], out + static_cast<std::size_t>(x) * kChannels);
    }
    return x;
}

// One target pixel in four lanes.
int32_t ResampleRowSse2(const float* sums, const int32_t* pairFirst, const float* pairWeights,
                        std::size_t taps, uint8_t* out, int32_t width) {
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 top = _mm_set1_ps(255.0f);
    for (int32_t x = 0; x < width; ++x) {
        const auto index = static_cast<std::size_t>(x);
        const float* pixel = sums + static_cast<std::size_t>(pairFirst[index]) * kChannels;
        const float* weights = pairWeights + (index / 2) * taps * kLanes + (index % 2) * kPixelLanes;
        __m128 sum = zero;
        for (std::size_t k = 0; k < taps; ++k) {
            sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(weights + k * kLanes),
                                             _mm_loadu_ps(pixel + k * kChannels)));
        }
        alignas(16) int32_t lanes[kPixelLanes];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes),
                        _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(_mm_add_ps(sum, half), zero), top)));
        for (std::size_t c = 0; c < kChannels; ++c) {
            out[index * kChannels + c] = static_cast<uint8_t>(lanes[c]);
        }
    }
    return width;
}
#endif

// The target row from the row of sums (padded by one float).
void ResampleRow(const float* sums, const int32_t* pairFirst, const float* pairWeights,
                 const int32_t* first, const float* weights, int32_t taps, uint8_t* out,
                 int32_t width) {
    int32_t done = 0;
    bool fused = false;
#if defined(__x86_64__) && defined(__GNUC__)
    const auto tapCount = static_cast<std::size_t>(taps);
    constexpr std::size_t kEnlargingTaps = 4;
    fused = ProcessorHasAvx2AndFma();
    if (!fused) {
        done = ResampleRowSse2(sums, pairFirst, pairWeights, tapCount, out, width);
    } else if (tapCount == kEnlargingTaps) {
        done = ResampleRowAvx2<kEnlargingTaps>(sums, pairFirst, pairWeights, tapCount, out, width);
    } else {
        done = ResampleRowAvx2<0>(sums, pairFirst, pairWeights, tapCount, out, width);
    }
#endif
    ResamplePixelsFrom(done, sums, first, weights, taps, out, width, fused);
}

void SumRows(const uint8_t* const* rows, const float* weights, int32_t taps, float* sums,
             std::size_t length) {
    std::size_t done = 0;
    bool fused = false;
#if defined(__x86_64__) && defined(__GNUC__)
    fused = ProcessorHasAvx2AndFma();
    done = fused ? SumRowsAvx2(rows, weights, taps, sums, length)
                 : SumRowsSse2(rows, weights, taps, sums, length);
#endif
    SumRowsFrom(done, rows, weights, taps, sums, length, fused);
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
        // Pixel centres mapped onto each other; shrinking stretches the kernel over 1/scale
        // source pixels a target pixel.
        const auto axis = [](int32_t sourceLength, int32_t targetLength) {
            const double scale = static_cast<double>(targetLength) / sourceLength;
            return ComputeWeights(sourceLength, targetLength,
                                  [scale](int32_t i) { return (i + 0.5) / scale - 0.5; },
                                  std::min(scale, 1.0));
        };
        horizontal_ = axis(sourceWidth, targetWidth);
        vertical_ = axis(sourceHeight, targetHeight);
        PrepareHorizontal();
    }
}

BicubicResizer::BicubicResizer(int32_t sourceWidth, int32_t sourceHeight, const Window& window,
                               int32_t targetWidth, int32_t targetHeight)
    : sourceWidth_(sourceWidth),
      sourceHeight_(sourceHeight),
      targetWidth_(targetWidth),
      targetHeight_(targetHeight),
      valid_(IsPictureSizeAllowed(sourceWidth, sourceHeight) &&
             IsPictureSizeAllowed(targetWidth, targetHeight) && std::isfinite(window.left) &&
             std::isfinite(window.top) && std::isfinite(window.stepX) &&
             std::isfinite(window.stepY) && window.stepX > 0 && window.stepY > 0) {
    if (valid_) {
        const auto axis = [](int32_t sourceLength, int32_t targetLength, double origin,
                             double step) {
            return ComputeWeights(sourceLength, targetLength,
                                  [origin, step](int32_t i) { return origin + i * step; },
                                  std::min(1.0 / step, 1.0));
        };
        horizontal_ = axis(sourceWidth, targetWidth, window.left, window.stepX);
        vertical_ = axis(sourceHeight, targetHeight, window.top, window.stepY);
        PrepareHorizontal();
    }
}

BicubicResizer::AxisWeights BicubicResizer::ComputeWeights(
    int32_t sourceLength, int32_t targetLength, const std::function<double(int32_t)>& center,
    double kernelScale) {
    const double radius = kKernelRadius / kernelScale;
    std::vector<int32_t> firsts;
    std::vector<std::vector<double>> runs;
    firsts.reserve(static_cast<std::size_t>(targetLength));
    runs.reserve(static_cast<std::size_t>(targetLength));
    std::size_t taps = 1;
    for (int32_t i = 0; i < targetLength; ++i) {
        // Far outside the source every tap is an edge pixel: no run is longer than the source.
        const double placed = std::clamp(center(i), -radius - 1, sourceLength + radius);
        const auto left = static_cast<int64_t>(std::floor(placed - radius)) + 1;
        const auto right = static_cast<int64_t>(std::floor(placed + radius));
        // Positions outside the source repeat the edge pixel, so their weight goes to it.
        const int64_t first = std::clamp<int64_t>(left, 0, sourceLength - 1);
        const int64_t last = std::clamp<int64_t>(right, 0, sourceLength - 1);
        std::vector<double> run(static_cast<std::size_t>(last - first + 1), 0.0);
        double sum = 0.0;
        for (int64_t j = left; j <= right; ++j) {
            const double weight = CubicKernel((j - placed) * kernelScale);
            run[static_cast<std::size_t>(std::clamp<int64_t>(j, first, last) - first)] += weight;
            sum += weight;
        }
        for (double& weight : run) {
            weight /= sum;
        }
        firsts.push_back(static_cast<int32_t>(first));
        taps = std::max(taps, run.size());
        runs.push_back(std::move(run));
    }
    // Zero weights pad every run to the same length; adding their zero products leaves
    // each sum as it was.
    AxisWeights axis;
    axis.taps = static_cast<int32_t>(taps);
    axis.weights.assign(static_cast<std::size_t>(targetLength) * taps, 0.0f);
    axis.first.reserve(static_cast<std::size_t>(targetLength));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const int32_t first =
            std::min(firsts[i], sourceLength - static_cast<int32_t>(taps));
        const auto skip = static_cast<std::size_t>(firsts[i] - first);
        axis.first.push_back(first);
        for (std::size_t k = 0; k < runs[i].size(); ++k) {
            axis.weights[i * taps + skip + k] = static_cast<float>(runs[i][k]);
        }
    }
    return axis;
}

void BicubicResizer::PrepareHorizontal() {
    const auto taps = static_cast<std::size_t>(horizontal_.taps);
    const std::size_t pairs = (static_cast<std::size_t>(targetWidth_) + 1) / 2;
    pairFirst_.assign(2 * pairs, 0);
    pairWeights_.assign(pairs * taps * kLanes, 0.0f);
    for (std::size_t x = 0; x < static_cast<std::size_t>(targetWidth_); ++x) {
        pairFirst_[x] = horizontal_.first[x];
        const std::size_t lanes = (x / 2) * taps * kLanes + (x % 2) * kPixelLanes;
        for (std::size_t k = 0; k < taps; ++k) {
            std::fill_n(&pairWeights_[lanes + k * kLanes], kChannels,
                        horizontal_.weights[x * taps + k]);
        }
    }
    // An odd last pixel's partner reads the first pixel's taps with zero weights.
    if (targetWidth_ % 2 != 0) {
        pairFirst_.back() = horizontal_.first.back();
    }
}

// A band's scratch: the row of vertical sums (and one float more, which the horizontal
// step reads beside the last pixel with a zero weight) and the source rows of the target
// row in hand.
struct BicubicResizer::BandScratch {
    std::vector<float> sums;
    std::vector<const uint8_t*> rows;
};

bool BicubicResizer::Resize(std::span<const uint8_t> source, std::span<uint8_t> target) const {
    if (target.size() != TargetRowLength() * static_cast<std::size_t>(targetHeight_)) {
        return false;
    }
    return Resize(source, target, TargetRowLength());
}

bool BicubicResizer::Resize(std::span<const uint8_t> source, std::span<uint8_t> target,
                            std::size_t rowStride) const {
    if (!valid_ || source.size() != SourceRowLength() * static_cast<std::size_t>(sourceHeight_) ||
        rowStride < TargetRowLength() || target.size() < TargetRowLength() ||
        (target.size() - TargetRowLength()) / rowStride <
            static_cast<std::size_t>(targetHeight_ - 1)) {
        return false;
    }
    const int32_t bands = BandCount();
    // Made here, so that no worker allocates (an exception must not leave a thread).
    std::vector<BandScratch> scratch;
    try {
        scratch.reserve(static_cast<std::size_t>(bands));
        for (int32_t band = 0; band < bands; ++band) {
            scratch.push_back(MakeScratch());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Target rows do not depend on each other: the bytes are the same however many bands.
    ParallelRows::RunBands(bands, [&](int32_t band) {
        ResizeRows(source, target, rowStride, BandStart(band, bands), BandStart(band + 1, bands),
                   scratch[static_cast<std::size_t>(band)]);
    });
    return true;
}

std::size_t BicubicResizer::SourceRowLength() const {
    return static_cast<std::size_t>(sourceWidth_) * kChannels;
}

std::size_t BicubicResizer::TargetRowLength() const {
    return static_cast<std::size_t>(targetWidth_) * kChannels;
}

int32_t BicubicResizer::BandStart(int32_t band, int32_t bands) const {
    return static_cast<int32_t>(int64_t{targetHeight_} * band / bands);
}

BicubicResizer::BandScratch BicubicResizer::MakeScratch() const {
    BandScratch scratch;
    scratch.sums.resize(SourceRowLength() + 1);
    scratch.rows.resize(static_cast<std::size_t>(vertical_.taps));
    return scratch;
}

void BicubicResizer::ResizeRows(std::span<const uint8_t> source, std::span<uint8_t> target,
                                std::size_t rowStride, int32_t firstRow, int32_t endRow,
                                BandScratch& scratch) const {
    const std::size_t rowLength = SourceRowLength();
    const auto taps = static_cast<std::size_t>(vertical_.taps);
    for (int32_t y = firstRow; y < endRow; ++y) {
        const auto row = static_cast<std::size_t>(y);
        const auto first = static_cast<std::size_t>(vertical_.first[row]);
        for (std::size_t k = 0; k < taps; ++k) {
            scratch.rows[k] = source.data() + (first + k) * rowLength;
        }
        SumRows(scratch.rows.data(), &vertical_.weights[row * taps], vertical_.taps,
                scratch.sums.data(), rowLength);
        ResampleRow(scratch.sums.data(), pairFirst_.data(), pairWeights_.data(),
                    horizontal_.first.data(), horizontal_.weights.data(), horizontal_.taps,
                    target.data() + row * rowStride, targetWidth_);
    }
}

int32_t BicubicResizer::BandCount() const {
    // A band is worth a thread from about two million multiply-adds (half a millisecond).
    constexpr double kWorkPerBand = 2e6;
    const double work =
        static_cast<double>(targetHeight_) *
        (static_cast<double>(vertical_.taps) * static_cast<double>(SourceRowLength()) +
         static_cast<double>(horizontal_.taps) * static_cast<double>(TargetRowLength()));
    const int32_t threads = ParallelRows::GetThreadCount();
    const auto byWork = static_cast<int32_t>(std::min(work / kWorkPerBand, 1e6));
    return std::max(1, std::min({threads, byWork, targetHeight_}));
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
