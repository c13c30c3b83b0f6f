#pragma once

#include <cstdint>
#include <span>
#include <vector>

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

// Writes the samples at the positions into the row, the colour given where no pixel is found.
inline void SampleRow(const PixelSampler& sampler, std::span<const SourcePosition> sources, Rgb outside,
                      uint8_t* row) {
    for (const SourcePosition& source : sources) {
        Rgb color = outside;
        sampler.At(source.x, source.y, color, OutsideSamples::Incoming);
        WritePixel(row, color);
        row += 3;
    }
}

// Builds a frame of the picture's size whose row y is the old frame sampled at the
// positions fillSources(y, sources) writes (one SourcePosition a pixel) in the picture's
// sampling mode, with the colour given where no pixel is found; beforeRow(y) is the
// progress hook, the rows run in parallel bands, so fillSources must depend on nothing
// but y. A row's positions are all worked out before it is sampled: the two short loops
// overlap their pixels' work far better than one long one (the positions mostly call the
// maths library).
template <typename BeforeRow, typename FillSources>
bool MapRows(Picture& picture, Rgb outside, const BeforeRow& beforeRow, const FillSources& fillSources) {
    if (EditablePixels(picture).empty()) {
        return false;
    }
    const PixelSampler sampler = PixelSampler::Of(picture);
    const int32_t width = picture.GetWidth();
    const int32_t height = picture.GetHeight();
    return BuildFrameInBands(picture, width, height, height, beforeRow,
                             [&](int32_t first, int32_t end, std::span<uint8_t> frame) {
                                 std::vector<SourcePosition> sources(static_cast<std::size_t>(width));
                                 for (int32_t y = first; y < end; ++y) {
                                     fillSources(y, std::span<SourcePosition>(sources));
                                     SampleRow(sampler, sources, outside, &frame[PixelOffset(0, y, width)]);
                                 }
                             });
}

// MapRows with pixel (x, y) sampled at sourceOf(x, y), which must depend on nothing else.
template <typename BeforeRow, typename SourceOf>
bool MapPixels(Picture& picture, Rgb outside, const BeforeRow& beforeRow, const SourceOf& sourceOf) {
    return MapRows(picture, outside, beforeRow, [&](int32_t y, std::span<SourcePosition> sources) {
        for (std::size_t x = 0; x < sources.size(); ++x) {
            sources[x] = sourceOf(static_cast<int32_t>(x), y);
        }
    });
}

// MapPixels with each row reported to ReportProgress with the picture's progress text.
template <typename SourceOf>
bool MapPixels(Picture& picture, Rgb outside, const SourceOf& sourceOf) {
    return MapPixels(picture, outside, RowProgress(picture, picture.GetHeight()), sourceOf);
}

}  // namespace tarveny
