/*
 * Turns a field's text into placed lines. Make picks either embedded glyphs or a device font and
 * wraps its widths in one measuring function, so wrapping and alignment work the same for both.
 * The text is first brought to plain form with "\n" as the only break, then split into paragraphs,
 * each wrapped if the field asks for it, and the baseline runs on from line to line through all of
 * them. The cache in front of this keeps finished layouts by field address and text.
 */
#include "flash/render/edit_text_layout.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

#include "flash/render/html_text.h"
#include "platform/imaging/font_mapping.h"

namespace tarveny {
namespace {

// The gap the player keeps between a field's box and its text, in pixels.
constexpr double kGutter = 2;
// Fields with many texts: beyond this the cache starts afresh.
constexpr std::size_t kLayoutsKept = 64;

// The family of a font name: the format's generic names become installed families, and
// platform/ maps the Windows names onto their stand-ins.
std::string_view FamilyOf(const std::string& fontName) {
    // An empty name, which Make also passes when the field has no font, is treated as the sans
    // family.
    if (fontName == "_sans" || fontName.empty()) {
        return "Arial";
    }
    if (fontName == "_serif") {
        return "Times New Roman";
    }
    if (fontName == "_typewriter") {
        return "Courier New";
    }
    return fontName;
}

QString DisplayedText(const EditTextCharacter& field, std::string_view text) {
    // Markup is decoded before masking, so a password field shows one star for each UTF-16 unit of
    // the decoded text and not for its tags.
    QString shown = QString::fromUtf8(field.Has(SwfEditTextFlag::Html) ? HtmlToPlainText(text)
                                                                       : std::string(text));
    // Pairs go first; replacing single "\r" first would turn each "\r\n" into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (field.Has(SwfEditTextFlag::Password)) {
        for (QChar& character : shown) {
            if (character != QLatin1Char('\n')) {
                character = QLatin1Char('*');
            }
        }
    }
    return shown;
}

QString WithoutTrailingBlanks(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line[end - 1].isSpace()) {
        --end;
    }
    return line.left(end);
}

using TextMeasure = std::function<double(const QString&)>;

// How many characters of the start of `text` (at least one) fit in `width`: a prefix
// twice as long is tried until one does not fit, then the step between is halved, so the
// cost grows with what fits, not with the length of the text.
qsizetype FittingLength(QStringView text, double width, const TextMeasure& measure) {
    // The search relies on a longer prefix not being narrower than a shorter one.
    const auto fits = [&](qsizetype length) { return measure(text.left(length).toString()) <= width; };
    // One character is taken as fitting without being measured, so a caller that cuts a word moves
    // forward even in a box narrower than a character.
    qsizetype fitting = 1;
    // One past the whole length means that no prefix has proved too long yet.
    qsizetype tooLong = text.size() + 1;
    for (qsizetype length = 2; length <= text.size(); length *= 2) {
        if (!fits(length)) {
            tooLong = length;
            break;
        }
        fitting = length;
    }
    // Doubling can step over the end: for 10 characters of which 8 fit, 16 is not tried, so the
    // whole text is measured here before the search between 8 and 10.
    if (tooLong > text.size() && fitting < text.size()) {
        if (fits(text.size())) {
            return text.size();
        }
        tooLong = text.size();
    }
    // The last fitting length and the first known too long close in on each other. If 6 of 10
    // characters fit, doubling leaves 4 and 8, then 6 fits, 7 does not, and 6 is returned.
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    return fitting;
}

