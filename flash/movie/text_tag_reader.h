#pragma once

#include <cstdint>
#include <span>

#include "flash/movie/text_characters.h"

namespace tarveny {

class ParseBudget;

enum class FontTagVersion : uint8_t {
    Font1 = 1,  // DefineFont: glyph shapes only
    Font2,      // DefineFont2: name, codes and layout
    Font3,      // DefineFont3: as 2, on a 20-times finer em square
};

enum class TextTagVersion : uint8_t {
    Text1 = 1,  // RGB colours
    Text2,      // RGBA colours
};

// Reads the bodies (after the character id) of the font and text tags; texts become
// UTF-8 by the movie's version. Damaged bodies throw MovieFormatError. With a budget, the
// glyphs of fonts and texts are counted against it as they are built.
class TextTagReader {
public:
    static FontCharacter ReadFont(std::span<const uint8_t> body, FontTagVersion tagVersion,
                                  uint8_t version, ParseBudget* budget = nullptr);
    // DefineFontInfo and DefineFontInfo2 (after the font id) into the font they name.
    static void ApplyFontInfo(std::span<const uint8_t> body, bool withLanguage, uint8_t version,
                              FontCharacter& font);
    static TextCharacter ReadText(std::span<const uint8_t> body, TextTagVersion tagVersion,
                                  ParseBudget* budget = nullptr);
    static EditTextCharacter ReadEditText(std::span<const uint8_t> body, uint8_t version);
};

}  // namespace tarveny
