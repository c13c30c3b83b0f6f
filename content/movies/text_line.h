#pragma once

#include <cstdint>
#include <string>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_text_tags.h"
#include "content/art/art_paint.h"
#include "content/movies/movie_dictionary.h"

namespace tarveny {

struct TextLook {
    DeviceFont font = DeviceFont::Arial;
    int sizePixels = 22;
    ArtColor color;
};

// A sprite holding one read-only text field named "field", width × height pixels from the
// sprite's origin, that shows the sprite's variable kvLine, left-aligned or centred in the
// field. Scripts move the sprite and set the text through kvLine.
uint16_t DefineTextLine(MovieDictionary& dictionary, const TextLook& look, double width, double height,
                        bool multiline = false, SwfTextAlign align = SwfTextAlign::Left);

// About how wide a text is on screen: device fonts are drawn by the player, so scripts only
// estimate, from the number of characters (half the size each, a little more for bold
// faces).
ActionExpr EstimatedTextWidth(ActionExpr text, const TextLook& look);
// The same estimate erring wide: a text this long surely fits where the estimate fits.
ActionExpr GenerousTextWidth(ActionExpr text, const TextLook& look);

}  // namespace tarveny
