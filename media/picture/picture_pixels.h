#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/color/color_ref.h"
#include "core/picture/picture.h"

namespace tarveny {

// Access to a picture's current frame for the pixel operations (3 bytes a pixel, red,
// green, blue, rows top first and unpadded).

// Byte offset of pixel (x, y) in a frame of that width; the caller keeps x, y inside.
inline std::size_t PixelOffset(int32_t x, int32_t y, int32_t width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
           3;
}

// Bytes of one frame of width × height pixels.
inline std::size_t FrameByteCount(int32_t width, int32_t height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

inline void WritePixel(uint8_t* pixel, Rgb color) {
    pixel[0] = color.red;
    pixel[1] = color.green;
    pixel[2] = color.blue;
}

inline Rgb ReadPixel(const uint8_t* pixel) {
    return {pixel[0], pixel[1], pixel[2]};
}

// The current frame for changing in place: a packed picture is unpacked first. Empty
// without pixels, or when a packed block is damaged.
std::span<uint8_t> EditablePixels(Picture& picture);

// True when an operation may give the picture a frame of width × height: at least one
// pixel, within the pixel limit, and, on an animated picture, the size it has (its frames
// block would no longer fit another one).
bool CanTakeSize(const Picture& picture, int64_t width, int64_t height);

// Another picture's current frame for reading: its plain pixels in place, or an unpacked
// copy of a packed picture (or of any picture with Copy::Always, for a source that is also
// the target). Empty without pixels.
class PixelSource {
  public:
    enum class Copy { WhenPacked = 1, Always };

    explicit PixelSource(const Picture& picture, Copy copy = Copy::WhenPacked);
    // Moving keeps the view: a copy's bytes move with their vector.
    PixelSource(PixelSource&&) = default;
    PixelSource& operator=(PixelSource&&) = default;
    PixelSource(const PixelSource&) = delete;
    PixelSource& operator=(const PixelSource&) = delete;

    bool IsEmpty() const { return bytes_.empty(); }
    std::span<const uint8_t> Bytes() const { return bytes_; }
    const uint8_t* At(int32_t x, int32_t y) const {
        return bytes_.data() + PixelOffset(x, y, width_);
    }
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    bool HasSizeOf(const Picture& picture) const {
        return width_ == picture.GetWidth() && height_ == picture.GetHeight();
    }

  private:
    std::vector<uint8_t> copy_;
    std::span<const uint8_t> bytes_;
    int32_t width_;
    int32_t height_;
};

// Calls change(pixel, otherPixel, offset) for every pixel of the picture, with the pixel
// at the same place in the other picture and the offset of both. False, nothing changed,
// when either picture has no pixels or their sizes differ. The other picture may be the
// picture itself.
template <typename Change>
bool ChangeWithPixelsOf(Picture& picture, const Picture& other, const Change& change) {
    const PixelSource source(other);
    if (source.IsEmpty() || !source.HasSizeOf(picture)) {
        return false;
    }
    const std::span<uint8_t> pixels = EditablePixels(picture);
    if (pixels.empty()) {
        return false;
    }
    const std::span<const uint8_t> otherBytes = source.Bytes();
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        change(&pixels[i], &otherBytes[i], i);
    }
    return true;
}

}  // namespace tarveny
