#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/color/color_ref.h"

namespace tarveny {

enum class QuantizerMode {
    // Median cut over the distinct colours of the picture; can keep two colours exactly.
    // Every picture saver uses it.
    MedianCut = 1,
    // Colours inserted into an 8-way tree by their bits, the deepest nodes merged while
    // there are too many leaves.
    Octree,
};

// Pixel masks of a 16- or 32-bit bitmap.
struct ColorMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
};

enum class RowOrder { BottomUp = 1, TopDown };

// A device-independent bitmap described in plain terms.
struct BitmapDescription {
    std::span<const uint8_t> bits;
    int32_t width = 0;
    int32_t height = 0;
    // Bytes from the start of one row to the next.
    int64_t stride = 0;
    // 1, 4, 8 (indices into the palette), 16, 24 (blue, green, red) or 32.
    int32_t bitsPerPixel = 0;
    RowOrder rowOrder = RowOrder::BottomUp;
    // Indexed bitmaps; an index past the palette reads as black.
    std::span<const Rgb> palette;
    // 16 and 32 bits; without masks 16 bits are 5-5-5 (0x7C00, 0x03E0, 0x001F) and
    // 32 bits 8-8-8 (0xFF0000, 0xFF00, 0xFF).
    std::optional<ColorMasks> masks;
};

// Chooses a palette of at most the maximum colour count (2, 16 or 256 for the savers) for
// a picture saved with 8 bits per pixel or fewer.
class ColorQuantizer {
  public:
    static constexpr int32_t kMaxPaletteSize = 256;

    // colorBits is the tree depth of the octree mode (1 to 8; the savers pass the bits
    // per pixel). The median cut ignores it.
    ColorQuantizer(int32_t maxColors, int32_t colorBits, QuantizerMode mode);
    ~ColorQuantizer();
    ColorQuantizer(const ColorQuantizer&) = delete;
    ColorQuantizer& operator=(const ColorQuantizer&) = delete;

    // Makes the palette of width × height pixels (red, green, blue). The median cut keeps
    // the given colours that occur in the picture exactly, as the last entries (first kept
    // colour first; one entry when both are the same), when the picture has more colours
    // than the maximum; the palette never exceeds the maximum. The median cut starts anew
    // with each call; the octree adds to its tree (each distinct colour once).
    // False for a maximum outside 1..256, a depth outside 1..8 in the octree mode, or
    // pixels that do not hold width × height × 3 bytes.
    bool AddPixels(std::span<const uint8_t> rgb, int32_t width, int32_t height,
                   std::optional<ColorRef> firstKept = std::nullopt,
                   std::optional<ColorRef> secondKept = std::nullopt);

    // Adds the pixels of a bitmap of 1, 4, 8, 16, 24 or 32 bits, bottom row first. The
    // octree counts every pixel (so frequent colours weigh more); the median cut runs as
    // AddPixels does. False for another depth or a description whose rows do not fit its
    // bits.
    bool FromBitmap(const BitmapDescription& bitmap);

    // The number of palette colours.
    int32_t GetColorCount() const { return static_cast<int32_t>(palette_.size()); }
    // The palette colours in order.
    const std::vector<Rgb>& GetPalette() const { return palette_; }
    // The palette entry chosen for a colour of the picture; nothing for a colour the
    // quantizer was not given, or one that only the kept colours stand for (when they
    // fill the maximum).
    std::optional<int32_t> GetPaletteIndex(Rgb color) const;

  private:
    struct ListedColor {
        Rgb color;
        int32_t box = 0;
    };
    struct OctreeNode;

    bool HasValidSettings() const;
    void MedianCutPalette(std::vector<Rgb> distinct, std::optional<ColorRef> firstKept,
                          std::optional<ColorRef> secondKept);
    // Splits the list into at most maxBoxes boxes and gives each listed colour its box.
    void MedianCut(int32_t maxBoxes);
    void AddToOctree(Rgb color);
    bool ReduceOctree();
    void ReduceOctreeToMaximum();
    void CollectLeafColors();

    int32_t maxColors_;
    int32_t colorBits_;
    QuantizerMode mode_;

    std::vector<ListedColor> listed_;
    std::vector<Rgb> keptColors_;

    std::unique_ptr<OctreeNode> root_;
    int32_t leafCount_ = 0;
    std::array<OctreeNode*, 9> reducible_{};

    std::vector<Rgb> palette_;
};

}  // namespace tarveny
