/*
 * Turns the bodies of font and text tags into FontCharacter, TextCharacter and EditTextCharacter
 * values. Each reading method runs one SwfBitReader forward over the body, so fields must be read
 * in stored order, even those that are not kept. Font glyphs go through ReadGlyphShapes, which
 * gives each outline a reader of its own, and codes and advances are then matched to glyphs by
 * position. ApplyFontInfo works on a font already read, because the glyph count tells it how many
 * codes to expect. Where a budget is given, it is charged before the glyphs it pays for are built.
 */
#include "flash/movie/text_tag_reader.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_text.h"
#include "flash/movie/movie_budget.h"
#include "flash/movie/movie_format_error.h"
#include "flash/movie/shape_reader.h"

namespace tarveny {
namespace {

// DefineFont2's flags.
constexpr uint8_t kFontHasLayout = 0x80;
constexpr uint8_t kFontWideOffsets = 0x08;
constexpr uint8_t kFontWideCodes = 0x04;
constexpr uint8_t kFontItalic = 0x02;
constexpr uint8_t kFontBold = 0x01;
// DefineFontInfo's flags.
constexpr uint8_t kInfoItalic = 0x04;
constexpr uint8_t kInfoBold = 0x02;
// The two sets of font flags place their bits differently: 0x04 means wide codes in DefineFont2
// but italic here, so a mask of one set must not be used on the other.
constexpr uint8_t kInfoWideCodes = 0x01;
constexpr int32_t kFont3EmSquare = 20480;
// A text record's flags.
constexpr uint8_t kTextHasFont = 0x08;
constexpr uint8_t kTextHasColor = 0x04;
constexpr uint8_t kTextHasY = 0x02;
constexpr uint8_t kTextHasX = 0x01;
// The width bytes of a text record can say up to 255, while a TextGlyphEntry holds 32 bits for
// each field.
constexpr unsigned kMaxBitFieldWidth = 32;
// DefineEditText's flags: the first byte, then the second.
constexpr uint16_t kEditHasText = 0x8000;
constexpr uint16_t kEditWordWrap = 0x4000;
constexpr uint16_t kEditMultiline = 0x2000;
constexpr uint16_t kEditPassword = 0x1000;
constexpr uint16_t kEditReadOnly = 0x0800;
constexpr uint16_t kEditHasColor = 0x0400;
constexpr uint16_t kEditHasMaxLength = 0x0200;
constexpr uint16_t kEditHasFont = 0x0100;
constexpr uint16_t kEditHasFontClass = 0x0080;
constexpr uint16_t kEditAutoSize = 0x0040;
constexpr uint16_t kEditHasLayout = 0x0020;
constexpr uint16_t kEditNoSelect = 0x0010;
constexpr uint16_t kEditBorder = 0x0008;
constexpr uint16_t kEditHtml = 0x0002;
constexpr uint16_t kEditUseOutlines = 0x0001;

// A font name: some tools end it with zero bytes, which are no part of it.
std::string ReadFontName(SwfBitReader& reader, uint8_t version) {
    // The inner read takes the length byte, the outer one that many bytes, so the reader ends
    // after the whole stored name whatever is cut off below.
    const auto bytes = reader.ReadBytes(reader.ReadU8());
    std::string name(bytes.begin(), bytes.end());
    // Cuts at the first zero byte, so a stored length of 5 holding "abc" and two zeros gives
    // "abc".
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    return SwfTextToUtf8(name, version);
}

// The glyph shapes between offsets counted from `tableStart`; the last one ends at `end`.
void ReadGlyphShapes(std::span<const uint8_t> body, std::size_t tableStart,
                     const std::vector<uint32_t>& offsets, std::size_t end, FontCharacter& font,
                     ParseBudget* budget) {
    for (std::size_t index = 0; index < offsets.size(); ++index) {
        // Offsets are relative to tableStart, but `end` is a position in the body. With tableStart
        // 10, offsets 8 and 20 and end 50, the glyphs take bytes 18 to 30 and 30 to 50.
        const std::size_t start = tableStart + offsets[index];
        const std::size_t stop = index + 1 < offsets.size() ? tableStart + offsets[index + 1] : end;
        if (start > stop || stop > body.size()) {
            throw MovieFormatError("font: a glyph's offsets are out of order or past the end");
        }
        // The view stops where the glyph does but still begins at the body's first byte, so
        // `start` stays a body position and a damaged outline cannot read on into its neighbour.
        SwfBitReader glyphReader(body.first(stop), start);
        // Pays for the glyph entry before it is made; ReadGlyph gets the same budget for what the
        // outline itself builds.
        if (budget != nullptr) {
            budget->Charge(sizeof(FontGlyph));
        }
        FontGlyph glyph;
        glyph.shape = ShapeReader::ReadGlyph(glyphReader, budget);
        font.glyphs.push_back(std::move(glyph));
    }
}

// DefineFont stores no glyph count, name or codes. The result has outlines only, and its codes
// stay 0 until ApplyFontInfo fills them in. An empty body gives a font without glyphs, which
// counts as a device font.
FontCharacter ReadFont1(std::span<const uint8_t> body, ParseBudget* budget) {
    FontCharacter font;
    if (body.empty()) {
        return font;
    }
    SwfBitReader reader(body);
    // The first offset points just past the offset table, so it is also the table's size in bytes:
    // a first value of 6 means three 2-byte offsets. It is already consumed here, which is why the
    // list starts with it and the loop at index 1.
    const std::size_t count = reader.ReadU16() / 2;
    std::vector<uint32_t> offsets{static_cast<uint32_t>(count * 2)};
    for (std::size_t index = 1; index < count; ++index) {
        offsets.push_back(reader.ReadU16());
        // Checked on each turn, as the count comes from the data and can reach 32767 however short
        // the body is.
        RequireInside(reader, "DefineFont");
    }
    ReadGlyphShapes(body, 0, offsets, body.size(), font, budget);
    return font;
}

// Reads flags, name, offset table, outlines, codes and layout, in that order. The outlines are
// reached through offsets, so the main reader skips them with a Seek to the code table.
FontCharacter ReadFont2(std::span<const uint8_t> body, FontTagVersion tagVersion, uint8_t version,
                        ParseBudget* budget) {
    SwfBitReader reader(body);
    FontCharacter font;
    const uint8_t flags = reader.ReadU8();
    font.italic = (flags & kFontItalic) != 0;
    font.bold = (flags & kFontBold) != 0;
    font.hasLayout = (flags & kFontHasLayout) != 0;
    if (tagVersion == FontTagVersion::Font3) {
        font.emSquare = kFont3EmSquare;
    }
    reader.ReadU8();  // language
    font.name = ReadFontName(reader, version);
    const std::size_t count = reader.ReadU16();
    const bool wideOffsets = (flags & kFontWideOffsets) != 0;
    // Taken before the offsets are read, as both the glyph offsets and the code table offset count
    // from the start of the table.
    const std::size_t tableStart = reader.Position();
    // Tested before the vector is sized by a count from the data: 100 wide offsets need 400 bytes
    // left. The code table offset after them is not in this sum and is covered by RequireInside.
    if (count * (wideOffsets ? 4 : 2) > reader.Remaining()) {
        throw MovieFormatError("DefineFont2: the glyph offsets run past the end");
    }
    const auto readOffset = [&] { return wideOffsets ? reader.ReadU32() : reader.ReadU16(); };
    std::vector<uint32_t> offsets(count);
    std::ranges::generate(offsets, readOffset);
    const uint32_t codeTableOffset = readOffset();
    RequireInside(reader, "DefineFont2");
    // Without glyphs the code table offset is read but not followed. The name and style are kept
    // for the device font, and the metrics stay 0 even when hasLayout is set.
    if (count == 0) {
        return font;
    }
    const std::size_t codeTable = tableStart + codeTableOffset;
    ReadGlyphShapes(body, tableStart, offsets, codeTable, font, budget);
    // The position has been checked by now: codeTable was the last glyph's stop in
    // ReadGlyphShapes, which throws when a stop lies past the body.
    reader.Seek(codeTable);
    const bool wideCodes = (flags & kFontWideCodes) != 0;
    for (FontGlyph& glyph : font.glyphs) {
        glyph.code = wideCodes ? reader.ReadU16() : reader.ReadU8();
    }
    if (font.hasLayout) {
        font.ascent = reader.ReadS16();
        font.descent = reader.ReadS16();
        font.leading = reader.ReadS16();
        for (FontGlyph& glyph : font.glyphs) {
            glyph.advance = reader.ReadS16();
        }
        // The glyph bounds and kerning that follow are not used.
    }
    RequireInside(reader, "DefineFont2");
    return font;
}

}  // namespace

// Searches in glyph order, so the first of several glyphs with the same code wins.
std::optional<std::size_t> FontCharacter::GlyphOf(uint16_t code) const {
    const auto found = std::ranges::find(glyphs, code, &FontGlyph::code);
    if (found == glyphs.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - glyphs.begin());
}

FontCharacter TextTagReader::ReadFont(std::span<const uint8_t> body, FontTagVersion tagVersion,
                                      uint8_t version, ParseBudget* budget) {
    return tagVersion == FontTagVersion::Font1 ? ReadFont1(body, budget)
                                               : ReadFont2(body, tagVersion, version, budget);
}

// The font's glyphs must have been read before this call, since one code is read for each of them.
// A device font has none and takes only the name and style.
void TextTagReader::ApplyFontInfo(std::span<const uint8_t> body, bool withLanguage, uint8_t version,
                                  FontCharacter& font) {
    SwfBitReader reader(body);
    std::string name = ReadFontName(reader, version);
    const uint8_t flags = reader.ReadU8();
    if (withLanguage) {
        reader.ReadU8();
    }
    const bool wideCodes = (flags & kInfoWideCodes) != 0;
    // Codes are gathered aside and the font is changed only after RequireInside, so a body
    // rejected there leaves the font as it was.
    std::vector<uint16_t> codes;
    for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
        codes.push_back(wideCodes ? reader.ReadU16() : reader.ReadU8());
    }
    RequireInside(reader, withLanguage ? "DefineFontInfo2" : "DefineFontInfo");
    font.name = std::move(name);
    font.italic = (flags & kInfoItalic) != 0;
    font.bold = (flags & kInfoBold) != 0;
    for (std::size_t index = 0; index < codes.size(); ++index) {
        font.glyphs[index].code = codes[index];
    }
}

