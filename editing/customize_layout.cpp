/*
 * Works out control positions by plain arithmetic on rectangles, touching no widgets. Each
 * function measures from the client's right and bottom edges and passes the result through
 * CustomizeSpanTo, which keeps the control's own left and top.
 */
#include "editing/customize_layout.h"

#include <algorithm>

namespace tarveny {
namespace {

// The rectangle from the left and top edges to the right and bottom, never inside out.
PixelRect CustomizeSpanTo(const PixelRect& from, int32_t right, int32_t bottom) {
    // In a window too small for the margins the far edge stops at the near one, giving an empty
    // rectangle.
    return {from.left, from.top, std::max(from.left, right), std::max(from.top, bottom)};
}

}  // namespace

AppearanceLayout LayoutAppearanceEditor(const PixelRect& client, const PixelRect& column,
                                        int32_t backgroundLabelLeft, const PixelRect& flash) {
    AppearanceLayout layout;
    // With client.right 800 and column.right 700 the shift is 85, so the column ends at 785; a
    // narrower client gives a negative shift.
    layout.columnShift = client.right - 15 - column.right;
    layout.flash = CustomizeSpanTo(flash, backgroundLabelLeft + layout.columnShift - 20, client.bottom - 52);
    // Integer division drops the remainder: a width of 555 becomes 552, and the right edge moves
    // in by 3.
    layout.flash.right = layout.flash.left + layout.flash.Width() / 4 * 4;
    return layout;
}

StyleEditorLayout LayoutStyleEditor(const PixelRect& client, const PixelRect& styleLabel,
                                    const PixelRect& flash) {
    StyleEditorLayout layout;
    layout.columnShift = client.right - 10 - styleLabel.right;
    layout.playTop = client.bottom - 50;
    layout.flash = CustomizeSpanTo(flash, styleLabel.left + layout.columnShift - 20, layout.playTop - 10);
    return layout;
}

TransitionEditorLayout LayoutTransitionEditor(const PixelRect& client, const PixelRect& flash) {
    TransitionEditorLayout layout;
    layout.playTop = client.bottom - 50;
    layout.flash = CustomizeSpanTo(flash, client.right - 20, layout.playTop - 10);
    layout.stripBottom = client.bottom - 45;
    return layout;
}

PixelRect LayoutCustomizeTabs(const PixelRect& client, const PixelRect& tabs, int32_t buttonRowTop) {
    return CustomizeSpanTo(tabs, client.right - 10, buttonRowTop - 10);
}

}  // namespace tarveny
