#pragma once

// The geometry of the skinned window as pure functions: where a click lands (the boxes,
// the sizing edges, dragging), how edge sizing moves the window, which cursor shows, and
// how the skin bitmap is cut over the window.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// The room a maximised main window leaves at the bottom of the screen for a taskbar. The
// screen's available area already leaves out the desktop's panels, so none is needed.
inline constexpr int32_t kTaskbarAllowance = 0;

enum class SkinHit { Close = 1, Minimize, Maximize, Nothing, Sizing, Drag };

// Sizing kinds: the edges that follow the mouse.
enum SizingKind : int32_t {
    kSizeTopLeft = 0,
    kSizeTopRight = 1,
    kSizeBottomLeft = 2,
    kSizeBottomRight = 3,
    kSizeLeft = 4,
    kSizeTop = 5,
    kSizeRight = 6,
    kSizeBottom = 7,
};

struct SkinWindowState {
    bool mainWindowMode = false;
    bool resizable = false;
    bool closeLocked = false;
    bool maximized = false;
};

struct SkinHitResult {
    SkinHit hit = SkinHit::Nothing;
    // The sizing kind when hit is SkinHit::Sizing.
    int32_t sizingKind = -1;

    bool operator==(const SkinHitResult&) const = default;
};

// What a left click at the point of the client rectangle does. The boxes come first (the
// close box unless locked, then in main-window mode the minimise box, which wins the
// overlap with the maximise box); a maximised window stops there; then the sizing areas
// where sizing is allowed; anything else drags.
SkinHitResult HitTestSkin(const PixelRect& client, PixelPoint point, const SkinWindowState& state);

// A box drawn in the frame's top-right corner, inside the area where a click lands on it.
struct SkinBox {
    SkinHit hit = SkinHit::Close;
    PixelRect rect;
};
// The boxes a window in the state shows, left to right: in main-window mode the minimise
// and maximise boxes, then the close box unless it is locked.
std::vector<SkinBox> SkinBoxes(const PixelRect& client, const SkinWindowState& state);

// The sizing area under the point, tested in the skin's order; nothing outside them.
std::optional<int32_t> SizingAreaAt(const PixelRect& client, PixelPoint point);

// The caption strip, where a double click maximises or restores a main window.
bool IsInCaptionStrip(const PixelRect& client, PixelPoint point);

// The rectangle after moving the edges of the kind to the mouse point, never smaller than
// the minimum size: the edge that moves stops where the rectangle reaches it, the other
// edges stay.
PixelRect TrackResizeRect(const PixelRect& start, int32_t sizingKind, PixelPoint mouse,
                          int32_t minimumWidth, int32_t minimumHeight);

enum class SizingCursor { Arrow = 1, SizeNwse, SizeNesw, SizeWe, SizeNs };
SizingCursor CursorOfSizingKind(int32_t sizingKind);
// The cursor over the point while no sizing runs (skin hit-testing on).
SizingCursor CursorAtPoint(const PixelRect& client, PixelPoint point, const SkinWindowState& state);

// One piece of the nine-slice skin: the part of the bitmap and where it goes.
struct SkinSlice {
    PixelRect source;
    PixelRect destination;
};
// The corners and stretched edges of a bitmap of bitmapWidth × bitmapHeight over a client
// area of width × height. Sizes that would come out negative (a window narrower than the
// corners) are 0.
std::vector<SkinSlice> SkinSlices(int32_t bitmapWidth, int32_t bitmapHeight, int32_t width,
                                  int32_t height);
// The plain centre, filled with the dialog background.
PixelRect SkinCentre(int32_t width, int32_t height);

}  // namespace tarveny
