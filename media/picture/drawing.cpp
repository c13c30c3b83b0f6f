/*
 * Draws rectangles, gradients and inverting outlines straight into the bytes of a picture's
 * current frame. The drawing functions wrap the picture in a Canvas, give up with false when it
 * has no pixels, and keep their loops inside it, because Canvas::At checks nothing. Filled and
 * outlined rectangles get their limits from HoldCorners, while InvertOutline and InvertSquareAt
 * clip for themselves. Inversion undoes itself, so the selection frame saves no background, but it
 * vanishes only when drawn again with the same corners and zoom.
 */
#include "media/picture/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <utility>

#include "core/math/arithmetic.h"
#include "core/picture/picture.h"
#include "media/picture/picture_pixels.h"
#include "media/picture/pixel_math.h"

namespace tarveny {
namespace {

// A picture's pixels with 64-bit coordinates, so that frames and handles far outside the
// picture are clipped, never wrapped.
class Canvas {
  public:
    explicit Canvas(Picture& picture)
        : pixels_(EditablePixels(picture)), width_(picture.GetWidth()), height_(picture.GetHeight()) {}

    bool IsEmpty() const { return pixels_.empty(); }
    int64_t Width() const { return width_; }
    int64_t Height() const { return height_; }
    // Coordinates must already lie inside the picture: nothing is checked here, and the narrowing
    // to 32 bits is exact for clipped ones.
    uint8_t* At(int64_t x, int64_t y) {
        return &pixels_[PixelOffset(static_cast<int32_t>(x), static_cast<int32_t>(y), width_)];
    }
    void Invert(int64_t x, int64_t y) {
        uint8_t* pixel = At(x, y);
        for (std::size_t c = 0; c < 3; ++c) {
            // The cast wraps modulo 256: 200 becomes 72, and a second pass turns 72 back into 200.
            pixel[c] = static_cast<uint8_t>(pixel[c] + 128);
        }
    }

