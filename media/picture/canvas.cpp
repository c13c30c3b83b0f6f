/*
 * Changes the frame around a picture or cuts a new one out of a source. Resizing, centring and
 * margins all reduce to an offset and a size for PlaceOnCanvas, which copies the covered pixels
 * and fills the rest with a colour. The two crops build a complete block of pixels first and only
 * then replace the picture, so a refused crop leaves it untouched and the source may be the
 * picture itself.
 */
#include "media/picture/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/parallel/parallel_rows.h"
#include "core/picture/picture.h"
#include "core/picture/picture_limits.h"
#include "media/picture/frame_builder.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/row_progress.h"
#include "media/picture/row_sampler.h"

namespace tarveny {
namespace {

// ResizeCanvas with offsets and sizes as margins and centring compute them, in 64 bits.
bool PlaceOnCanvas(Picture& picture, int64_t width, int64_t height, int64_t sourceX,
                   int64_t sourceY, Rgb color) {
    // Checked while the sizes are still 64-bit; narrowing them first could turn a huge size into
    // an acceptable one.
    if (!CanTakeSize(picture, width, height)) {
        return false;
    }
    const int32_t newWidth = static_cast<int32_t>(width);
    const int32_t oldWidth = picture.GetWidth();
    const int32_t oldHeight = picture.GetHeight();
    const PixelSource source(picture);
    // The columns of each new row that the old picture covers.
    const int64_t firstCovered = std::clamp<int64_t>(-sourceX, 0, newWidth);
    const int64_t endCovered = std::clamp<int64_t>(oldWidth - sourceX, firstCovered, newWidth);
    return BuildFrame(picture, newWidth, static_cast<int32_t>(height), static_cast<int32_t>(height),
                      RowProgress(picture, oldHeight),
                      [&](int32_t y, std::vector<uint8_t>& frame) {
                          uint8_t* row = &frame[PixelOffset(0, y, newWidth)];
                          const int64_t oldY = sourceY + y;
                          const bool rowCovered = oldY >= 0 && oldY < oldHeight;
                          for (int32_t x = 0; x < newWidth; ++x) {
                              // Guards the read below: only for covered pixels do sourceX + x and
                              // oldY lie inside the old frame, where narrowing them loses nothing.
                              const bool covered = rowCovered && x >= firstCovered && x < endCovered;
                              WritePixel(row + static_cast<std::size_t>(x) * 3,
                                         covered ? ReadPixel(source.At(static_cast<int32_t>(sourceX + x),
                                                                       static_cast<int32_t>(oldY)))
                                                 : color);
                          }
                      });
}

// Replaces the picture by a still picture of the block (convention of the crops: what
// the picture held before, mask and frames included, is gone).
void ReplaceByStill(Picture& picture, std::vector<uint8_t> block, int32_t width, int32_t height) {
    // The block is owned here and holds its own copy of the pixels, so clearing the picture cannot
    // affect it.
    picture.Clear();
    picture.SetPixels(std::move(block), width, height);
}

}  // namespace

bool ResizeCanvas(Picture& picture, int32_t width, int32_t height, int32_t sourceX,
                  int32_t sourceY, Rgb color) {
    return PlaceOnCanvas(picture, width, height, sourceX, sourceY, color);
}

bool CenterOnCanvas(Picture& picture, int32_t width, int32_t height, Rgb color) {
    const int64_t newWidth = std::max(width, 1);
    const int64_t newHeight = std::max(height, 1);
    // The offset is negative when the canvas is larger. Division truncates toward zero, so an odd
    // difference puts the extra pixel on the right or bottom: 100 to 121 gives −10, a margin of 10
    // on the left and 11 on the right.
    return PlaceOnCanvas(picture, newWidth, newHeight, (picture.GetWidth() - newWidth) / 2,
                         (picture.GetHeight() - newHeight) / 2, color);
}

bool AddMargins(Picture& picture, int32_t top, int32_t left, int32_t bottom, int32_t right,
                Rgb color) {
    // Negative margins cut instead of adding: width 100 with left −10 and right 5 becomes 95,
    // starting at old column 10. Cutting away everything still leaves a size of 1.
    const int64_t width = std::max<int64_t>(int64_t{picture.GetWidth()} + left + right, 1);
    const int64_t height = std::max<int64_t>(int64_t{picture.GetHeight()} + top + bottom, 1);
    return PlaceOnCanvas(picture, width, height, -int64_t{left}, -int64_t{top}, color);
}

bool CropFrom(Picture& picture, const Picture& source, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2) {
    const PixelSource pixels(source);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, source.GetWidth() - 1);
    y2 = std::min(y2, source.GetHeight() - 1);
    // Both corners belong to the crop, so 2 to 5 is 4 columns. After clamping, a crop only one
    // pixel wide or high is refused like an empty one.
    if (pixels.IsEmpty() || x2 <= x1 || y2 <= y1) {
        return false;
    }
    const int32_t width = x2 - x1 + 1;
    const int32_t height = y2 - y1 + 1;
    std::vector<uint8_t> block(FrameByteCount(width, height));
    for (int32_t y = 0; y < height; ++y) {
        std::copy_n(pixels.At(x1, y1 + y), static_cast<std::size_t>(width) * 3,
                    &block[PixelOffset(0, y, width)]);
    }
    ReplaceByStill(picture, std::move(block), width, height);
    return true;
}

bool CropAndScaleFrom(Picture& picture, const Picture& source, float x1, float y1, float x2,
                      float y2, ColorRef outside, int32_t width, int32_t height) {
    if (!IsPictureSizeAllowed(width, height)) {
        return false;
    }
    const PixelSource pixels(source);
    // The distance is divided by the new size, so the far corner itself is not a position: 10 to
    // 30 over 5 columns gives 10, 14, 18, 22 and 26. Taking the smaller coordinate as the start
    // lets the corners come in either order.
    const float stepX = std::fabs(x2 - x1) / static_cast<float>(width);
    const float stepY = std::fabs(y2 - y1) / static_cast<float>(height);
    // The positions are sums of steps, as the walk has always made them (multiplying
    // would round differently): the columns' once, the rows' replayed from the top in
    // each band.
    std::vector<float> columns(static_cast<std::size_t>(width));
    float sourceX = std::min(x1, x2);
    for (float& column : columns) {
        column = sourceX;
        sourceX += stepX;
    }
    const RowSampler rows(pixels.Bytes(), pixels.GetWidth(), pixels.GetHeight(), source.GetSamplingMode(),
                          columns);
    std::vector<uint8_t> block(FrameByteCount(width, height));
    const Rgb outsideColor = ToRgb(outside);
    ParallelRows::Run(height, int64_t{width} * height, NoProgress, [&](int32_t first, int32_t end) {
        // Local to the band, so bands share no running position, and repeating the same additions
        // gives a row the same value however the rows are divided.
        float sourceY = std::min(y1, y2);
        for (int32_t y = 0; y < first; ++y) {
            sourceY += stepY;
        }
        for (int32_t y = first; y < end; ++y, sourceY += stepY) {
            rows.SampleRow(sourceY, outsideColor, &block[PixelOffset(0, y, width)]);
        }
    });
    // Must wait until all bands have finished, as they sample the source, which this call clears
    // when it is the picture itself.
    ReplaceByStill(picture, std::move(block), width, height);
    return true;
}

}  // namespace tarveny
