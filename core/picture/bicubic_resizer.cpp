#include "core/picture/bicubic_resizer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>

#include "core/parallel/parallel_rows.h"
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

// The vertical step, most of the work of a shrink, runs over whole rows of floats: every
// source row is converted once and then added, with its weight, to each target row it
// contributes to. The loops work in fixed blocks over unaliased pointers so that the
// compiler vectorises them at -O2, and have an AVX2 version chosen at run time; both add
// in the same order, so the bytes do not depend on the processor.
constexpr std::size_t kBlock = 16;
constexpr std::size_t kSliceLength = 1024;

[[gnu::target_clones("avx2", "default")]]
void ConvertRow(const uint8_t* __restrict row, float* __restrict floats, std::size_t length) {
    std::size_t i = 0;
    for (; i + kBlock <= length; i += kBlock) {
        for (std::size_t j = 0; j < kBlock; ++j) {
            floats[i + j] = row[i + j];
        }
    }
    for (; i < length; ++i) {
        floats[i] = row[i];
    }
}

// sums[i] += weight × row[i].
[[gnu::target_clones("avx2", "default")]]
void AccumulateRow(const float* __restrict row, float weight, float* __restrict sums,
                   std::size_t length) {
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

// Rounds and limits to 0..255 without branches, so that it vectorises.
uint8_t ClampToByte(float value) {
    return static_cast<uint8_t>(std::min(std::max(value + 0.5f, 0.0f), 255.0f));
}

// The horizontal step works on whole pixels of four floats (the fourth unused), one vector
// operation a tap (GCC's and Clang's vector extension, four floats to a vector).
constexpr std::size_t kQuad = 4;
using Quad = float __attribute__((vector_size(kQuad * sizeof(float))));

void SpreadToQuads(const float* __restrict rgb, Quad* __restrict quads, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i) {
        quads[i] = Quad{rgb[i * kChannels], rgb[i * kChannels + 1], rgb[i * kChannels + 2], 0.0f};
    }
}

