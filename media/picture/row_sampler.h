#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/color/color_ref.h"
#include "media/picture/pixel_sampler.h"

namespace tarveny {

// Samples rows of a frame at one set of column positions, as PixelSampler::At does pixel
// by pixel with the incoming colour mixed in. Where the processor has AVX2, the bilinear
// samples whose four neighbours lie inside the frame are taken eight at a time, with the
// same operations lane by lane, so the bytes do not depend on the processor.
// The frame and the positions are viewed, not copied: they must outlive the sampler.
class RowSampler {
  public:
    // A frame as PixelSampler takes it; columns are the positions along x, in the order the
    // row's pixels take them.
    RowSampler(std::span<const uint8_t> pixels, int32_t width, int32_t height, int32_t mode,
               std::span<const float> columns);

    // Writes one pixel for each column into row (3 bytes each) for the positions at y;
    // a pixel where no frame pixel is found takes the outside colour.
    void SampleRow(float y, Rgb outside, uint8_t* row) const;

  private:
    // The row of the frame whose pixels and the next row's are the top neighbours of y,
    // or -1 when the bilinear neighbours of y are not both inside.
    int32_t InsideTopRow(float y) const;
    void SampleOneByOne(float y, Rgb outside, int32_t first, int32_t end, uint8_t* row) const;

    PixelSampler sampler_;
    std::span<const uint8_t> pixels_;
    int32_t width_;
    int32_t height_;
    std::span<const float> columns_;
    // The run of columns taken eight at a time (none, or at least eight): the byte offset
    // of each one's left neighbour within a row and its fraction, from firstInside_ on.
    int32_t firstInside_ = 0;
    int32_t endInside_ = 0;
    std::vector<int32_t> leftOffsets_;
    std::vector<float> fractions_;
};

}  // namespace tarveny