TextCharacter TextTagReader::ReadText(std::span<const uint8_t> body, TextTagVersion tagVersion,
                                      ParseBudget* budget) {
    SwfBitReader reader(body);
    TextCharacter text;
    text.bounds = ReadRect(reader);
    text.matrix = ReadMatrix(reader);
    const unsigned glyphBits = reader.ReadU8();
    const unsigned advanceBits = reader.ReadU8();
    if (glyphBits > kMaxBitFieldWidth || advanceBits > kMaxBitFieldWidth) {
        throw MovieFormatError("DefineText: a glyph field is wider than 32 bits");
    }
    // Its glyph list stays empty; glyphs are added only to the copy made for each run.
    TextRun style;  // what each record keeps of the one before
    while (true) {
        const uint8_t flags = reader.ReadU8();
        RequireInside(reader, "DefineText");
        if (flags == 0) {
            break;
        }
        if (flags & kTextHasFont) {
            style.fontId = reader.ReadU16();
        }
        if (flags & kTextHasColor) {
            style.color = tagVersion == TextTagVersion::Text2 ? ReadRgba(reader) : [&] {
                const SwfRgb rgb = ReadRgb(reader);
                return SwfRgba{rgb.red, rgb.green, rgb.blue, 255};
            }();
        }
        if (flags & kTextHasX) {
            style.x = reader.ReadS16();
        }
        if (flags & kTextHasY) {
            style.y = reader.ReadS16();
        }
        // The height shares the font's flag but is stored after the offsets, so it cannot be read
        // together with the font id.
        if (flags & kTextHasFont) {
            style.heightTwips = reader.ReadU16();
        }
        TextRun run = style;
        const uint8_t glyphCount = reader.ReadU8();
        // Charged before the resize: a run of 10 glyphs costs one TextRun and 10 entries.
        if (budget != nullptr) {
            budget->Charge(static_cast<int64_t>(sizeof(TextRun) + glyphCount * sizeof(TextGlyphEntry)));
        }
        run.glyphs.resize(glyphCount);
        for (TextGlyphEntry& glyph : run.glyphs) {
            glyph.index = reader.ReadUnsignedBits(glyphBits);
            glyph.advance = reader.ReadSignedBits(advanceBits);
        }
        // Glyph fields are packed in bits, while the next record's flags start on a whole byte.
        reader.ResetBits();
        RequireInside(reader, "DefineText");
        // A record without an x offset goes on where the one before ended.
        for (const TextGlyphEntry& glyph : run.glyphs) {
            // Only `style` moves; the run keeps its own start. From x 100, advances of 200 and 150
            // put the next record at 450 unless it brings an x.
            style.x += glyph.advance;
        }
        text.runs.push_back(std::move(run));
    }
    return text;
}

