#include "core/picture/median_kernel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/parallel/parallel_rows.h"

namespace tarveny {
namespace {

// The median of the clipped window around pixel (x, y), each channel sorted on its own;
// `channels` is scratch for the window's values.
void MedianPixel(std::span<const uint8_t> source, uint8_t* out, int32_t width, int32_t height,
                 int32_t reach, int32_t x, int32_t y,
                 std::array<std::vector<uint8_t>, 3>& channels) {
    const int32_t top = std::max(y - reach, 0);
    const int32_t bottom = std::min(y + reach, height - 1);
    const int32_t left = std::max(x - reach, 0);
    const int32_t right = std::min(x + reach, width - 1);
    for (std::vector<uint8_t>& values : channels) {
        values.clear();
    }
    for (int32_t v = top; v <= bottom; ++v) {
        const uint8_t* row = source.data() + static_cast<std::size_t>(v) * width * 3;
        for (int32_t u = left; u <= right; ++u) {
            const uint8_t* pixel = row + static_cast<std::size_t>(u) * 3;
            for (std::size_t c = 0; c < 3; ++c) {
                channels[c].push_back(pixel[c]);
            }
        }
    }
    for (std::size_t c = 0; c < 3; ++c) {
        std::vector<uint8_t>& values = channels[c];
        // The entry a full sort would put at count / 2.
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        out[c] = *middle;
    }
}

uint8_t MedianOfThree(uint8_t a, uint8_t b, uint8_t c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// Pixels 1 .. width − 2 of an inner row y with whole 3 × 3 windows. Each column of three
// bytes is sorted once; the median of nine is then the median of the columns' largest
// low, median middle and smallest high, exactly what sorting the nine would give. The
// plain loops over bytes let the compiler work on many at once.
void MedianInnerRow3x3(std::span<const uint8_t> source, uint8_t* out, int32_t width, int32_t y,
                       std::array<std::vector<uint8_t>, 3>& sorted) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    const uint8_t* above = source.data() + static_cast<std::size_t>(y - 1) * rowBytes;
    const uint8_t* here = above + rowBytes;
    const uint8_t* below = here + rowBytes;
    std::vector<uint8_t>& low = sorted[0];
    std::vector<uint8_t>& middle = sorted[1];
    std::vector<uint8_t>& high = sorted[2];
    low.resize(rowBytes);
    middle.resize(rowBytes);
    high.resize(rowBytes);
    for (std::size_t i = 0; i < rowBytes; ++i) {
        const uint8_t a = above[i];
        const uint8_t b = here[i];
        const uint8_t c = below[i];
        low[i] = std::min(std::min(a, b), c);
        high[i] = std::max(std::max(a, b), c);
        middle[i] = MedianOfThree(a, b, c);
    }
    for (std::size_t i = 3; i + 3 < rowBytes; ++i) {
        const uint8_t lows = std::max(std::max(low[i - 3], low[i]), low[i + 3]);
        const uint8_t highs = std::min(std::min(high[i - 3], high[i]), high[i + 3]);
        const uint8_t middles = MedianOfThree(middle[i - 3], middle[i], middle[i + 3]);
        out[i] = MedianOfThree(lows, middles, highs);
    }
}

// Target rows first .. end − 1 of the median over windows of reach pixels either side.
void MedianRows(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t width,
                int32_t height, int32_t reach, int32_t first, int32_t end) {
    const std::size_t side = static_cast<std::size_t>(reach) * 2 + 1;
    std::array<std::vector<uint8_t>, 3> window;
    for (std::vector<uint8_t>& values : window) {
        values.reserve(side * side);
    }
    std::array<std::vector<uint8_t>, 3> sortedColumns;
    for (int32_t y = first; y < end; ++y) {
        uint8_t* row = target.data() + static_cast<std::size_t>(y) * width * 3;
        const bool whole3x3 = reach == 1 && y > 0 && y < height - 1 && width > 2;
        if (whole3x3) {
            MedianInnerRow3x3(source, row, width, y, sortedColumns);
        }
        for (int32_t x = 0; x < width; ++x) {
            if (!whole3x3 || x == 0 || x == width - 1) {
                MedianPixel(source, row + static_cast<std::size_t>(x) * 3, width, height, reach, x,
                            y, window);
            }
        }
    }
}

}  // namespace

bool ApplyMedianKernel(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t width,
                       int32_t height, int32_t radius, const RowHook& beforeRow) {
    if (radius < 1 || width < 1 || height < 1) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (source.size() < bytes || target.size() < bytes) {
        return false;
    }
    // A reach beyond the picture adds nothing to the window, so it is cut to the picture's
    // size before the lists are sized.
    const int32_t reach = std::min(radius - 1, std::max(width, height));
    const auto hook = [&](int32_t row) { return !beforeRow || beforeRow(row); };
    return ParallelRows::Run(height, int64_t{width} * height, hook,
                             [&](int32_t first, int32_t end) {
                                 MedianRows(source, target, width, height, reach, first, end);
                             });
}

}  // namespace tarveny
