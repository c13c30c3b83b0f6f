#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/picture/picture.h"
#include "media/picture/picture_pixels.h"

namespace tarveny {

// The common frame of the operations that produce new pixels: a new frame of width ×
// height is filled in steps, each step(i, frame) preceded by beforeStep(i) (a progress
// hook: false stops), reading only the old pixels; at the end the frame replaces the old
// one (Picture::AdoptPixels). False, the picture unchanged, without plain pixels, for a
// size the picture cannot take, or when the hook stops.
template <typename BeforeStep, typename Step>
bool BuildFrame(Picture& picture, int32_t width, int32_t height, int32_t steps,
                const BeforeStep& beforeStep, const Step& step) {
    if (EditablePixels(picture).empty() || !CanTakeSize(picture, width, height)) {
        return false;
    }
    std::vector<uint8_t> frame(FrameByteCount(width, height));
    for (int32_t i = 0; i < steps; ++i) {
        if (!beforeStep(i)) {
            return false;
        }
        step(i, frame);
    }
    return picture.AdoptPixels(std::move(frame), width, height);
}

// BuildFrame at the picture's size, one step an output row: fillRow(y, row) writes the
// row's width × 3 bytes.
template <typename BeforeRow, typename FillRow>
bool RebuildRows(Picture& picture, const BeforeRow& beforeRow, const FillRow& fillRow) {
    const int32_t width = picture.GetWidth();
    return BuildFrame(picture, width, picture.GetHeight(), picture.GetHeight(), beforeRow,
                      [&](int32_t y, std::vector<uint8_t>& frame) {
                          fillRow(y, &frame[PixelOffset(0, y, width)]);
                      });
}

// Changes the frame in place row by row: changeRow(y, row) gets the row's width × 3 bytes
// after beforeRow(y) (a progress hook: false stops, keeping the rows already changed). False
// without pixels or when stopped.
template <typename BeforeRow, typename ChangeRow>
bool ChangeRowsInPlace(Picture& picture, const BeforeRow& beforeRow, const ChangeRow& changeRow) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const int32_t width = picture.GetWidth();
    for (int32_t y = 0; y < picture.GetHeight(); ++y) {
        if (!beforeRow(y)) {
            return false;
        }
        changeRow(y, std::span<uint8_t>(&pixels[PixelOffset(0, y, width)],
                                        static_cast<std::size_t>(width) * 3));
    }
    return true;
}

// The hook of the operations that report no progress.
inline bool NoProgress(int32_t) {
    return true;
}

}  // namespace tarveny
