/*
 * Works out where the parts of a skinned window lie and what a mouse position on it means. The
 * functions keep no state: they get the client rectangle, the mode flags and the mouse point, and
 * return boxes, hits, cursors or rectangles. For a press, HitTestSkin gives the action and the
 * sizing kind, and TrackResizeRect turns that kind and later mouse points into a new rectangle.
 * Areas overlap, so the order of the tests decides who wins. SkinSlices and SkinCentre divide the
 * window between them for painting.
 */
#include "ui/dialogs/skin_geometry.h"

#include <algorithm>
#include <array>

#include "resources/art/bitmap_art.h"

namespace tarveny {
namespace {

// Half-open areas: left and top inside, right and bottom outside.
bool InArea(PixelPoint point, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

// A main window can be sized even when resizable is off.
bool SizingAllowed(const SkinWindowState& state) {
    return state.mainWindowMode || state.resizable;
}

bool InCloseBox(const PixelRect& c, PixelPoint p) {
    // The area is one pixel wider on each side than the drawn box: with the right edge at 785 it
    // takes x from 760 to 779, while the box is painted from 761 to 778.
    return InArea(p, c.right - 25, c.top - 3, c.right - 5, c.top + 23);
}

bool InMinimizeBox(const PixelRect& c, PixelPoint p) {
    return InArea(p, c.right - 73, c.top - 3, c.right - 53, c.top + 23);
}

bool InMaximizeBox(const PixelRect& c, PixelPoint p) {
    // Overlaps the minimise area by two pixels, from right - 55 to right - 54. HitTestSkin tests
    // minimise first, so those count as minimise.
    return InArea(p, c.right - 55, c.top - 3, c.right - 30, c.top + 23);
}

// The drawn boxes: 18 pixels square, 3 below the top.
constexpr int32_t kSkinBoxSide = 18;
constexpr int32_t kSkinBoxTop = 3;

PixelRect SkinBoxAt(const PixelRect& c, int32_t leftFromRight) {
    return PixelRect::FromSize(c.right - leftFromRight, c.top + kSkinBoxTop, kSkinBoxSide, kSkinBoxSide);
}

// Negative lengths become zero, so a window too small for its corners yields empty slices.
PixelRect SizedRect(int32_t left, int32_t top, int32_t width, int32_t height) {
    return PixelRect::FromSize(left, top, std::max(width, 0), std::max(height, 0));
}

}  // namespace

std::vector<SkinBox> SkinBoxes(const PixelRect& client, const SkinWindowState& state) {
    std::vector<SkinBox> boxes;
    if (state.mainWindowMode) {
        // The maximise box starts right of where the minimise box's area ends.
        boxes.push_back({SkinHit::Minimize, SkinBoxAt(client, 72)});
        boxes.push_back({SkinHit::Maximize, SkinBoxAt(client, 51)});
    }
    if (!state.closeLocked) {
        boxes.push_back({SkinHit::Close, SkinBoxAt(client, 24)});
    }
    return boxes;
}

std::optional<int32_t> SizingAreaAt(const PixelRect& c, PixelPoint p) {
    struct Area {
        int32_t kind, left, top, right, bottom;
    };
    // Corners come before edges because they overlap. In a 785 by 570 client area the point
    // (3,550) lies in both the bottom-left corner and the left edge, and the corner is found
    // first. Between right - 40 and right - 10 along the top there is no sizing area.
    const std::array<Area, 8> areas = {{
        {kSizeBottomRight, c.right - 40, c.bottom - 40, c.right, c.bottom},
        {kSizeBottomLeft, c.left, c.bottom - 40, c.left + 40, c.bottom},
        {kSizeTopRight, c.right - 10, c.top - 3, c.right, c.top + 20},
        {kSizeTopLeft, c.left, c.top - 3, c.left + 40, c.top + 20},
        {kSizeTop, c.left + 40, c.top - 3, c.right - 40, c.top + 6},
        {kSizeBottom, c.left + 40, c.bottom - 6, c.right - 40, c.bottom + 2},
        {kSizeLeft, c.left, c.top + 40, c.left + 5, c.bottom},
        {kSizeRight, c.right - 5, c.top + 40, c.right, c.bottom},
    }};
    for (const Area& area : areas) {
        if (InArea(p, area.left, area.top, area.right, area.bottom)) {
            return area.kind;
        }
    }
    return std::nullopt;
}

SkinHitResult HitTestSkin(const PixelRect& client, PixelPoint point,
                          const SkinWindowState& state) {
    // The boxes are tested before the sizing areas. The close area covers part of the top-right
    // corner, leaving only the last five pixels beside it for sizing. With the close box locked,
    // its area falls through to the tests below.
    if (!state.closeLocked && InCloseBox(client, point)) {
        return {SkinHit::Close};
    }
    if (state.mainWindowMode && InMinimizeBox(client, point)) {
        return {SkinHit::Minimize};
    }
    if (state.mainWindowMode && InMaximizeBox(client, point)) {
        return {SkinHit::Maximize};
    }
    // Placed after the boxes, so a maximised window can still be closed, minimised or restored,
    // but neither sized nor dragged.
    if (state.maximized) {
        return {SkinHit::Nothing};
    }
    if (SizingAllowed(state)) {
        if (const std::optional<int32_t> kind = SizingAreaAt(client, point)) {
            return {SkinHit::Sizing, *kind};
        }
    }
    // What no other area claims drags the window, the client area included.
    return {SkinHit::Drag};
}

bool IsInCaptionStrip(const PixelRect& c, PixelPoint p) {
    return InArea(p, c.left, c.top - 3, c.right - 73, c.top + 25);
}

// Moves only the edges that belong to the kind; the opposite edge stays put and the minimum is
// measured from it. Corner kinds move one edge of each pair.
PixelRect TrackResizeRect(const PixelRect& start, int32_t kind, PixelPoint mouse,
                          int32_t minimumWidth, int32_t minimumHeight) {
    PixelRect rect = start;
    const bool movesLeft = kind == kSizeTopLeft || kind == kSizeBottomLeft || kind == kSizeLeft;
    const bool movesRight =
        kind == kSizeTopRight || kind == kSizeBottomRight || kind == kSizeRight;
    const bool movesTop = kind == kSizeTopLeft || kind == kSizeTopRight || kind == kSizeTop;
    const bool movesBottom =
        kind == kSizeBottomLeft || kind == kSizeBottomRight || kind == kSizeBottom;
    if (movesLeft) {
        // With the right edge at 1000 and a minimum of 785, a mouse at 300 gives min(300, 215), so
        // the left edge stops at 215 and the width at 785.
        rect.left = std::min(mouse.x, rect.right - minimumWidth);
    }
    if (movesRight) {
        rect.right = std::max(mouse.x, rect.left + minimumWidth);
    }
    if (movesTop) {
        rect.top = std::min(mouse.y, rect.bottom - minimumHeight);
    }
    if (movesBottom) {
        rect.bottom = std::max(mouse.y, rect.top + minimumHeight);
    }
    return rect;
}

SizingCursor CursorOfSizingKind(int32_t kind) {
    switch (kind) {
        case kSizeTopLeft:
        case kSizeBottomRight:
            return SizingCursor::SizeNwse;
        case kSizeTopRight:
        case kSizeBottomLeft:
            return SizingCursor::SizeNesw;
        case kSizeLeft:
        case kSizeRight:
            return SizingCursor::SizeWe;
        case kSizeTop:
        case kSizeBottom:
            return SizingCursor::SizeNs;
        default:
            return SizingCursor::Arrow;
    }
}

// Follows the order of HitTestSkin, boxes before sizing areas, so that no sizing cursor shows over
// a box. It does not look at the maximised flag; OnMouseMove returns before calling it in that
// case.
SizingCursor CursorAtPoint(const PixelRect& client, PixelPoint point,
                           const SkinWindowState& state) {
    const bool sizing = SizingAllowed(state);
    if (InCloseBox(client, point) || (sizing && InMinimizeBox(client, point))) {
        return SizingCursor::Arrow;
    }
    if (sizing && !InMaximizeBox(client, point)) {
        if (const std::optional<int32_t> kind = SizingAreaAt(client, point)) {
            return CursorOfSizingKind(*kind);
        }
    }
    return SizingCursor::Arrow;
}

// bw and bh are the skin's size, w and h the window's. Each entry pairs a source in the skin with
// its destination in the window.
std::vector<SkinSlice> SkinSlices(int32_t bw, int32_t bh, int32_t w, int32_t h) {
    namespace skin = art::skin;
    const int32_t top = skin::kCornerHeight;
    const int32_t left = skin::kTopLeftWidth;
    const int32_t right = skin::kTopRightWidth;
    const int32_t bottomCorner = skin::kBottomCornerWidth;
    // The four corners come first and keep their size. The edges then stretch a single column or
    // row of the skin over what remains: the top one spans w - left - right, the bottom one w less
    // two bottom corners, and the side ones h less two corner heights.
    return {
        {SizedRect(0, 0, left, top), SizedRect(0, 0, left, top)},
        {SizedRect(bw - right, 0, right, top), SizedRect(w - right, 0, right, top)},
        {SizedRect(0, bh - top, bottomCorner, top), SizedRect(0, h - top, bottomCorner, top)},
        {SizedRect(bw - bottomCorner, bh - top, bottomCorner, top),
         SizedRect(w - bottomCorner, h - top, bottomCorner, top)},
        {SizedRect(skin::kEdgeColumn, 0, 1, top), SizedRect(left, 0, w - left - right, top)},
        {SizedRect(skin::kEdgeColumn, bh - top, 1, top),
         SizedRect(bottomCorner, h - top, w - 2 * bottomCorner, top)},
        {SizedRect(0, skin::kEdgeRow, bottomCorner, 1),
         SizedRect(0, top, bottomCorner, h - 2 * top)},
        {SizedRect(bw - bottomCorner, skin::kEdgeRow, bottomCorner, 1),
         SizedRect(w - bottomCorner, top, bottomCorner, h - 2 * top)},
    };
}

// Begins where the side slices end, so it uses the bottom corner width on both sides, also beneath
// the top corners, whose widths are separate constants.
PixelRect SkinCentre(int32_t width, int32_t height) {
    return {art::skin::kBottomCornerWidth, art::skin::kCornerHeight,
            width - art::skin::kBottomCornerWidth, height - art::skin::kCornerHeight};
}

}  // namespace tarveny
