#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/pixel_rect.h"
#include "resources/art/bitmap_art.h"

namespace tarveny {

class CDC;
class Picture;

// A piece cut out of one of the program's strip bitmaps, kept as RGB rows (red, green,
// blue, top row first) ready to be drawn.
struct StripImage {
    std::vector<uint8_t> rgb;
    int32_t width = 0;
    int32_t height = 0;

    bool IsEmpty() const { return width < 1 || height < 1; }
    // Stretches the image over the rectangle; nothing for an empty image.
    void Draw(CDC& dc, const PixelRect& rect) const;
    // Draws it at its own size with its top-left corner at the point.
    void DrawAt(CDC& dc, PixelPoint topLeft) const;
    // The same, leaving out the pixels of its top-left pixel's colour (the surround the
    // art was drawn on), so that the window's own background shows there.
    void DrawAtOverBackground(CDC& dc, PixelPoint topLeft) const;
};

// The part of the picture inside the rectangle (clipped to the picture); empty when
// nothing of it lies inside.
StripImage CutStripImage(const Picture& source, const art::ArtRect& rect);
// `count` equal pieces side by side across the whole picture.
std::vector<StripImage> CutEqualParts(const Picture& source, int32_t count);
// The image turned a quarter counter-clockwise (an up arrow becomes a left arrow).
StripImage TurnedLeft(const StripImage& image);

}  // namespace tarveny
