#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flash/movie/movie_model.h"

namespace tarveny {

// One laid-out line, in the field's pixels (its twips / 20).
struct TextLine {
    QString text;
    double x = 0;         // of the first character's origin
    double baseline = 0;
};

// An edit text's content laid out in its bounds: with the installed font of its name
// (device text), or with the glyphs of its embedded font when the field asks for
// outlines and the font has them. Lines break at line breaks and, with word wrap, before
// a word that would pass the right margin (a word longer than a line is cut); trailing
// blanks do not count for a line's alignment.
struct EditTextLayout {
    QRectF bounds;                             // the field's box, in its pixels
    QFont font;                                // device text
    const FontCharacter* glyphFont = nullptr;  // embedded text, when not null
    double emPixels = 12;                      // the font's size
    std::vector<TextLine> lines;

    static EditTextLayout Make(const EditTextCharacter& field, std::string_view text,
                               const MovieModel& model);

    // The advance of a character of the embedded font, in the field's pixels.
    double GlyphAdvance(char16_t character) const;
};

// Keeps the layouts of the fields drawn lately: a field laid out with the same text is
// not laid out again.
class EditTextLayoutCache {
public:
    const EditTextLayout& LayoutOf(const EditTextCharacter& field, const std::string& text,
                                   const MovieModel& model);
    void Clear() { layouts_.clear(); }

private:
    std::map<std::pair<const EditTextCharacter*, std::string>, EditTextLayout> layouts_;
};

}  // namespace tarveny
