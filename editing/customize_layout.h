#pragma once

#include <cstdint>

#include "platform/drawing/pixel_rect.h"

// Where the customise editors put their controls, from the editor's client rectangle and
// the controls' template places. Rectangles are in the editor's client pixels.
namespace tarveny {

// Appearance editor: the column of rows moves by `columnShift` to end 15 pixels from the
// right edge; the Flash control keeps its left and top edges, ends 20 pixels left of the
// moved "Background" label and 52 pixels above the bottom, its width cut down to a
// multiple of 4 (the snapshot's crop relies on it).
struct AppearanceLayout {
    int32_t columnShift = 0;
    PixelRect flash;
};
AppearanceLayout LayoutAppearanceEditor(const PixelRect& client, const PixelRect& column,
                                        int32_t backgroundLabelLeft, const PixelRect& flash);

// Intro and credit-style editors: the style label and the controls beside it move by
// `columnShift` so that it ends 10 pixels from the right edge; "Play" has its top 50
// pixels above the bottom; the Flash control keeps its left and top edges and ends 20
// pixels left of the moved style label and 10 pixels above "Play".
struct StyleEditorLayout {
    int32_t columnShift = 0;
    int32_t playTop = 0;
    PixelRect flash;
};
StyleEditorLayout LayoutStyleEditor(const PixelRect& client, const PixelRect& styleLabel,
                                    const PixelRect& flash);

// Transition editor: "Play" has its top 50 pixels above the bottom; the Flash control keeps
// its left and top edges and ends 20 pixels from the right edge and 10 pixels above "Play";
// the photo strip and its scroll bar end 45 pixels above the bottom.
struct TransitionEditorLayout {
    int32_t playTop = 0;
    PixelRect flash;
    int32_t stripBottom = 0;
};
TransitionEditorLayout LayoutTransitionEditor(const PixelRect& client, const PixelRect& flash);

// The page's tab control keeps its left and top edges and ends 10 pixels from the right
// edge and 10 pixels above the row of buttons.
PixelRect LayoutCustomizeTabs(const PixelRect& client, const PixelRect& tabs, int32_t buttonRowTop);

}  // namespace tarveny
