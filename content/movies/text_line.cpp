/*
 * Makes sprites that hold one text field, and script expressions that estimate how wide a text
 * will be. Both take the same TextLook, so an estimate fits a field only when the two calls share
 * it.
 */
#include "content/movies/text_line.h"

#include <cmath>

#include "authoring/swf/swf_text_tags.h"
#include "content/movies/stage_placement.h"

namespace tarveny {
namespace {

Twips PixelsToTwips(double pixels) { return Twips{static_cast<int32_t>(std::lround(pixels * Twips::kPerPixel))}; }

}  // namespace

uint16_t DefineTextLine(MovieDictionary& dictionary, const TextLook& look, double width, double height,
                        bool multiline, SwfTextAlign align) {
    SwfEditText text;
    text.bounds = {Twips{0}, PixelsToTwips(width), Twips{0}, PixelsToTwips(height)};
    // The player looks the variable up in the clip that holds the field, so each placed instance
    // shows its own text.
    text.variableName = "kvLine";
    text.fontId = dictionary.Font(look.font);
    text.fontHeightTwips = static_cast<uint16_t>(look.sizePixels * Twips::kPerPixel);
    text.color = SwfRgba{look.color.red, look.color.green, look.color.blue, 255};
    text.flags = SwfEditTextFlag::ReadOnly | SwfEditTextFlag::NoSelect;
    if (multiline) {
        text.flags = text.flags | SwfEditTextFlag::Multiline | SwfEditTextFlag::WordWrap;
    }
    if (align != SwfTextAlign::Left) {
        text.layout = SwfEditTextLayout{.align = align};
    }
    SwfTimeline body;
    PlaceAt(body, 1, dictionary.EditText(text), {}, "field");
    body.ShowFrame();
    return dictionary.Sprite(body);
}

ActionExpr EstimatedTextWidth(ActionExpr text, const TextLook& look) {
    // For 18 characters of Verdana at 26 pixels this comes to 18 · 26 · 0.58 = 271.4.
    const double perCharacter = look.sizePixels * (look.font == DeviceFont::Verdana ? 0.58 : 0.52);
    // String() comes first because a number has no length in ActionScript.
    return as::Call("String", {std::move(text)}).Get("length") * perCharacter;
}

ActionExpr GenerousTextWidth(ActionExpr text, const TextLook& look) {
    // Capitals and wide letters of the stand-in faces run to about 0.7 of the size.
    return as::Call("String", {std::move(text)}).Get("length") * (look.sizePixels * 0.7);
}

}  // namespace tarveny
