/*
 * Samples a whole output row from a frame, eight pixels at a time where it can. The constructor
 * does the work shared by all rows: it finds the first unbroken run of columns whose left and
 * right neighbours are both in the frame and stores their byte offsets and fractions. SampleRow
 * then finds the row's top neighbour and, if both neighbour rows exist, takes the run in eights
 * and the columns on either side one by one. Without a run, or near the top or bottom, the whole
 * row goes one by one.
 */
#include "media/picture/row_sampler.h"

#include <immintrin.h>

#include <cstring>
#include <limits>

#include "core/picture/picture.h"
#include "media/picture/picture_pixels.h"
#include "platform/processor_features.h"

namespace tarveny {
namespace {

// Bilinear sampling truncates positions from 0 up to this limit (PixelSampler::Bilinear).
constexpr float kRowSamplerTruncationLimit = 2147483648.0f;
constexpr int32_t kRowSamplerLanes = 8;

// The frame's byte at each lane's offset plus `shift` / 8, as a float.
[[gnu::target("avx2")]] inline __m256 ChannelOfLanes(__m256i bytes, int shift) {
    const __m256i shifted = _mm256_srl_epi32(bytes, _mm_cvtsi32_si128(shift));
    return _mm256_cvtepi32_ps(_mm256_and_si256(shifted, _mm256_set1_epi32(0xff)));
}

// RoundNonNegativeToChannel lane by lane: the whole part, plus one from a half up, at most
// 255 (a value of 255 or more truncates to at least 255).
[[gnu::target("avx2")]] inline __m256i RoundLanesToChannel(__m256 value) {
    const __m256i whole = _mm256_cvttps_epi32(value);
    const __m256 fraction = _mm256_sub_ps(value, _mm256_cvtepi32_ps(whole));
    const __m256i roundsUp = _mm256_castps_si256(_mm256_cmp_ps(fraction, _mm256_set1_ps(0.5f), _CMP_GE_OQ));
    return _mm256_min_epi32(_mm256_sub_epi32(whole, roundsUp), _mm256_set1_epi32(255));
}

// leftOffsets and fractions start at the run's first column, and out points at that column's
// pixel, so one index serves all three. top and bottom are the starts of two neighbouring frame
// rows.
struct InsideRun {
    const uint8_t* top;
    const uint8_t* bottom;
    const int32_t* leftOffsets;
    const float* fractions;
    float rowFraction;
    uint8_t* out;
};

// PixelSampler::BilinearInside for the eight positions from `first`, with its operations in
// its order: the four weights, their sum, each channel's weighted sum divided by it,
// rounded. Two 4-byte reads a neighbour row cover a pixel and its right neighbour (bytes
// 0-3 and 2-5 from the left one), so nothing past the right neighbour is read.
[[gnu::target("avx2")]] void SampleEightInsideAvx2(const InsideRun& run, int32_t first) {
    const __m256 fy = _mm256_set1_ps(run.rowFraction);
    const __m256 fyRest = _mm256_set1_ps(1 - run.rowFraction);
    const auto* topWords = reinterpret_cast<const int*>(run.top);
    const auto* bottomWords = reinterpret_cast<const int*>(run.bottom);
    const __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.leftOffsets + first));
    // The right pixel starts 3 bytes after the left one, so in a word read from 2 bytes after it
    // the right channels sit at bytes 1 to 3. That is why channel 0 is shifted by 0 bits on the
    // left and by 8 on the right.
    const __m256i right = _mm256_add_epi32(left, _mm256_set1_epi32(2));
    const __m256i topLeft = _mm256_i32gather_epi32(topWords, left, 1);
    const __m256i topRight = _mm256_i32gather_epi32(topWords, right, 1);
    const __m256i bottomLeft = _mm256_i32gather_epi32(bottomWords, left, 1);
    const __m256i bottomRight = _mm256_i32gather_epi32(bottomWords, right, 1);
    const __m256 fx = _mm256_loadu_ps(run.fractions + first);
    const __m256 fxRest = _mm256_sub_ps(_mm256_set1_ps(1.0f), fx);
    const __m256 weight0 = _mm256_mul_ps(fxRest, fyRest);
    const __m256 weight1 = _mm256_mul_ps(fx, fyRest);
    const __m256 weight2 = _mm256_mul_ps(fxRest, fy);
    const __m256 weight3 = _mm256_mul_ps(fx, fy);
    const __m256 weightSum = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(weight0, weight1), weight2), weight3);
    __m256i pixels = _mm256_setzero_si256();
    for (int channel = 0; channel < 3; ++channel) {
        const int leftShift = 8 * channel;
        const int rightShift = 8 * (channel + 1);
        const __m256 sum = _mm256_add_ps(
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(weight0, ChannelOfLanes(topLeft, leftShift)),
                                        _mm256_mul_ps(weight1, ChannelOfLanes(topRight, rightShift))),
                          _mm256_mul_ps(weight2, ChannelOfLanes(bottomLeft, leftShift))),
            _mm256_mul_ps(weight3, ChannelOfLanes(bottomRight, rightShift)));
        const __m256i value = RoundLanesToChannel(_mm256_div_ps(sum, weightSum));
        pixels = _mm256_or_si256(pixels, _mm256_sll_epi32(value, _mm_cvtsi32_si128(leftShift)));
    }
    // The shuffle works within each 128-bit half: it drops the unused fourth byte of four pixels
    // and closes them up to 12 bytes, leaving 4 zero bytes at the end.
    const __m256i pixelBytes = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,
                                                0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i packed = _mm256_shuffle_epi8(pixels, pixelBytes);
    // The second store starts at 12 and writes 16 bytes, hence 28; it covers the first store's 4
    // zero bytes. Only 24 bytes are then copied, so nothing after the eighth pixel in the row is
    // touched.
    alignas(16) uint8_t bytes[28];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), _mm256_castsi256_si128(packed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + 12), _mm256_extracti128_si256(packed, 1));
    std::memcpy(run.out + static_cast<std::size_t>(first) * 3, bytes, kRowSamplerLanes * 3);
}

