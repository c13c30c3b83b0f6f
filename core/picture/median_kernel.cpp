#include "core/picture/median_kernel.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/parallel/parallel_rows.h"

namespace tarveny {
namespace {

// Target rows first .. end − 1 of the median over windows of reach pixels either side.
void MedianRows(std::span<const uint8_t> source, std::span<uint8_t> target, int32_t width,
                int32_t height, int32_t reach, int32_t first, int32_t end) {
    const std::size_t side = static_cast<std::size_t>(reach) * 2 + 1;
    std::array<std::vector<uint8_t>, 3> channels;
    for (std::vector<uint8_t>& values : channels) {
        values.reserve(side * side);
    }
    for (int32_t y = first; y < end; ++y) {
        const int32_t top = std::max(y - reach, 0);
        const int32_t bottom = std::min(y + reach, height - 1);
        for (int32_t x = 0; x < width; ++x) {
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
            uint8_t* out = target.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            for (std::size_t c = 0; c < 3; ++c) {
                std::vector<uint8_t>& values = channels[c];
                // The entry a full sort would put at count / 2.
                const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
                std::nth_element(values.begin(), middle, values.end());
                out[c] = *middle;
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
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    if (source.size() < bytes || target.size() < bytes) {
        return false;
    }
    // A reach beyond the picture adds nothing to the window, so it is cut to the picture's
    // size before the lists are sized.
    const int32_t reach = std::min(radius - 1, std::max(width, height));
    const auto hook = [&](int32_t row) { return !beforeRow || beforeRow(row); };
    return ParallelRows::Run(height, int64_t{width} * height, hook, [&](int32_t first, int32_t end) {
        MedianRows(source, target, width, height, reach, first, end);
    });
}

}  // namespace tarveny