// One target row from a row of quads: pixel x is the weighted sum of the count[x] pixels
// from first[x], with the weights from offset[x].
void ResampleRow(const Quad* __restrict quads, const int32_t* first, const int32_t* count,
                 const std::size_t* offset, const float* weightTable, uint8_t* __restrict out,
                 int32_t width) {
    for (int32_t x = 0; x < width; ++x) {
        const auto index = static_cast<std::size_t>(x);
        const float* weights = weightTable + offset[index];
        const Quad* pixel = quads + first[index];
        Quad sum = {};
        for (int32_t k = 0; k < count[index]; ++k) {
            sum += weights[k] * pixel[k];
        }
        for (int c = 0; c < kChannels; ++c) {
            out[index * kChannels + static_cast<std::size_t>(c)] = ClampToByte(sum[c]);
        }
    }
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
        gathersRows_ = OpenRowsAtMost() > MostTaps();
        scratchRows_ = gathersRows_ ? MostTaps() : OpenRowsAtMost();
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

// The vertical step has two forms with the same sums in the same order, so the bytes do
// not depend on the form. Shrinking adds each converted source row to every target row it
// contributes to (few target rows are open at once, while a target row has many taps);
// enlarging keeps the few converted source rows that a target row reads (a source row
// contributes to many target rows). Either way a band's scratch holds only a few rows.
struct BicubicResizer::BandScratch {
    std::vector<float> slice;              // accumulating: a converted slice
    std::vector<std::vector<float>> rows;  // accumulating: open target rows;
                                           // gathering: converted source rows
    std::vector<float> sums;               // gathering: the target row's sums
    std::vector<Quad> quads;               // a row of sums as whole pixels
};

bool BicubicResizer::Resize(std::span<const uint8_t> source, std::span<uint8_t> target) const {
    if (!valid_ || source.size() != SourceRowLength() * static_cast<std::size_t>(sourceHeight_) ||
        target.size() != TargetRowLength() * static_cast<std::size_t>(targetHeight_)) {
        return false;
    }
    const int32_t bands = BandCount(SourceRowLength());
    // Made here, so that no worker allocates (an exception must not leave a thread).
    std::vector<BandScratch> scratch;
    try {
        scratch.reserve(static_cast<std::size_t>(bands));
        for (int32_t band = 0; band < bands; ++band) {
            scratch.push_back(MakeScratch(BandStart(band, bands), BandStart(band + 1, bands)));
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Target rows do not depend on each other: the bytes are the same however many bands.
    ParallelRows::RunBands(bands, [&](int32_t band) {
        ResizeRows(source, target, BandStart(band, bands), BandStart(band + 1, bands),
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

BicubicResizer::BandScratch BicubicResizer::MakeScratch(int32_t firstRow, int32_t endRow) const {
    BandScratch scratch;
    scratch.quads.resize(static_cast<std::size_t>(sourceWidth_));
    if (gathersRows_) {
        scratch.rows.assign(scratchRows_, std::vector<float>(SourceRowLength()));
        scratch.sums.resize(SourceRowLength());
    } else {
        // A band never has more rows open than it has rows.
        const auto window = std::min(scratchRows_, static_cast<std::size_t>(endRow - firstRow));
        scratch.rows.assign(std::max<std::size_t>(window, 1),
                            std::vector<float>(SourceRowLength()));
        scratch.slice.resize(kSliceLength);
    }
    return scratch;
}

void BicubicResizer::ResizeRows(std::span<const uint8_t> source, std::span<uint8_t> target,
                                int32_t firstRow, int32_t endRow, BandScratch& scratch) const {
    if (firstRow >= endRow) {
        return;
    }
    if (gathersRows_) {
        GatherRows(source, target, firstRow, endRow, scratch);
    } else {
        AccumulateRows(source, target, firstRow, endRow, scratch);
    }
}

int32_t BicubicResizer::LastTap(int32_t y) const {
    const auto row = static_cast<std::size_t>(y);
    return vertical_.first[row] + vertical_.count[row] - 1;
}

float BicubicResizer::VerticalWeight(int32_t y, int32_t sourceRow) const {
    const auto row = static_cast<std::size_t>(y);
    return vertical_.weights[vertical_.offset[row] +
                             static_cast<std::size_t>(sourceRow - vertical_.first[row])];
}

// The taps of each target row are contiguous source rows, and both ends of the run never
// move back from one target row to the next: source row r is added to the target rows
// opened so far whose taps have not ended, each held in a window slot (row % window).
void BicubicResizer::AccumulateRows(std::span<const uint8_t> source, std::span<uint8_t> target,
                                    int32_t firstRow, int32_t endRow, BandScratch& scratch) const {
    const std::size_t window = scratch.rows.size();
    const std::size_t rowLength = SourceRowLength();
    int32_t opened = firstRow;
    int32_t finished = firstRow;
    for (int32_t r = vertical_.first[static_cast<std::size_t>(firstRow)]; r <= LastTap(endRow - 1);
         ++r) {
        for (; opened < endRow && vertical_.first[static_cast<std::size_t>(opened)] <= r;
             ++opened) {
            std::vector<float>& sums = scratch.rows[static_cast<std::size_t>(opened) % window];
            std::fill(sums.begin(), sums.end(), 0.0f);
        }
        // In slices small enough that the converted slice and every open row's part stay in
        // the first-level cache while the slice is added to each.
        const uint8_t* sourceRow = source.data() + static_cast<std::size_t>(r) * rowLength;
        for (std::size_t start = 0; start < rowLength; start += kSliceLength) {
            const std::size_t length = std::min(kSliceLength, rowLength - start);
            ConvertRow(sourceRow + start, scratch.slice.data(), length);
            for (int32_t y = finished; y < opened; ++y) {
                AccumulateRow(scratch.slice.data(), VerticalWeight(y, r),
                              scratch.rows[static_cast<std::size_t>(y) % window].data() + start,
                              length);
            }
        }
        for (; finished < opened && LastTap(finished) == r; ++finished) {
            ResampleInto(target, finished,
                         scratch.rows[static_cast<std::size_t>(finished) % window], scratch);
        }
    }
}

// Each target row sums its taps from a ring of converted source rows (slot r % ring); a
// source row is converted once, when the first target row that reads it comes.
void BicubicResizer::GatherRows(std::span<const uint8_t> source, std::span<uint8_t> target,
                                int32_t firstRow, int32_t endRow, BandScratch& scratch) const {
    const std::size_t ring = scratch.rows.size();
    const std::size_t rowLength = SourceRowLength();
    int32_t converted = vertical_.first[static_cast<std::size_t>(firstRow)];
    for (int32_t y = firstRow; y < endRow; ++y) {
        for (; converted <= LastTap(y); ++converted) {
            ConvertRow(source.data() + static_cast<std::size_t>(converted) * rowLength,
                       scratch.rows[static_cast<std::size_t>(converted) % ring].data(), rowLength);
        }
        std::fill(scratch.sums.begin(), scratch.sums.end(), 0.0f);
        for (int32_t r = vertical_.first[static_cast<std::size_t>(y)]; r <= LastTap(y); ++r) {
            AccumulateRow(scratch.rows[static_cast<std::size_t>(r) % ring].data(),
                          VerticalWeight(y, r), scratch.sums.data(), rowLength);
        }
        ResampleInto(target, y, scratch.sums, scratch);
    }
}

void BicubicResizer::ResampleInto(std::span<uint8_t> target, int32_t y,
                                  const std::vector<float>& sums, BandScratch& scratch) const {
    SpreadToQuads(sums.data(), scratch.quads.data(), static_cast<std::size_t>(sourceWidth_));
    ResampleRow(scratch.quads.data(), horizontal_.first.data(), horizontal_.count.data(),
                horizontal_.offset.data(), horizontal_.weights.data(),
                target.data() + static_cast<std::size_t>(y) * TargetRowLength(), targetWidth_);
}

std::size_t BicubicResizer::MostTaps() const {
    return static_cast<std::size_t>(
        *std::max_element(vertical_.count.begin(), vertical_.count.end()));
}

std::size_t BicubicResizer::OpenRowsAtMost() const {
    // For each target row, the target rows from it whose taps start before its last one.
    std::size_t most = 1;
    std::size_t next = 0;
    for (std::size_t y = 0; y < vertical_.first.size(); ++y) {
        const int32_t last = vertical_.first[y] + vertical_.count[y] - 1;
        next = std::max(next, y);
        while (next < vertical_.first.size() && vertical_.first[next] <= last) {
            ++next;
        }
        most = std::max(most, next - y);
    }
    return most;
}

int32_t BicubicResizer::BandCount(std::size_t sourceRowLength) const {
    // A band is worth a thread from about two million multiply-adds (half a millisecond).
    constexpr double kWorkPerBand = 2e6;
    const double work = static_cast<double>(vertical_.weights.size()) * sourceRowLength +
                        static_cast<double>(targetHeight_) * horizontal_.weights.size() * kChannels;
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
