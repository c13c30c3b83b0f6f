#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/parallel/parallel_rows.h"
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

// BuildFrame of width × height, one step an output row: fillRow(y, row) writes the row's
// width × 3 bytes.
template <typename BeforeRow, typename FillRow>
bool RebuildRowsOfSize(Picture& picture, int32_t width, int32_t height, const BeforeRow& beforeRow,
                       const FillRow& fillRow) {
    return BuildFrame(picture, width, height, height, beforeRow,
                      [&](int32_t y, std::vector<uint8_t>& frame) {
                          fillRow(y, &frame[PixelOffset(0, y, width)]);
                      });
}

// RebuildRowsOfSize at the picture's size.
template <typename BeforeRow, typename FillRow>
bool RebuildRows(Picture& picture, const BeforeRow& beforeRow, const FillRow& fillRow) {
    return RebuildRowsOfSize(picture, picture.GetWidth(), picture.GetHeight(), beforeRow, fillRow);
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

// The parallel forms: the hook runs for each step (row or column) in order on the calling
// thread; then the steps before a stop are computed in bands (ParallelRows), on any thread,
// so the work must read only what no band writes. fillBand(first, end, frame) computes
// steps first .. end − 1 and replays from step 0 whatever it accumulates.
template <typename BeforeStep, typename FillBand>
bool BuildFrameInBands(Picture& picture, int32_t width, int32_t height, int32_t steps,
                       const BeforeStep& beforeStep, const FillBand& fillBand) {
    if (EditablePixels(picture).empty() || !CanTakeSize(picture, width, height)) {
        return false;
    }
    std::vector<uint8_t> frame(FrameByteCount(width, height));
    const bool done = ParallelRows::Run(
        steps, int64_t{width} * height, [&](int32_t step) { return beforeStep(step); },
        [&](int32_t first, int32_t end) { fillBand(first, end, std::span<uint8_t>(frame)); });
    return done && picture.AdoptPixels(std::move(frame), width, height);
}

// RebuildRows with the rows in parallel bands; fillRow(y, row) must not depend on other rows.
template <typename BeforeRow, typename FillRow>
bool RebuildRowsInParallel(Picture& picture, const BeforeRow& beforeRow, const FillRow& fillRow) {
    const int32_t width = picture.GetWidth();
    return BuildFrameInBands(picture, width, picture.GetHeight(), picture.GetHeight(), beforeRow,
                             [&](int32_t first, int32_t end, std::span<uint8_t> frame) {
                                 for (int32_t y = first; y < end; ++y) {
                                     fillRow(y, &frame[PixelOffset(0, y, width)]);
                                 }
                             });
}

// ChangeRowsInPlace in parallel bands: changeBand(first, end, pixels) changes rows first ..
// end − 1 of the frame; a stop leaves the rows from it on untouched.
template <typename BeforeRow, typename ChangeBand>
bool ChangeBandsInPlace(Picture& picture, const BeforeRow& beforeRow, const ChangeBand& changeBand) {
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const int32_t height = picture.GetHeight();
    return ParallelRows::Run(
        height, int64_t{picture.GetWidth()} * height, [&](int32_t y) { return beforeRow(y); },
        [&](int32_t first, int32_t end) { changeBand(first, end, pixels); });
}

// ChangeRowsInPlace with the rows in parallel bands; changeRow(y, row) as there.
template <typename BeforeRow, typename ChangeRow>
bool ChangeRowsInParallel(Picture& picture, const BeforeRow& beforeRow, const ChangeRow& changeRow) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.GetWidth()) * 3;
    return ChangeBandsInPlace(picture, beforeRow,
                              [&](int32_t first, int32_t end, std::span<uint8_t> pixels) {
                                  for (int32_t y = first; y < end; ++y) {
                                      changeRow(y, pixels.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes));
                                  }
                              });
}

// ChangeRowsInParallel pixel by pixel: changePixel(pixel) gets each pixel's 3 bytes.
template <typename BeforeRow, typename ChangePixel>
bool ChangePixelsInParallel(Picture& picture, const BeforeRow& beforeRow, const ChangePixel& changePixel) {
    return ChangeRowsInParallel(picture, beforeRow, [&](int32_t, std::span<uint8_t> row) {
        for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
            changePixel(&row[i]);
        }
    });
}

// The hook of the operations that report no progress.
inline bool NoProgress(int32_t) {
    return true;
}

}  // namespace tarveny
