/*
 * Turns RGB pixels into palette indices in two stages: ColorQuantizer chooses the colours, then
 * one of two mapping functions picks an index for each pixel. Both look colours up through a
 * NearestColorFinder made for that one picture. The palette has to be final, padding included,
 * before the mapping starts, because the finder refers to it and remembers earlier answers.
 */
#include "core/codecs/palette_reduction.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "core/color_quantizer/color_quantizer.h"

namespace tarveny {
namespace {

// The nearest palette entry (squared distance in RGB, the lower index on a tie), with a
// small cache: photos repeat colours, and a search costs one pass over the palette.
class NearestColorFinder {
  public:
    // Keeps a reference, so the palette must outlive the finder, and must not change, or cached
    // indices would be stale.
    explicit NearestColorFinder(const std::vector<Rgb>& palette) : palette_(palette) {}

    uint8_t Find(int red, int green, int blue) {
        // The components must be 0 to 255. The extra bit 24 keeps black, whose colour value is 0,
        // from matching the zero key of an empty slot.
        const uint32_t key = static_cast<uint32_t>(red << 16 | green << 8 | blue) | kFilled;
        // The shifts bind tighter than ^ and fold the high bits into the 13 that the modulo keeps.
        // Two colours sharing a slot replace each other, which costs a new search but never gives
        // a wrong index.
        Entry& entry = cache_[(key ^ key >> 11 ^ key >> 19) % cache_.size()];
        if (entry.key != key) {
            entry = Entry{key, Search(red, green, blue)};
        }
        return entry.index;
    }

  private:
    static constexpr uint32_t kFilled = 1u << 24;
    struct Entry {
        uint32_t key = 0;
        uint8_t index = 0;
    };

    uint8_t Search(int red, int green, int blue) const {
        int best = std::numeric_limits<int>::max();
        std::size_t bestIndex = 0;
        for (std::size_t i = 0; i < palette_.size(); ++i) {
            const int dr = red - palette_[i].red;
            const int dg = green - palette_[i].green;
            const int db = blue - palette_[i].blue;
            const int distance = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the lower index on a tie, so the copies of entry 0 that
            // pad the palette are never chosen.
            if (distance < best) {
                best = distance;
                bestIndex = i;
            }
        }
        return static_cast<uint8_t>(bestIndex);
    }

    const std::vector<Rgb>& palette_;
    std::array<Entry, 8192> cache_{};
};

void MapToNearest(std::span<const uint8_t> rgb, IndexedImage& image) {
    NearestColorFinder finder(image.palette);
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
        image.indices[i] = finder.Find(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    }
}

void MapWithErrorDiffusion(std::span<const uint8_t> rgb, IndexedImage& image) {
    NearestColorFinder finder(image.palette);
    const std::size_t width = static_cast<std::size_t>(image.width);
    // Errors in sixteenths for this row and the next, one pixel of margin on each side.
    std::vector<int> current((width + 2) * 3);
    std::vector<int> next((width + 2) * 3);
    for (int32_t y = 0; y < image.height; ++y) {
        // After the swap, next holds the errors of a row already finished, which must not leak
        // into the row below.
        std::fill(next.begin(), next.end(), 0);
        for (std::size_t x = 0; x < width; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
            std::array<int, 3> wanted{};
            for (int c = 0; c < 3; ++c) {
                // With only black and white, a grey of 100 becomes 0 and leaves an error of 100.
                // Its right neighbour gets 700 / 16 = 43, so another 100 there counts as 143 and
                // becomes white.
                wanted[c] = std::clamp(rgb[pixel * 3 + c] + current[(x + 1) * 3 + c] / 16, 0, 255);
            }
            const uint8_t index = finder.Find(wanted[0], wanted[1], wanted[2]);
            image.indices[pixel] = index;
            const Rgb chosen = image.palette[index];
            const std::array<int, 3> got{chosen.red, chosen.green, chosen.blue};
            for (int c = 0; c < 3; ++c) {
                const int error = wanted[c] - got[c];
                // Pixel x has slot x + 1, so x + 2 is its right neighbour and x its left one.
                // Errors pushed over the picture's edge land in the margin slots, which are never
                // read.
                current[(x + 2) * 3 + c] += error * 7;
                next[x * 3 + c] += error * 3;
                next[(x + 1) * 3 + c] += error * 5;
                next[(x + 2) * 3 + c] += error;
            }
        }
        std::swap(current, next);
    }
}

}  // namespace

std::optional<IndexedImage> ReduceToPalette(std::span<const uint8_t> rgb, int32_t width,
                                            int32_t height, int32_t bitsPerPixel,
                                            Dithering dithering, const KeptColors& kept) {
    if (bitsPerPixel != 1 && bitsPerPixel != 2 && bitsPerPixel != 4 && bitsPerPixel != 8) {
        return std::nullopt;
    }
    const int32_t maxColors = 1 << bitsPerPixel;
    ColorQuantizer quantizer(maxColors, bitsPerPixel, QuantizerMode::MedianCut);
    // The padding below copies the first colour, so a palette without any cannot be used.
    if (!quantizer.AddPixels(rgb, width, height, kept.first, kept.second) ||
        quantizer.GetColorCount() < 1) {
        return std::nullopt;
    }
    IndexedImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bitsPerPixel;
    image.palette = quantizer.GetPalette();
    // Brings the palette to the 2^bits entries that IndexedImage::IsValid demands.
    image.palette.resize(static_cast<std::size_t>(maxColors), image.palette.front());
    image.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (dithering == Dithering::ErrorDiffusion) {
        MapWithErrorDiffusion(rgb, image);
    } else {
        MapToNearest(rgb, image);
    }
    return image;
}

}  // namespace tarveny
