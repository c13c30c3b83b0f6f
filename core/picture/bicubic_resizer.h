#pragma once

#include <cstddef>
#include <cstdint>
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
// every frame of an animation. Re-entrant: Resize() makes its own scratch rows. Large
// resizes run in bands of rows on up to one thread a core; the bytes are the same.
class BicubicResizer {
  public:
    // An unusable resizer (IsValid() false) for sizes below 1 × 1 or over the picture
    // size limit.
    BicubicResizer(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
                   int32_t targetHeight);

    bool IsValid() const { return valid_; }

    // Resizes source (sourceWidth × sourceHeight × 3 bytes) into target (targetWidth ×
    // targetHeight × 3 bytes). False, target untouched, when the resizer is not valid or a
    // span has another size.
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

    static AxisWeights ComputeWeights(int32_t sourceLength, int32_t targetLength);
    // How many bands of rows (threads) a resize is split into, from its work.
    int32_t BandCount(std::size_t sourceRowLength) const;
    // The most target rows whose taps include one source row.
    std::size_t OpenRowsAtMost() const;

    int32_t sourceWidth_;
    int32_t sourceHeight_;
    int32_t targetWidth_;
    int32_t targetHeight_;
    bool valid_;
    AxisWeights horizontal_;
    AxisWeights vertical_;
};

}  // namespace tarveny
