/*
 * Computes the size a picture takes in a box and resamples its pixels to such a size. Both fitting
 * functions divide the two sides by one common scale, which keeps the proportions apart from
 * rounding, and ToSide keeps each result within 1 and INT32_MAX. The sampler takes any two sizes
 * and does no fitting of its own.
 */
#include "core/picture/picture_fitting.h"

#include <algorithm>
#include <cmath>

namespace tarveny {
namespace {

// A computed side as an int32 of at least 1; NaN counts as 0.
int32_t ToSide(double value) {
    // Written as a negation because each comparison with NaN is false, so NaN lands here as well.
    if (!(value >= 1)) {
        return 1;
    }
    // Capped before the cast, since converting a double beyond int32 range is undefined.
    return static_cast<int32_t>(std::min(value, static_cast<double>(INT32_MAX)));
}

}  // namespace

PictureSize FitIntoBox(PictureSize size, FitBox box, Enlarge enlarge) {
    if (!box.IsGiven()) {
        return size;
    }
    // The larger ratio wins so that both sides fit: 800 × 600 in a 100 × 100 box gives max(8, 6) =
    // 8, hence 100 × 75.
    double scale = std::max(static_cast<double>(size.width) / box.width,
                            static_cast<double>(size.height) / box.height);
    if (enlarge == Enlarge::No && scale < 1) {
        scale = 1;
    }
    return {ToSide(std::trunc(size.width / scale)), ToSide(std::trunc(size.height / scale))};
}

// Unlike FitIntoBox, this works with only one side of the box given: 1000 × 333 with width 300 and
// height -1 has scales 3.33 and 1, and 333 / 3.33 + 0.5 = 100.4 gives 300 × 100.
PictureSize FitJpegIntoBox(PictureSize size, FitBox box) {
    const auto sideScale = [](int32_t side, int32_t boxSide) {
        return boxSide >= 1 ? std::max(static_cast<double>(side) / boxSide, 1.0) : 1.0;
    };
    const double sx = sideScale(size.width, box.width);
    const double sy = sideScale(size.height, box.height);
    const double scale = sx > sy ? sx : sy;
    return {ToSide(std::trunc(size.width / scale + 0.5)),
            ToSide(std::trunc(size.height / scale + 0.5))};
}

std::vector<uint8_t> SamplePixelsNearest(std::span<const uint8_t> rgb, PictureSize from,
                                         PictureSize to, const RowHook& beforeRow) {
    if (from.width < 1 || from.height < 1 || to.width < 1 || to.height < 1 ||
        rgb.size() < static_cast<std::size_t>(from.width) * from.height * 3) {
        return {};
    }
    const double xStep = static_cast<double>(from.width) / to.width;
    const double yStep = static_cast<double>(from.height) / to.height;
    // Byte offsets within a source row, worked out once and reused for each target row.
    std::vector<std::size_t> sourceColumns(static_cast<std::size_t>(to.width));
    for (int32_t i = 0; i < to.width; ++i) {
        sourceColumns[static_cast<std::size_t>(i)] =
            static_cast<std::size_t>(std::min<double>(std::trunc(i * xStep), from.width - 1)) * 3;
    }
    std::vector<uint8_t> target(static_cast<std::size_t>(to.width) * to.height * 3);
    for (int32_t row = 0; row < to.height; ++row) {
        if (beforeRow && !beforeRow(row)) {
            return {};
        }
        // Counting from the bottom changes which rows are taken. From 3 rows to 2 the step is 1.5:
        // target row 0 is kit row 1, kit source row 1, so source row 1; target row 1 takes source
        // row 2. Counting from the top would take rows 0 and 1.
        const int32_t kitRow = to.height - 1 - row;
        const auto kitSourceRow =
            static_cast<int32_t>(std::min<double>(std::trunc(kitRow * yStep), from.height - 1));
        const uint8_t* source =
            &rgb[static_cast<std::size_t>(from.height - 1 - kitSourceRow) * from.width * 3];
        uint8_t* pixel = &target[static_cast<std::size_t>(row) * to.width * 3];
        for (std::size_t column : sourceColumns) {
            std::copy_n(source + column, 3, pixel);
            pixel += 3;
        }
    }
    return target;
}

}  // namespace tarveny
