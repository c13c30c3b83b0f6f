#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/swf/swf_edit_text_flag.h"
#include "core/swf/swf_records.h"
#include "flash/movie/shape_character.h"

namespace tarveny {

struct FontGlyph {
    ShapeCharacter shape;  // in units of the font's em square, baseline at y 0
    uint16_t code = 0;     // the character, UCS-2 (or the font's byte code)
    int32_t advance = 0;   // in em units; 0 when the font has no layout
};

// DefineFont, DefineFont2 or DefineFont3, with DefineFontInfo's name and codes. A font
// without glyphs is a device font: the player draws the installed font of its name.
struct FontCharacter {
    std::string name;  // UTF-8
    bool bold = false;
    bool italic = false;
    std::vector<FontGlyph> glyphs;
    bool hasLayout = false;
    int32_t ascent = 0;   // em units
    int32_t descent = 0;
    int32_t leading = 0;
    int32_t emSquare = 1024;  // glyph units per em: 1024, or 20480 for DefineFont3

    bool IsDeviceFont() const { return glyphs.empty(); }
    // The index of the glyph of a character; nothing when the font has none.
    std::optional<std::size_t> GlyphOf(uint16_t code) const;
};

struct TextGlyphEntry {
    uint32_t index = 0;   // into the font's glyphs
    int32_t advance = 0;  // twips to the next glyph
};

// One run of DefineText's records, with the font, colour, position and height in force.
struct TextRun {
    uint16_t fontId = 0;
    SwfRgba color;
    int32_t x = 0;  // twips, of the first glyph's origin on the baseline
    int32_t y = 0;
    uint16_t heightTwips = 0;
    std::vector<TextGlyphEntry> glyphs;
};

// DefineText and DefineText2: glyphs placed by the authoring tool.
struct TextCharacter {
    SwfRect bounds;
    SwfMatrix matrix;
    std::vector<TextRun> runs;
};

// DefineEditText: a text field laid out by the player.
struct EditTextCharacter {
    SwfRect bounds;
    uint16_t flags = 0;  // SwfEditTextFlag values
    std::optional<uint16_t> fontId;
    uint16_t fontHeightTwips = 240;
    SwfRgba color{0, 0, 0, 255};
    std::optional<uint16_t> maxLength;
    SwfTextAlign align = SwfTextAlign::Left;
    uint16_t leftMargin = 0;   // twips
    uint16_t rightMargin = 0;
    uint16_t indent = 0;
    int16_t leading = 0;
    std::string variableName;  // UTF-8; empty when unbound
    std::optional<std::string> initialText;

    bool Has(SwfEditTextFlag flag) const { return (flags & static_cast<uint16_t>(flag)) != 0; }
};

}  // namespace tarveny
