#pragma once

#include <cstdint>
#include <span>

#include "core/color/color_ref.h"

namespace tarveny {

class Picture;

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
    bool IsInside(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    const uint8_t* PixelAt(int64_t x, int64_t y) const;

    std::span<const uint8_t> pixels_;
    int32_t width_;
    int32_t height_;
    int32_t mode_;
};

}  // namespace tarveny