// Samples a run of at least eight positions eight at a time; the last eight may overlap
// the eight before them, which gives those pixels the same bytes again.
void SampleInsideRun(const InsideRun& run, int32_t count) {
    for (int32_t first = 0; first + kRowSamplerLanes <= count; first += kRowSamplerLanes) {
        SampleEightInsideAvx2(run, first);
    }
    // For 20 positions the loop takes 0 to 7 and 8 to 15, and this call takes 12 to 19. With fewer
    // than eight the start would be negative, which the constructor rules out.
    if (count % kRowSamplerLanes != 0) {
        SampleEightInsideAvx2(run, count - kRowSamplerLanes);
    }
}

}  // namespace

RowSampler::RowSampler(std::span<const uint8_t> pixels, int32_t width, int32_t height, int32_t mode,
                       std::span<const float> columns)
    : sampler_(pixels, width, height, mode), pixels_(pixels), width_(width), height_(height),
      columns_(columns) {
    const bool wholeFrame = width >= 1 && height >= 1 && pixels.size() == FrameByteCount(width, height);
    // Byte offsets within a row are 32-bit gather indices, so three times the width must fit
    // int32_t. When a condition below fails, the run stays empty and SampleRow takes the columns
    // singly.
    const bool offsetsFit = int64_t{width} * 3 <= std::numeric_limits<int32_t>::max();
    if (mode != Picture::kBilinearSampling || !wholeFrame || !offsetsFit || !ProcessorHasAvx2()) {
        return;
    }
    const auto count = static_cast<int32_t>(columns.size());
    // NaN fails the comparisons, and the limit is tested before the cast, which would be undefined
    // beyond it. At width 10 the position 8.9 passes, with neighbours 8 and 9, while 9.0 does not.
    const auto isInside = [&](float x) {
        return x >= 0 && x < kRowSamplerTruncationLimit && static_cast<int32_t>(x) + 1 < width;
    };
    while (firstInside_ < count && !isInside(columns[static_cast<std::size_t>(firstInside_)])) {
        ++firstInside_;
    }
    endInside_ = firstInside_;
    // The run ends at the first column that is not inside; inside columns after that gap are
    // sampled singly.
    for (; endInside_ < count && isInside(columns[static_cast<std::size_t>(endInside_)]); ++endInside_) {
        const float x = columns[static_cast<std::size_t>(endInside_)];
        const auto left = static_cast<int32_t>(x);
        leftOffsets_.push_back(left * 3);
        fractions_.push_back(x - static_cast<float>(left));
    }
    if (endInside_ - firstInside_ < kRowSamplerLanes) {
        firstInside_ = endInside_ = 0;
    }
}

// A position needs the row below it as well: at height 10, 8.5 gives 8, and 9.0 gives -1.
int32_t RowSampler::InsideTopRow(float y) const {
    if (!(y >= 0 && y < kRowSamplerTruncationLimit)) {
        return -1;
    }
    const auto top = static_cast<int32_t>(y);
    return top + 1 < height_ ? top : -1;
}

void RowSampler::SampleRow(float y, Rgb outside, uint8_t* row) const {
    const auto count = static_cast<int32_t>(columns_.size());
    const int32_t top = endInside_ > firstInside_ ? InsideTopRow(y) : -1;
    if (top < 0) {
        SampleOneByOne(y, outside, 0, count, row);
        return;
    }
    const uint8_t* topRow = pixels_.data() + PixelOffset(0, top, width_);
    const InsideRun run{topRow,
                        topRow + static_cast<std::size_t>(width_) * 3,
                        leftOffsets_.data(),
                        fractions_.data(),
                        y - static_cast<float>(top),
                        row + static_cast<std::size_t>(firstInside_) * 3};
    SampleInsideRun(run, endInside_ - firstInside_);
    SampleOneByOne(y, outside, 0, firstInside_, row);
    SampleOneByOne(y, outside, endInside_, count, row);
}

void RowSampler::SampleOneByOne(float y, Rgb outside, int32_t first, int32_t end, uint8_t* row) const {
    for (int32_t x = first; x < end; ++x) {
        Rgb color = outside;
        // color enters as the outside colour and stays so when nothing is found, so the result of
        // At is not needed.
        sampler_.At(columns_[static_cast<std::size_t>(x)], y, color, OutsideSamples::Incoming);
        WritePixel(row + static_cast<std::size_t>(x) * 3, color);
    }
}

}  // namespace tarveny
