/*
 * Combines the pixels of one picture into another, either at an offset or over the whole frame.
 * The offset operations go through PlaceSource, which clips the source to the picture once and
 * then calls a small function for each pixel pair. The whole-frame blends go through
 * ChangeWithPixelsOf, and ColorizeByMask walks the bytes itself. Masks are checked for size before
 * the target is unpacked or written, because they are then indexed without further checks.
 */
#include "media/picture/placing.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/picture/picture.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

// The weight of a mask byte, in the single precision the masks were tuned with.
constexpr float kMaskWeight = 0.003921569f;

// The part of a source placed at (x, y) that lies inside a width × height picture: source
// columns firstColumn..endColumn − 1, rows firstRow..endRow − 1. Empty when nothing overlaps.
struct Overlap {
    int32_t firstColumn = 0;
    int32_t endColumn = 0;
    int32_t firstRow = 0;
    int32_t endRow = 0;

    bool IsEmpty() const { return firstColumn >= endColumn || firstRow >= endRow; }
};

Overlap FindOverlap(int32_t sourceWidth, int32_t sourceHeight, int64_t x, int64_t y,
                    int32_t width, int32_t height) {
    // Computed in 64 bits, so negating the smallest 32-bit x cannot overflow. A source 10 wide at
    // x = -3 on a picture 5 wide gives columns 3..7, which land on 0..4. A source wholly to the
    // left gives 10..9 and one wholly to the right 0..-1, both empty.
    return {static_cast<int32_t>(std::clamp<int64_t>(-x, 0, sourceWidth)),
            static_cast<int32_t>(std::clamp<int64_t>(width - x, 0, sourceWidth)),
            static_cast<int32_t>(std::clamp<int64_t>(-y, 0, sourceHeight)),
            static_cast<int32_t>(std::clamp<int64_t>(height - y, 0, sourceHeight))};
}

// Calls place(target pixel, source pixel, source column, source row) for every source
// pixel that lands inside the picture. False without pixels (either picture) or, when
// `overlapNeeded`, when nothing lands inside.
template <typename Place>
bool PlaceSource(Picture& picture, const Picture& source, int32_t x, int32_t y,
                 bool overlapNeeded, const Place& place) {
    // A picture placed onto itself is read from a copy, or the loop would read pixels it has
    // already overwritten.
    const PixelSource from(source, &source == &picture ? PixelSource::Copy::Always
                                                       : PixelSource::Copy::WhenPacked);
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (from.IsEmpty() || pixels.empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    const Overlap overlap =
        FindOverlap(from.GetWidth(), from.GetHeight(), x, y, width, picture.GetHeight());
    if (overlap.IsEmpty()) {
        // Landing wholly outside is a success that changes nothing, except for PasteWithMask,
        // which asks for an overlap.
        return !overlapNeeded;
    }
    for (int32_t row = overlap.firstRow; row < overlap.endRow; ++row) {
        for (int32_t column = overlap.firstColumn; column < overlap.endColumn; ++column) {
            // The overlap keeps x + column within 0..width - 1 and y + row within the height, so
            // the index needs no check here.
            uint8_t* target = &pixels[PixelOffset(x + column, y + row, width)];
            place(target, from.At(column, row), column, row);
        }
    }
    return true;
}

template <typename Combine>
bool CombineOnto(Picture& picture, const Picture& source, int32_t x, int32_t y,
                 const Combine& combine) {
    return PlaceSource(picture, source, x, y, false,
                       [&](uint8_t* target, const uint8_t* from, int32_t, int32_t) {
                           for (std::size_t c = 0; c < 3; ++c) {
                               // The cast keeps the low 8 bits, which gives AddPixels its wrap:
                               // 200 + 100 = 300 is stored as 44.
                               target[c] = static_cast<uint8_t>(combine(target[c], from[c]));
                           }
                       });
}

// Blends each byte of the picture with the same byte of another picture, by a weight per
// pixel: weightAt(offset of the pixel) is a, the share of the picture.
template <typename WeightAt>
bool BlendBytes(Picture& picture, const Picture& other, const WeightAt& weightAt) {
    return ChangeWithPixelsOf(picture, other,
                              [&](uint8_t* pixel, const uint8_t* otherPixel, std::size_t offset) {
                                  // The weight is read before the pixel is written, so it is still
                                  // the old value when the mask is the picture itself.
                                  const float a = weightAt(offset);
                                  for (std::size_t c = 0; c < 3; ++c) {
                                      // A weight outside 0..1 can push the sum past a byte, and
                                      // ToChannel then limits it: with a = 2, o = 100 and d = 200
                                      // the sum is 300, stored as 255.
                                      pixel[c] = ToChannel((1 - a) * otherPixel[c] + a * pixel[c]);
                                  }
                              });
}

bool HasSize(const PixelSource& source, int32_t width, int32_t height) {
    // The emptiness test is needed as well, because a PixelSource keeps the picture's width and
    // height even without pixels.
    return !source.IsEmpty() && source.GetWidth() == width && source.GetHeight() == height;
}

}  // namespace

