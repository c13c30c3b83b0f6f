#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/picture/median_kernel.h"
#include "core/picture/picture_file_options.h"

namespace tarveny {

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const PictureSize&) const = default;
};

// The sizes a loaded picture takes in its box. Each gives at least 1 × 1.

// Every loader but the JPEG path and thumbnails: scale = max(width / box width, height /
// box height), raised to 1 when below 1 unless enlarging; the size is width / scale by
// height / scale, truncated. Without a box the size stays.
PictureSize FitIntoBox(PictureSize size, FitBox box, Enlarge enlarge);

// Thumbnails follow the same rule (they are resized smoothly, not sampled).
inline PictureSize FitThumbnailIntoBox(PictureSize size, FitBox box, Enlarge enlarge) {
    return FitIntoBox(size, box, enlarge);
}

// The JPEG path: each side's scale (side / box side; 1 for a side the box does not give)
// is raised to 1 when below 1, so JPEG files never grow; with s the larger of the two, the
// size is width / s + 0.5 by height / s + 0.5, truncated.
PictureSize FitJpegIntoBox(PictureSize size, FitBox box);

// Samples RGB pixels (top row first) at the nearest pixel into another size, as the
// imaging kit did in its own bottom-up coordinates: the pixel in column i and kit row j
// takes the source's colour at (truncate(i × width / new width), truncate(j × height /
// new height)), kit row 0 being the bottom row. The hook, when given, is asked before each
// row (top row 0 first). Empty when the pixels do not hold `from`, a size is below 1 × 1 or
// the hook answers false.
std::vector<uint8_t> SamplePixelsNearest(std::span<const uint8_t> rgb, PictureSize from,
                                         PictureSize to, const RowHook& beforeRow = {});

}  // namespace tarveny
