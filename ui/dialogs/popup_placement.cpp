/*
 * Places a pop-up beside its anchor, flipping each axis on its own when it would overrun the
 * screen.
 */
#include "ui/dialogs/popup_placement.h"

#include <algorithm>

namespace tarveny {

PixelPoint PlacePopup(int32_t width, int32_t height, const PixelRect& anchor,
                      int32_t screenWidth, int32_t screenHeight, PopupPlacement placement) {
    const bool below = placement == PopupPlacement::BelowAnchor;
    int32_t x = anchor.left;
    int32_t y = below ? anchor.bottom : anchor.top;
    if (x + width > screenWidth) {
        x = anchor.right - width;
    }
    if (y + height > screenHeight) {
        // On an 800-high screen, a 100-high pop-up below an anchor from 750 to 770 would end at
        // 870, so it opens at 650.
        y = below ? anchor.top - height : anchor.bottom - height;
    }
    return {std::max(x, 0), std::max(y, 0)};
}

}  // namespace tarveny