bool Paste(Picture& picture, const Picture& source, int32_t x, int32_t y) {
    return CombineOnto(picture, source, x, y, [](int, int s) { return s; });
}

bool AddPixels(Picture& picture, const Picture& source, int32_t x, int32_t y) {
    return CombineOnto(picture, source, x, y, [](int d, int s) { return d + s; });
}

bool AddPixelsClamped(Picture& picture, const Picture& source, int32_t x, int32_t y) {
    return CombineOnto(picture, source, x, y, [](int d, int s) { return std::min(d + s, 255); });
}

bool SubtractPixelsAt(Picture& picture, const Picture& source, int32_t x, int32_t y) {
    return CombineOnto(picture, source, x, y, [](int d, int s) { return std::max(d - s, 0); });
}

bool StampColorWhereBlack(Picture& picture, const Picture& source, int32_t x, int32_t y,
                          ColorRef color) {
    return PlaceSource(picture, source, x, y, false,
                       [&](uint8_t* target, const uint8_t* from, int32_t, int32_t) {
                           if (from[0] == 0 && from[1] == 0 && from[2] == 0) {
                               WritePixel(target, ToRgb(color));
                           }
                       });
}

bool PasteWithMask(Picture& picture, const Picture& source, const Picture& mask, int32_t x,
                   int32_t y) {
    const PixelSource maskPixels(mask);
    // The mask is indexed by source column and row, so it must match the source's size, not the
    // picture's.
    if (!HasSize(maskPixels, source.GetWidth(), source.GetHeight())) {
        return false;
    }
    return PlaceSource(picture, source, x, y, true,
                       [&](uint8_t* target, const uint8_t* from, int32_t column, int32_t row) {
                           // The picture's share. A mask byte of 51 gives about 0.8, so a source
                           // byte of 203 over 100 makes 120.6, truncated to 120.
                           const float keep = 1 - maskPixels.At(column, row)[0] * kMaskWeight;
                           for (std::size_t c = 0; c < 3; ++c) {
                               target[c] = ToChannel((1 - keep) * from[c] + keep * target[c]);
                           }
                       });
}

bool BlendWith(Picture& picture, const Picture& other, float a) {
    // With an infinite or NaN weight each sum becomes NaN, which ToChannel turns into 0, so the
    // whole picture would go black.
    if (!std::isfinite(a)) {
        return false;
    }
    return BlendBytes(picture, other, [a](std::size_t) { return a; });
}

bool BlendByMask(Picture& picture, const Picture& other, const Picture& mask) {
    const PixelSource maskPixels(mask);
    if (!HasSize(maskPixels, picture.GetWidth(), picture.GetHeight())) {
        return false;
    }
    // The mask works the other way round from PasteWithMask: 255 keeps the picture and 0 takes the
    // other one. The offset is that of the pixel's first byte, so the red byte is used.
    return BlendBytes(picture, other,
                      [&](std::size_t i) { return maskPixels.Bytes()[i] * kMaskWeight; });
}

bool ColorizeByMask(Picture& picture, const Picture& mask, ColorRef color, MaskColoring coloring) {
    const PixelSource maskPixels(mask);
    if (!HasSize(maskPixels, picture.GetWidth(), picture.GetHeight())) {
        return false;
    }
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const uint8_t channels[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
    const std::span<const uint8_t> maskBytes = maskPixels.Bytes();
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
        const uint8_t m = maskBytes[i];
        // This skip is what leaves pixels alone under Replace, where the mask's strength is
        // otherwise ignored: m = 1 already gives the full colour.
        if (m == 0) {
            continue;
        }
        const float a = m * kMaskWeight;
        for (std::size_t c = 0; c < 3; ++c) {
            // With m = 51, Blend turns a byte of 103 under a colour byte of 200 into 122.4, stored
            // as 122.
            pixels[i + c] = coloring == MaskColoring::Blend
                                ? ToChannel((1 - a) * pixels[i + c] + a * channels[c])
                                : channels[c];
        }
    }
    return true;
}

}  // namespace tarveny
