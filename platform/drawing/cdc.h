#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/log_font.h"
#include "platform/drawing/pixel_rect.h"
#include "platform/drawing/text_format.h"

namespace tarveny {

// How pictures are stretched or shrunk onto a context: ColorOnColor takes the nearest
// source pixel for every target pixel (sharp, fast, and what the picture drawing asks
// for); Halftone averages (smooth).
enum class StretchMode { ColorOnColor = 1, Halftone };

// A font as the contexts take it. A Windows family name ("Verdana", "Arial", "MS Sans
// Serif", "Comic Sans MS") draws with its installed stand-in; other names are looked up
// as they are.
struct CdcFont {
    std::string family = "MS Sans Serif";
    int32_t pixelHeight = 13;  // the characters' height in pixels
    int32_t weight = 400;      // 1 (thinnest) to 1000, 400 normal, 700 bold; 0 normal
    bool operator==(const CdcFont&) const = default;
};

// Whether text is drawn on the background colour (Opaque) or over what is there.
enum class BackgroundMode { Opaque = 1, Transparent };

// The answer of CDC::GetPixel for a pixel outside the surface.
inline constexpr uint32_t kInvalidColor = 0xFFFFFFFF;

// Lines and outlines: a solid or dotted pen of a width in pixels, or none.
enum class PenStyle { Solid = 1, Dot, Null };
struct Pen {
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;
    uint32_t color = 0;

    bool operator==(const Pen&) const = default;
};
// Fills of the shapes: a solid colour, or none.
enum class BrushStyle { Solid = 1, Null };
struct Brush {
    BrushStyle style = BrushStyle::Solid;
    uint32_t color = 0xFFFFFF;

    bool operator==(const Brush&) const = default;
};
// How a pen's colour meets the pixels: copied (R2_COPYPEN) or exclusive-or'ed with them
// (R2_XORPEN), so that drawing the same line twice takes it away again.
enum class RasterOp { CopyPen = 1, XorPen };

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
    // Pixels of the surface to a logical pixel each way: 2 on a screen at scale 2, where
    // drawing in logical coordinates lands on twice as many pixels; 1 without a surface.
    double DevicePixelRatio() const;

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

    // Draws the picture (width × height RGB rows) into the rectangle as StretchRgbRows
    // does, leaving out every pixel of the transparent colour, so that what lies under
    // them stays (as GDI's TransparentBlt). False as for StretchRgbRows.
    bool TransparentRgbRows(const PixelRect& destination, std::span<const uint8_t> rgb, int32_t width,
                            int32_t height, uint32_t transparentColor);

    // Copies the destination's size of pixels from the source, whose rectangle starts at
    // sourceTopLeft in the source's logical coordinates (the source may be this context).
    // False when the source's surface cannot be read (a painter on a widget) or either
    // context has no surface; parts of the source rectangle outside its surface are left
    // out.
    bool BitBlt(const PixelRect& destination, const CDC& source, PixelPoint sourceTopLeft);
    // Copies the source rectangle onto the destination rectangle, stretched or shrunk in
    // this context's stretch mode. False as for BitBlt or for an empty source rectangle.
    bool StretchBlt(const PixelRect& destination, const CDC& source, const PixelRect& sourceRect);
    // Reads the pixels of the rectangle (logical coordinates) as RGB rows of its size;
    // parts outside the surface read black. False, out untouched, for an empty rectangle
    // or a surface that cannot be read (a painter on a widget), as BitBlt.
    bool ReadRgbRows(const PixelRect& rect, std::vector<uint8_t>& out) const;

    // Text. A context starts with CdcFont{} and black text on an opaque white background;
    // each setter returns the previous value.
    CdcFont SelectFont(const CdcFont& font);
    const CdcFont& GetFont() const;
    uint32_t SetTextColor(uint32_t color);
    uint32_t GetTextColor() const;
    uint32_t SetBkColor(uint32_t color);
    uint32_t GetBkColor() const;
    BackgroundMode SetBkMode(BackgroundMode mode);
    BackgroundMode GetBkMode() const;

