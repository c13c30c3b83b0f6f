#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// How pictures are stretched or shrunk onto a context: ColorOnColor takes the nearest
// source pixel for every target pixel (sharp, fast, and what the picture drawing asks
// for); Halftone averages (smooth).
enum class StretchMode { ColorOnColor = 1, Halftone };

// The answer of CDC::GetPixel for a pixel outside the surface.
inline constexpr uint32_t kInvalidColor = 0xFFFFFFFF;

// A device context: something to draw on, in logical coordinates that the viewport origin
// maps onto the surface (device = logical + origin). The program's drawing goes through
// it, so that the same code paints off-screen bitmaps (CMemDC), on any thread, and a
// widget's painter (PainterDC, for ui/).
//
// Colours are colour values: red in the low byte, green in the second, blue in the third.
// Pictures are handed over as RGB rows: 3 bytes a pixel, red, green, blue, top row first,
// rows unpadded. Drawing is clipped to the surface; a context without a surface draws
// nothing. A context is used by one thread at a time.
class CDC {
  public:
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // False when there is nothing to draw on (an empty or too large bitmap).
    bool HasSurface() const;

    // Sets where logical (0, 0) lies on the surface and returns the previous origin.
    PixelPoint SetViewportOrigin(PixelPoint origin);
    PixelPoint GetViewportOrigin() const;
    // Sets the mode of the stretching calls drawing onto this context; returns the previous
    // one. ColorOnColor at creation.
    StretchMode SetStretchMode(StretchMode mode);
    StretchMode GetStretchMode() const;

    // Fills the rectangle with the colour.
    void FillSolidRect(const PixelRect& rect, uint32_t color);
    // Draws a one-pixel outline along the inside of the rectangle: its first and last
    // column and its first and last row.
    void FrameRect(const PixelRect& rect, uint32_t color);

    // Draws the whole picture (width × height RGB rows) into the rectangle, stretched or
    // shrunk in this context's stretch mode. False, nothing drawn, for a size below 1 × 1,
    // a block shorter than the rows or a context without a surface; an empty rectangle
    // draws nothing.
    bool StretchRgbRows(const PixelRect& destination, std::span<const uint8_t> rgb, int32_t width,
                        int32_t height);
    // Covers the area with copies of the picture at natural size, the first with its
    // top-left corner on the area's, the others next to it; the copies are cut at the
    // area's edges. False as for StretchRgbRows.
    bool TileRgbRows(const PixelRect& area, std::span<const uint8_t> rgb, int32_t width,
                     int32_t height);

    // Copies the destination's size of pixels from the source, whose rectangle starts at
    // sourceTopLeft in the source's logical coordinates (the source may be this context).
    // False when the source's surface cannot be read (a painter on a widget) or either
    // context has no surface; parts of the source rectangle outside its surface are left
    // out.
    bool BitBlt(const PixelRect& destination, const CDC& source, PixelPoint sourceTopLeft);
    // Copies the source rectangle onto the destination rectangle, stretched or shrunk in
    // this context's stretch mode. False as for BitBlt or for an empty source rectangle.
    bool StretchBlt(const PixelRect& destination, const CDC& source, const PixelRect& sourceRect);

    // The colour value of the pixel at the logical position; kInvalidColor outside the
    // surface or when the surface cannot be read.
    uint32_t GetPixel(int32_t x, int32_t y) const;

  protected:
    struct Impl;
    explicit CDC(std::unique_ptr<Impl> impl);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tarveny
