#pragma once

#include <cstdint>

#include "core/color/color_ref.h"
#include "core/picture/picture.h"
#include "media/picture/frame_builder.h"
#include "media/picture/pixel_sampler.h"
#include "media/picture/row_progress.h"

namespace tarveny {

// A position in the old frame, in pixels.
struct SourcePosition {
    float x;
    float y;
};

// Builds a frame of the picture's size whose pixel (x, y) is the old frame sampled at
// sourceOf(x, y) (a SourcePosition) in the picture's sampling mode, with the colour given
// where no pixel is found; beforeRow(y) is the progress hook, the rows run in parallel
// bands.
template <typename BeforeRow, typename SourceOf>
bool MapPixels(Picture& picture, Rgb outside, const BeforeRow& beforeRow, const SourceOf& sourceOf) {
    if (EditablePixels(picture).empty()) {
        return false;
    }
    const PixelSampler sampler = PixelSampler::Of(picture);
    const int32_t width = picture.GetWidth();
    return RebuildRowsInParallel(picture, beforeRow, [&](int32_t y, uint8_t* row) {
        for (int32_t x = 0; x < width; ++x) {
            const SourcePosition source = sourceOf(x, y);
            Rgb color = outside;
            sampler.At(source.x, source.y, color, OutsideSamples::Incoming);
            WritePixel(row + static_cast<std::size_t>(x) * 3, color);
        }
    });
}

// MapPixels with each row reported to ReportProgress with the picture's progress text.
template <typename SourceOf>
bool MapPixels(Picture& picture, Rgb outside, const SourceOf& sourceOf) {
    return MapPixels(picture, outside, RowProgress(picture, picture.GetHeight()), sourceOf);
}

}  // namespace tarveny