    // Draws the UTF-8 text into the rectangle in the text colour, left-aligned, broken into
    // lines at word boundaries (a word longer than the width anywhere; CR LF, CR and LF
    // start new lines) and clipped to the rectangle. The lines that fit in its height are
    // centred vertically as one block (a first line that is too high is drawn all the
    // same, clipped); when some lines do not fit, the last one that does ends with "..."
    // after its last whole word that leaves room for it. With an opaque background each
    // line's text stands on the background colour. Nothing is drawn for an empty text or
    // rectangle, a font below one pixel or a context without a surface.
    void DrawText(std::string_view text, const PixelRect& rect);

    // The colour value of the pixel at the logical position; kInvalidColor outside the
    // surface or when the surface cannot be read.
    uint32_t GetPixel(int32_t x, int32_t y) const;

    // Fonts from a LogFont and formatted text (cdc_text_format.cpp) ------------------------

    // Selects the font the LogFont describes (the character height, the weight, regular
    // below FW_NORMAL; italic, underline and the escapement of TextOut) and returns the
    // previous description (italic, underline and escapement stay until the next one).
    LogFont SelectLogFont(const LogFont& font);
    // Draws the UTF-8 text into the rectangle as the DT_ flags say: left, centred or right;
    // DT_SINGLELINE on one line, which DT_VCENTER or DT_BOTTOM place vertically (other
    // text starts at the top); DT_WORDBREAK breaks lines at words; DT_WORD_ELLIPSIS and
    // DT_END_ELLIPSIS end a cut line with "..."; DT_EXPANDTABS expands tabs. Drawing is
    // clipped to the rectangle. With DT_CALCRECT nothing is drawn: the rectangle's bottom
    // (and for a single line its right) is set to what the text needs. Returns the text's
    // height; 0 for an empty text or a font below one pixel.
    int32_t DrawText(std::string_view text, PixelRect& rect, uint32_t format);
    // Draws the text on one line at the point, which the TA_ alignment says is its left,
    // centre or right, and its top, baseline or bottom; turned by the font's escapement
    // around the point. Returns the previous alignment; TA_LEFT | TA_TOP at creation.
    uint32_t SetTextAlign(uint32_t align);
    void TextOut(int32_t x, int32_t y, std::string_view text);
    // The size of the text on one line in the selected font.
    TextExtent GetTextExtent(std::string_view text) const;

    // Pens, brushes and shapes (cdc_shapes.cpp) -------------------------------------------
    // At creation: a solid black pen of one pixel, a solid white brush, CopyPen, the
    // current position (0, 0), no clip. Shapes take the rectangle as GDI does: the outline
    // runs along its inside (columns left..right - 1, rows top..bottom - 1) and the brush
    // fills what lies within.

    // Each returns the previous one.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    RasterOp SetRop2(RasterOp op);
    // Sets the current position; returns the previous one.
    PixelPoint MoveTo(PixelPoint point);
    // A line from the current position to the point, which is left out, as GDI draws it;
    // the point becomes the current position.
    void LineTo(PixelPoint point);
    void Rectangle(const PixelRect& rect);
    // Corners rounded with ellipses of that size.
    void RoundRect(const PixelRect& rect, int32_t ellipseWidth, int32_t ellipseHeight);
    void Ellipse(const PixelRect& rect);
    // Limits all drawing to the rectangle, or to the rectangle with rounded corners, until
    // ClearClip.
    void SetClipRect(const PixelRect& rect);
    void SetClipRoundRect(const PixelRect& rect, int32_t ellipseWidth, int32_t ellipseHeight);
    void ClearClip();

  protected:
    struct Impl;
    explicit CDC(std::unique_ptr<Impl> impl);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tarveny