  private:
    std::span<uint8_t> pixels_;
    int32_t width_;
    int32_t height_;
};

struct HeldRect {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

// FillRect's holding: the far corner lowered to the picture, the near one raised to it.
// DrawRect also holds the corners on their other side, so a first corner beyond the
// picture or a second one before it cannot reach outside.
enum class Holding { FarAndNear = 1, Every };

// The held rectangle; none when the picture has no pixels or the rectangle is empty.
std::optional<HeldRect> HoldCorners(const Canvas& canvas, int64_t x1, int64_t y1, int64_t x2,
                                    int64_t y2, Holding holding) {
    if (canvas.IsEmpty()) {
        return std::nullopt;
    }
    // In a picture 100 wide, columns -5 to 120 become 0 to 99. Columns 150 to 200 become 150 to
    // 99, which the last test takes as empty.
    HeldRect rect{std::max<int64_t>(x1, 0), std::max<int64_t>(y1, 0),
                  std::min(x2, canvas.Width() - 1), std::min(y2, canvas.Height() - 1)};
    // With the same columns 150 to 200, left now drops to 99 too, so one column on the picture's
    // border remains.
    if (holding == Holding::Every) {
        rect.left = std::min(rect.left, canvas.Width() - 1);
        rect.top = std::min(rect.top, canvas.Height() - 1);
        rect.right = std::max<int64_t>(rect.right, 0);
        rect.bottom = std::max<int64_t>(rect.bottom, 0);
    }
    // Corners in the wrong order also end here, since they are not swapped: columns 50 to 20 count
    // as empty.
    if (rect.right < rect.left || rect.bottom < rect.top) {
        return std::nullopt;
    }
    return rect;
}

// Each edge is inverted by itself, so overlaps cancel in pairs. A wider rectangle one row high
// inverts its row twice, which restores it, and then its two end pixels once more through the
// columns; a single pixel is inverted four times and stays as it was.
void InvertOutline(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    for (const int64_t y : {y1, y2}) {
        if (y >= 0 && y < canvas.Height()) {
            for (int64_t x = std::max<int64_t>(x1, 0); x <= std::min(x2, canvas.Width() - 1); ++x) {
                canvas.Invert(x, y);
            }
        }
    }
    for (const int64_t x : {x1, x2}) {
        if (x >= 0 && x < canvas.Width()) {
            for (int64_t y = std::max<int64_t>(y1, 0); y <= std::min(y2, canvas.Height() - 1); ++y) {
                canvas.Invert(x, y);
            }
        }
    }
}

void InvertSquareAt(Canvas& canvas, int64_t cx, int64_t cy, int64_t half) {
    // The last column and row stay untouched, as the selection handles were drawn.
    for (int64_t y = std::max<int64_t>(cy - half, 0); y <= std::min(cy + half, canvas.Height() - 2); ++y) {
        for (int64_t x = std::max<int64_t>(cx - half, 0); x <= std::min(cx + half, canvas.Width() - 2); ++x) {
            canvas.Invert(x, y);
        }
    }
}

// Guards the divisions by zoom: zero, a negative value, NaN or infinity all become 1.
float UsableZoom(float zoom) {
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0f;
}

// Handles grow as the display shrinks: zoom 0.5 gives 6, while zoom 2 gives 1, raised to 3.
int64_t HandleHalf(float zoom) {
    return std::max(TruncateToInt32(3 / UsableZoom(zoom)), 3);
}

int32_t HeldToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

bool FillRect(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef color) {
    Canvas canvas(picture);
    const std::optional<HeldRect> held = HoldCorners(canvas, x1, y1, x2, y2, Holding::FarAndNear);
    if (!held) {
        return false;
    }
    const HeldRect& rect = *held;
    for (int64_t y = rect.top; y <= rect.bottom; ++y) {
        for (int64_t x = rect.left; x <= rect.right; ++x) {
            WritePixel(canvas.At(x, y), ToRgb(color));
        }
    }
    return true;
}

bool DrawRect(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2, ColorRef color) {
    Canvas canvas(picture);
    const std::optional<HeldRect> held = HoldCorners(canvas, x1, y1, x2, y2, Holding::Every);
    if (!held) {
        return false;
    }
    const HeldRect& rect = *held;
    // Both loops write the corners, which is harmless because a plain write, unlike an inversion,
    // can be repeated.
    for (int64_t y = rect.top; y <= rect.bottom; ++y) {
        WritePixel(canvas.At(rect.left, y), ToRgb(color));
        WritePixel(canvas.At(rect.right, y), ToRgb(color));
    }
    for (int64_t x = rect.left; x <= rect.right; ++x) {
        WritePixel(canvas.At(x, rect.top), ToRgb(color));
        WritePixel(canvas.At(x, rect.bottom), ToRgb(color));
    }
    return true;
}

// Takes the position along one axis as a fraction of the way to the last pixel: at x = 25 in a
// width of 101, t is 0.25, and a channel running from 0 to 200 gives 50. x and y should lie inside
// the picture, as t is not clamped.
Rgb GradientColorAt(int32_t width, int32_t height, ColorRef c1, ColorRef c2, int32_t direction,
                    int32_t x, int32_t y) {
    const bool across = direction == kGradientRight || direction == kGradientRightReversed;
    const bool reversed = direction == kGradientRightReversed || direction == kGradientDownReversed;
    const int32_t position = across ? x : y;
    const int32_t span = (across ? width : height) - 1;
    // A span of one pixel has no second end: it shows the start colour.
    const float t = span > 0 ? static_cast<float>(position) / static_cast<float>(span) : 0.0f;
    const Rgb start = ToRgb(reversed ? c2 : c1);
    const Rgb end = ToRgb(reversed ? c1 : c2);
    const auto mix = [t](uint8_t a, uint8_t b) {
        return ToChannel((1 - t) * static_cast<float>(a) + t * static_cast<float>(b));
    };
    return {mix(start.red, end.red), mix(start.green, end.green), mix(start.blue, end.blue)};
}

bool FillGradient(Picture& picture, ColorRef c1, ColorRef c2, int32_t direction) {
    Canvas canvas(picture);
    if (canvas.IsEmpty()) {
        return false;
    }
    const auto width = static_cast<int32_t>(canvas.Width());
    const auto height = static_cast<int32_t>(canvas.Height());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            WritePixel(canvas.At(x, y), GradientColorAt(width, height, c1, c2, direction, x, y));
        }
    }
    return true;
}

bool InvertRectOutline(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Canvas canvas(picture);
    if (canvas.IsEmpty()) {
        return false;
    }
    InvertOutline(canvas, x1, y1, x2, y2);
    return true;
}

bool InvertSquare(Picture& picture, int32_t cx, int32_t cy, int32_t half) {
    Canvas canvas(picture);
    if (canvas.IsEmpty()) {
        return false;
    }
    InvertSquareAt(canvas, cx, cy, half);
    return true;
}

bool DrawSelectionFrame(Picture& picture, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        float zoom) {
    Canvas canvas(picture);
    if (canvas.IsEmpty()) {
        return false;
    }
    // Beyond this many outlines every edge lies outside the picture: a tiny zoom must not
    // make the loop run for billions of invisible outlines.
    const int64_t outlinesThatShow = std::max({std::abs(int64_t{x1}), std::abs(int64_t{x2}),
                                               std::abs(int64_t{y1}), std::abs(int64_t{y2})}) +
                                     canvas.Width() + canvas.Height() + 1;
    // Zoom 0.5 gives 4 outlines and zoom 4 gives 0, raised to 1.
    const int64_t thickness =
        std::min<int64_t>(std::max(TruncateToInt32(2 / UsableZoom(zoom)), 1), outlinesThatShow);
    for (int64_t i = 0; i < thickness; ++i) {
        // Outline i lies i pixels outside the rectangle, so the outlines do not cancel each other.
        // This counts on x1 <= x2 and y1 <= y2.
        InvertOutline(canvas, x1 - i, y1 - i, x2 + i, y2 + i);
    }
    // Each handle's centre is g away from the rectangle, so with g = 3 and x1 = 10 a left handle
    // covers columns 4 to 10.
    const int64_t g = HandleHalf(zoom);
    const int64_t middleX = (int64_t{x1} + x2) / 2;
    const int64_t middleY = (int64_t{y1} + y2) / 2;
    const int64_t handles[8][2] = {{x1 - g, y1 - g},   {x1 - g, y2 + g},   {x2 + g, y1 - g},
                                   {x2 + g, y2 + g},   {middleX, y1 - g},  {middleX, y2 + g},
                                   {x1 - g, middleY},  {x2 + g, middleY}};
    for (const auto& [cx, cy] : handles) {
        // Where handles cross the frame or one another, pixels are inverted back; a second drawing
        // repeats the same count for each pixel, so the total is even.
        InvertSquareAt(canvas, cx, cy, g);
    }
    return true;
}

SelectionBounds GetSelectionFrameBounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float zoom) {
    // Handles reach 2 · HandleHalf beyond the rectangle, 6 pixels at zoom 1, so the margin of 9
    // covers them. Being 64-bit, it keeps the sums below from overflowing before they are clamped.
    const int64_t margin = 3 * HandleHalf(zoom);
    return {HeldToInt32(x1 - margin), HeldToInt32(y1 - margin), HeldToInt32(x2 + margin),
            HeldToInt32(y2 + margin)};
}

}  // namespace tarveny
