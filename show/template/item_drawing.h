#pragma once

#include <string_view>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class CDC;

// How the template creator's previews draw an item into its rectangle: a thin Verdana on a
// transparent background, the item's prompt in blue in a band along the top, and its
// content in the area below.

// Selects the font, a transparent background and black text.
void PrepareItemDrawing(CDC& dc);
// The rectangle made smaller by 5 at the left, 18 at the top, 4 at the right and 5 at the
// bottom.
PixelRect ItemContentArea(const PixelRect& rect);
// Draws the prompt in pure blue from (left + 13, top + 1) to (right - 4, top + 14),
// wrapped at words, centred vertically and cut with "..." at a word; the text colour
// goes back to black.
void DrawItemPrompt(CDC& dc, const PixelRect& rect, std::string_view prompt);

}  // namespace tarveny
