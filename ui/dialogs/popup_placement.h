#pragma once

#include <cstdint>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// Where a pop-up of a size opens next to its anchor rectangle on a screen of a size:
// over the anchor's top-left corner, or below the anchor. One that would leave the screen
// on the right ends at the anchor's right edge; one that would leave it at the bottom ends
// at the anchor's bottom (over) or sits above the anchor (below). Never at a negative
// place.
enum class PopupPlacement { OverAnchor = 1, BelowAnchor };
PixelPoint PlacePopup(int32_t width, int32_t height, const PixelRect& anchor,
                      int32_t screenWidth, int32_t screenHeight, PopupPlacement placement);

}  // namespace tarveny
