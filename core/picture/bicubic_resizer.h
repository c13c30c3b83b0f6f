#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace tarveny {

// Resizes pictures of 3 bytes a pixel (rows top first, unpadded) with a separable cubic
// convolution (Keys' kernel, a = -0.5). Pixel centres are mapped onto each other, edge
// pixels repeat outside the picture, and when shrinking the kernel is widened by the
// factor so that every source pixel contributes (no aliasing). Results are rounded and
// limited to 0..255.
//
// The weights of both axes are computed once for a pair of sizes, so one resizer serves
// every frame of an animation. Re-entrant: Resize() makes its own scratch rows, a few rows
// of floats of the source's width for each band. Large resizes run in bands of rows on the
// worker pool (ParallelRows); the bytes are the same.
class BicubicResizer {
  public:
    // An unusable resizer (IsValid() false) for sizes below 1 × 1 or over the picture
    // size limit.
    BicubicResizer(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                   int32_t targetHeight);

    bool IsValid() const { return valid_; }

    // Resizes source (sourceWidth × sourceHeight × 3 bytes) into target (targetWidth ×
    // targetHeight × 3 bytes). False, target untouched, when the resizer is not valid, a
    // span has another size, or the scratch rows cannot be had.
    bool Resize(std::span<const uint8_t> source, std::span<uint8_t> target) const;

    // The resized copy of a picture; empty for sizes the resizer refuses.
    static std::vector<uint8_t> ResizePixels(std::span<const uint8_t> source, int32_t sourceWidth,
                                             int32_t sourceHeight, int32_t targetWidth,
                                             int32_t targetHeight);

  private:
    // The source pixels that make each target pixel along one axis: a run of taps from a
    // first index, with weights that sum to 1.
    struct AxisWeights {
        std::vector<int32_t> first;
        std::vector<int32_t> count;
        std::vector<std::size_t> offset;
        std::vector<float> weights;
    };

    // One band's rows of floats; made before the band runs.
    struct BandScratch;

    static AxisWeights ComputeWeights(int32_t sourceLength, int32_t targetLength);
    // How many bands of rows (threads) a resize is split into, from its work.
    int32_t BandCount(std::size_t sourceRowLength) const;
    // The first target row of a band.
    int32_t BandStart(int32_t band, int32_t bands) const;
    // The most target rows whose taps include one source row.
    std::size_t OpenRowsAtMost() const;
    // The most source rows that one target row takes.
    std::size_t MostTaps() const;
    std::size_t SourceRowLength() const;
    std::size_t TargetRowLength() const;
    // The last source row that a target row takes, and the weight of one of its taps.
    int32_t LastTap(int32_t y) const;
    float VerticalWeight(int32_t y, int32_t sourceRow) const;

    BandScratch MakeScratch(int32_t firstRow, int32_t endRow) const;
    // Resizes the target rows firstRow .. endRow - 1.
    void ResizeRows(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t firstRow,
                    int32_t endRow, BandScratch& scratch) const;
    void AccumulateRows(std::span<const uint8_t> source, std::span<uint8_t> target,
                        int32_t firstRow, int32_t endRow, BandScratch& scratch) const;
    void GatherRows(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t firstRow,
                    int32_t endRow, BandScratch& scratch) const;
    // The horizontal step: target row y from the row of vertical sums.
    void ResampleInto(std::span<uint8_t> target, int32_t y, const std::vector<float>& sums,
                      BandScratch& scratch) const;

    int32_t sourceWidth_;
    int32_t sourceHeight_;
    int32_t targetWidth_;
    int32_t targetHeight_;
    bool valid_;
    AxisWeights horizontal_;
    AxisWeights vertical_;
    // Enlarging keeps the source rows a target row reads (gathering); shrinking keeps the
    // target rows a source row is added to (accumulating): whichever needs fewer rows.
    bool gathersRows_ = false;
    std::size_t scratchRows_ = 0;
};

}  // namespace tarveny