EditTextCharacter TextTagReader::ReadEditText(std::span<const uint8_t> body, uint8_t version) {
    SwfBitReader reader(body);
    EditTextCharacter text;
    text.bounds = ReadRect(reader);
    const uint16_t high = reader.ReadU8();
    // The first byte is the high one: 0x80 then 0x20 gives 0x8020, which is initial text and
    // layout. Reading it in a statement of its own fixes the order of the two reads.
    const uint16_t flags = static_cast<uint16_t>(high << 8 | reader.ReadU8());
    // The flags that announce optional fields are left out, as they only steer the reading below.
    const std::pair<uint16_t, SwfEditTextFlag> mapping[] = {
        {kEditWordWrap, SwfEditTextFlag::WordWrap}, {kEditMultiline, SwfEditTextFlag::Multiline},
        {kEditPassword, SwfEditTextFlag::Password}, {kEditReadOnly, SwfEditTextFlag::ReadOnly},
        {kEditAutoSize, SwfEditTextFlag::AutoSize}, {kEditNoSelect, SwfEditTextFlag::NoSelect},
        {kEditBorder, SwfEditTextFlag::Border},     {kEditHtml, SwfEditTextFlag::Html},
        {kEditUseOutlines, SwfEditTextFlag::UseOutlines},
    };
    for (const auto& [bit, flag] : mapping) {
        if (flags & bit) {
            text.flags |= static_cast<uint16_t>(flag);
        }
    }
    if (flags & kEditHasFont) {
        text.fontId = reader.ReadU16();
    }
    // The class name is read only to reach the height, which follows a font id or a class name
    // alike.
    if (flags & kEditHasFontClass) {
        reader.ReadString();
    }
    if (flags & (kEditHasFont | kEditHasFontClass)) {
        text.fontHeightTwips = reader.ReadU16();
    }
    if (flags & kEditHasColor) {
        text.color = ReadRgba(reader);
    }
    if (flags & kEditHasMaxLength) {
        text.maxLength = reader.ReadU16();
    }
    if (flags & kEditHasLayout) {
        // Larger values become 3 before the cast, so 7 is stored as 3.
        text.align = static_cast<SwfTextAlign>(std::min<uint8_t>(reader.ReadU8(), 3));
        text.leftMargin = reader.ReadU16();
        text.rightMargin = reader.ReadU16();
        text.indent = reader.ReadU16();
        text.leading = reader.ReadS16();
    }
    // The variable name has no flag and is read for each field, bound or not.
    text.variableName = SwfTextToUtf8(reader.ReadString(), version);
    if (flags & kEditHasText) {
        text.initialText = SwfTextToUtf8(reader.ReadString(), version);
    }
    RequireInside(reader, "DefineEditText");
    return text;
}

}  // namespace tarveny