// Breaks a paragraph into lines no wider than `width`, at blanks where it can, and stops
// after `mostLines` lines: the lines below the field's box are never shown.
std::vector<QString> WrapParagraph(const QString& paragraph, double width, const TextMeasure& measure,
                                   std::size_t mostLines) {
    std::vector<QString> lines;
    QString line;
    qsizetype position = 0;
    while (position < paragraph.size() && lines.size() < mostLines) {
        // The next word with the blanks after it.
        qsizetype end = position;
        while (end < paragraph.size() && !paragraph[end].isSpace()) {
            ++end;
        }
        qsizetype blanks = end;
        while (end < paragraph.size() && paragraph[end].isSpace()) {
            ++end;
        }
        const QStringView word = QStringView(paragraph).mid(position, end - position);
        const qsizetype wordLetters = blanks - position;
        position = end;
        // Blanks at the end may hang over the margin. At one unit a character and width 5, "aa bb
        // cc" becomes "aa bb " and "cc": "aa bb" measures 5 without its last blank.
        if (measure(WithoutTrailingBlanks(line + word.toString())) <= width) {
            line += word;
            continue;
        }
        if (!line.isEmpty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word wider than the line is cut where it must be.
        qsizetype cut = 0;
        // Pieces are pushed only while more letters remain after them. At width 3, "abcdefg" gives
        // the lines "abc" and "def", and "g" is left to open the next line.
        while (cut < wordLetters && lines.size() < mostLines) {
            const qsizetype fitting = FittingLength(word.mid(cut, wordLetters - cut), width, measure);
            if (cut + fitting >= wordLetters) {
                break;
            }
            lines.push_back(word.mid(cut, fitting).toString());
            cut += fitting;
        }
        // The rest keeps its blanks, so the following words can join it on the same line.
        line = word.mid(std::min(cut, word.size())).toString();
    }
    // The unfinished line is added last. An empty paragraph also comes through here and gives one
    // empty line, which keeps its height in the field.
    if (lines.size() < mostLines) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

double EditTextLayout::GlyphAdvance(char16_t character) const {
    if (glyphFont == nullptr) {
        return 0;
    }
    const auto glyph = glyphFont->GlyphOf(character);
    if (!glyph) {
        return 0;
    }
    // From font units to pixels: with an em square of 1024 and a size of 16 pixels, an advance of
    // 512 becomes 8.
    const double scale = emPixels / glyphFont->emSquare;
    const FontGlyph& entry = glyphFont->glyphs[*glyph];
    if (glyphFont->hasLayout) {
        return entry.advance * scale;
    }
    // A font without layout data has no advances to use, so the width of the glyph's outline
    // stands in.
    return (entry.shape.bounds.xMax.value - entry.shape.bounds.xMin.value) * scale;
}

EditTextLayout EditTextLayout::Make(const EditTextCharacter& field, std::string_view text,
                                    const MovieModel& model) {
    EditTextLayout layout;
    layout.bounds = QRectF(field.bounds.xMin.value / Twips::kPerPixel,
                           field.bounds.yMin.value / Twips::kPerPixel,
                           (field.bounds.xMax.value - field.bounds.xMin.value) / Twips::kPerPixel,
                           (field.bounds.yMax.value - field.bounds.yMin.value) / Twips::kPerPixel);
    layout.emPixels = field.fontHeightTwips / Twips::kPerPixel;
    const FontCharacter* font = field.fontId ? model.Find<FontCharacter>(*field.fontId) : nullptr;
    double ascent = 0;
    double descent = 0;
    TextMeasure measure;
    if (font != nullptr && !font->IsDeviceFont() && field.Has(SwfEditTextFlag::UseOutlines)) {
        // The measuring function calls GlyphAdvance on this layout, so the font and the size must
        // be set before it is first used. The layout keeps a pointer to the model's font, not a
        // copy.
        layout.glyphFont = font;
        const double scale = layout.emPixels / font->emSquare;
        // Without layout data the em is split 80 to 20 about the baseline: 16 pixels above and 4
        // below for a size of 20.
        ascent = font->hasLayout ? font->ascent * scale : layout.emPixels * 0.8;
        descent = font->hasLayout ? font->descent * scale : layout.emPixels * 0.2;
        measure = [&layout](const QString& line) {
            double width = 0;
            for (const QChar character : line) {
                width += layout.GlyphAdvance(character.unicode());
            }
            return width;
        };
    } else {
        layout.font = MakeMappedFont(FamilyOf(font ? font->name : std::string()));
        // Qt takes whole pixel sizes above zero, so 11.6 becomes 12 and a size of 0 becomes 1.
        layout.font.setPixelSize(std::max(1, static_cast<int>(std::lround(layout.emPixels))));
        layout.font.setBold(font != nullptr && font->bold);
        layout.font.setItalic(font != nullptr && font->italic);
        const QFontMetricsF metrics(layout.font);
        ascent = metrics.ascent();
        descent = metrics.descent();
        // The metrics are captured by value because the local object ends with this block, before
        // the function is used.
        measure = [metrics](const QString& line) { return metrics.horizontalAdvance(line); };
    }
    const double left = layout.bounds.left() + kGutter + field.leftMargin / Twips::kPerPixel;
    const double right = layout.bounds.right() - kGutter - field.rightMargin / Twips::kPerPixel;
    const double indent = field.indent / Twips::kPerPixel;
    const double lineHeight = ascent + descent + field.leading / Twips::kPerPixel;
    const bool wrap = field.Has(SwfEditTextFlag::WordWrap);
    double baseline = layout.bounds.top() + kGutter + ascent;
    for (const QString& paragraph : DisplayedText(field, text).split(QLatin1Char('\n'))) {
        // Lines that would start below the box are not laid out: nothing shows them.
        const double room = layout.bounds.bottom() - (baseline - ascent);
        if (room <= 0 && lineHeight > 0) {
            break;
        }
        // Rounded up so that a line partly in view is kept: 50 pixels of room at a line height of
        // 20 allow 3 lines. If leading brings the height to zero or below, the limit is the
        // paragraph's length plus one, as each cut line takes at least one character.
        const std::size_t mostLines = lineHeight > 0 ? static_cast<std::size_t>(std::ceil(room / lineHeight))
                                                     : static_cast<std::size_t>(paragraph.size()) + 1;
        const double firstWidth = right - left - indent;
        const std::vector<QString> lines =
            wrap ? WrapParagraph(paragraph, firstWidth, measure, mostLines) : std::vector<QString>{paragraph};
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const double lineLeft = left + (index == 0 ? indent : 0);
            // What the line leaves unused: from 10 to 100 with a text 60 wide it is 30, so a
            // centred line starts at 25 and a right-aligned one at 40.
            const double free = right - lineLeft - measure(WithoutTrailingBlanks(lines[index]));
            double x = lineLeft;
            if (field.align == SwfTextAlign::Right) {
                x += free;
            } else if (field.align == SwfTextAlign::Center) {
                x += free / 2;
            }
            layout.lines.push_back(TextLine{lines[index], x, baseline});
            baseline += lineHeight;
        }
    }
    return layout;
}

const EditTextLayout& EditTextLayoutCache::LayoutOf(const EditTextCharacter& field,
                                                    const std::string& text,
                                                    const MovieModel& model) {
    auto key = std::make_pair(&field, text);
    auto found = layouts_.find(key);
    if (found == layouts_.end()) {
        if (layouts_.size() >= kLayoutsKept) {
            // All layouts go at once, so a reference returned earlier does not outlast a later
            // call that adds a layout to a full cache.
            layouts_.clear();
        }
        found = layouts_.emplace(std::move(key), EditTextLayout::Make(field, text, model)).first;
    }
    return found->second;
}

}  // namespace tarveny
