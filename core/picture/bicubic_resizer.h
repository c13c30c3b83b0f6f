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
// every frame of an animation. Each target row is the weighted sum of its source rows,
// then each target pixel the weighted sum of its pixels along that row; every sum adds its
// taps in source order, so the bytes do not depend on the bands (processors with and
// without FMA may round a few one level apart).
// Re-entrant: Resize() makes its own scratch, a row of floats of the source's width for
// each band. Large resizes run in bands of rows on the worker pool (ParallelRows).
class BicubicResizer {
  public:
    // Where the target's pixels lie on the source: the centre of target pixel (i, j) at
    // (left + i × stepX, top + j × stepY) in source pixels. A step above 1 widens the
    // kernel by the step. Taps outside the source repeat its edge pixels.
    struct Window {
        double left = 0;
        double top = 0;
        double stepX = 1;
        double stepY = 1;
    };

    // An unusable resizer (IsValid() false) for sizes below 1 × 1 or over the picture
    // size limit.
    BicubicResizer(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                   int32_t targetHeight);
    // Samples the source at the window's places into the target size; also unusable for a
    // window whose values are not finite or whose steps are not positive.
    BicubicResizer(int32_t sourceWidth, int32_t sourceHeight, const Window& window,
                   int32_t targetWidth, int32_t targetHeight);

    bool IsValid() const { return valid_; }

    // Resizes source (sourceWidth × sourceHeight × 3 bytes) into target (targetWidth ×
    // targetHeight × 3 bytes). False, target untouched, when the resizer is not valid, a
    // span has another size, or the scratch rows cannot be had.
    bool Resize(std::span<const uint8_t> source, std::span<uint8_t> target) const;
    // The same into rows rowStride bytes apart (at least a target row), the last row ending
    // the span or before; the bytes between the rows are left as they are.
    bool Resize(std::span<const uint8_t> source, std::span<uint8_t> target,
                std::size_t rowStride) const;

    // The resized copy of a picture; empty for sizes the resizer refuses.
    static std::vector<uint8_t> ResizePixels(std::span<const uint8_t> source, int32_t sourceWidth,
                                             int32_t sourceHeight, int32_t targetWidth,
                                             int32_t targetHeight);

  private:
    // The source pixels that make each target pixel along one axis: `taps` source pixels
    // from first[i], weighed by weights[i × taps ...] (summing to 1). Every target pixel
    // has the same number of taps: runs that would pass the source's end start earlier,
    // with zero weights before their own.
    struct AxisWeights {
        std::vector<int32_t> first;
        std::vector<float> weights;
        int32_t taps = 0;
    };

    // One band's scratch; made before the band runs.
    struct BandScratch;

    // The weights of target pixels centred at center(i) on the source, with the kernel
    // scaled by kernelScale (at most 1).
    static AxisWeights ComputeWeights(int32_t sourceLength, int32_t targetLength,
                                      const std::function<double(int32_t)>& center,
                                      double kernelScale);
    void PrepareHorizontal();
    // How many bands of rows (threads) a resize is split into, from its work.
    int32_t BandCount() const;
    // The first target row of a band.
    int32_t BandStart(int32_t band, int32_t bands) const;
    std::size_t SourceRowLength() const;
    std::size_t TargetRowLength() const;

    BandScratch MakeScratch() const;
    // Resizes the target rows firstRow .. endRow - 1.
    void ResizeRows(std::span<const uint8_t> source, std::span<uint8_t> target,
                    std::size_t rowStride, int32_t firstRow, int32_t endRow,
                    BandScratch& scratch) const;

    int32_t sourceWidth_;
    int32_t sourceHeight_;
    int32_t targetWidth_;
    int32_t targetHeight_;
    bool valid_;
    AxisWeights horizontal_;
    AxisWeights vertical_;
    // The horizontal weights of target pixels 2p and 2p + 1 side by side, four lanes each
    // (one for each channel and a spare), tap after tap; and their first taps.
    std::vector<float> pairWeights_;
    std::vector<int32_t> pairFirst_;
};

}  // namespace tarveny
