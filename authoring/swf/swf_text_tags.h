#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "authoring/swf/swf_shape.h"
#include "authoring/swf/swf_tag.h"
#include "core/swf/swf_edit_text_flag.h"
#include "core/swf/swf_records.h"

namespace tarveny {

// One glyph of an embedded font, drawn on the 1024-unit em square (in twips of a
// 1024-twip font), baseline at y 0.
struct SwfGlyph {
    uint16_t code = 0;  // the character, UCS-2
    SwfShape shape;
    int16_t advance = 0;
};

// DefineFont2: a device font when it has no glyphs (the player draws the named system
// font), else an embedded font with a code table and layout.
struct SwfFont {
    std::string name;
    bool bold = false;
    bool italic = false;
    std::vector<SwfGlyph> glyphs;
    int16_t ascent = 0;
    int16_t descent = 0;
    int16_t leading = 0;
};

SwfTag DefineFont2(uint16_t id, const SwfFont& font);

// The older pair: DefineFont holds only the glyph shapes (none for a device font), and
// DefineFontInfo (or DefineFontInfo2, with a language code of 0) names the font and gives
// the code of each glyph, as wide codes.
SwfTag DefineFont(uint16_t id, const SwfFont& font);
SwfTag DefineFontInfo(uint16_t fontId, const SwfFont& font);
SwfTag DefineFontInfo2(uint16_t fontId, const SwfFont& font);

struct SwfGlyphEntry {
    uint32_t index = 0;  // into the font's glyphs
    int32_t advance = 0;
};

// One TEXTRECORD of DefineText; every record names its font, colour and position.
struct SwfTextRecord {
    uint16_t fontId = 0;
    SwfRgba color;  // DefineText takes opaque colours only
    Twips x;
    Twips y;
    uint16_t heightTwips = 240;
    std::vector<SwfGlyphEntry> glyphs;
};

SwfTag DefineText(uint16_t id, const SwfRect& bounds, const SwfMatrix& matrix,
                  const std::vector<SwfTextRecord>& records);
// DefineText2: the same with RGBA colours.
SwfTag DefineText2(uint16_t id, const SwfRect& bounds, const SwfMatrix& matrix,
                   const std::vector<SwfTextRecord>& records);

// The layout of an edit text's lines, in twips.
struct SwfEditTextLayout {
    SwfTextAlign align = SwfTextAlign::Left;
    uint16_t leftMargin = 0;
    uint16_t rightMargin = 0;
    uint16_t indent = 0;
    int16_t leading = 0;
};

struct SwfEditText {
    SwfRect bounds;
    std::string variableName;
    std::optional<uint16_t> fontId;
    uint16_t fontHeightTwips = 240;
    std::optional<SwfRgba> color;
    std::optional<uint16_t> maxLength;
    std::optional<SwfEditTextLayout> layout;
    uint16_t flags = 0;  // SwfEditTextFlag values, combined with |
    std::optional<std::string> initialText;
};

SwfTag DefineEditText(uint16_t id, const SwfEditText& text);

}  // namespace tarveny
