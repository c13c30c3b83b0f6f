/*
 * Encodes the font, static text and edit text tags. Font shapes are first encoded to separate byte
 * strings by EncodeGlyphs, because the offset table stands before the shapes and needs their
 * sizes. DefineTextTag likewise goes over its records twice, first to check them and find the bit
 * widths, then to write. Tags that come in two versions share one function, steered by the tag
 * code, and input a tag cannot hold throws std::invalid_argument before a tag is returned.
 */
#include "authoring/swf/swf_text_tags.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace tarveny {
namespace {

// Never returns normally, so the code after a failed check can rely on the check having passed.
void FailText(const char* tag, const std::string& message) {
    throw std::invalid_argument(std::string(tag) + ": " + message);
}

// The glyph shapes, each as SHAPE, and their offsets from the start of the offset table.
struct GlyphTable {
    std::vector<std::vector<uint8_t>> shapes;
    // DefineFont refuses a font that sets this; DefineFont2 switches to 4-byte offsets.
    bool wideOffsets = false;
};

GlyphTable EncodeGlyphs(const SwfFont& font) {
    GlyphTable table;
    // Together with the offset table this gives the largest offset, the one just past the last
    // shape. With 100 glyphs the table takes 202 bytes, so the shapes may total 65333 bytes before
    // the offsets turn wide.
    std::size_t total = 0;
    for (const SwfGlyph& glyph : font.glyphs) {
        // A writer of its own makes each shape start on a byte boundary, which byte offsets
        // require.
        SwfBitWriter writer;
        glyph.shape.WriteWithoutStyles(writer);
        table.shapes.push_back(writer.TakeBytes());
        total += table.shapes.back().size();
    }
    // 2-byte offsets for the glyphs and the code-table offset must reach past every shape.
    table.wideOffsets = 2 * (font.glyphs.size() + 1) + total > std::numeric_limits<uint16_t>::max();
    return table;
}

// The name after its 8-bit length.
void WriteFontName(SwfBitWriter& writer, const std::string& name, const char* tag) {
    // The length is counted in bytes, not characters, and must fit the single length byte.
    if (name.empty() || name.size() > 255) {
        FailText(tag, "a font name has 1 to 255 bytes");
    }
    writer.WriteU8(static_cast<uint8_t>(name.size()));
    writer.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
}

}  // namespace

SwfTag DefineFont(uint16_t id, const SwfFont& font) {
    RequireCharacterId(id, "DefineFont");
    const GlyphTable glyphs = EncodeGlyphs(font);
    // EncodeGlyphs counts one offset more than this tag writes, so every offset that passes fits
    // the 16-bit cast below.
    if (glyphs.wideOffsets) {
        FailText("DefineFont", "the glyphs need more than 64 KiB; use DefineFont2");
    }
    SwfBitWriter writer;
    writer.WriteU16(id);
    // Offsets count from the start of the table, so the first equals the table's size. Shapes of
    // 10, 20 and 5 bytes get the offsets 6, 16 and 36.
    std::size_t offset = 2 * glyphs.shapes.size();
    for (const auto& shape : glyphs.shapes) {
        writer.WriteU16(static_cast<uint16_t>(offset));
        offset += shape.size();
    }
    for (const auto& shape : glyphs.shapes) {
        writer.WriteBytes(shape);
    }
    return SwfTag{SwfTagCode::DefineFont, writer.TakeBytes()};
}

namespace {

// Shared by both font info tags, which differ here only in the tag code and the language byte.
SwfTag FontInfoTag(SwfTagCode code, uint16_t fontId, const SwfFont& font) {
    const char* name = code == SwfTagCode::DefineFontInfo ? "DefineFontInfo" : "DefineFontInfo2";
    RequireCharacterId(fontId, name);
    SwfBitWriter writer;
    writer.WriteU16(fontId);
    WriteFontName(writer, font.name, name);
    // This and the six flags after it fill exactly one byte; their order is fixed by the format.
    writer.WriteUnsignedBits(2, 0);  // reserved
    writer.WriteFlag(false);         // small text
    writer.WriteFlag(false);         // Shift-JIS
    writer.WriteFlag(false);         // ANSI
    writer.WriteFlag(font.italic);
    writer.WriteFlag(font.bold);
    writer.WriteFlag(true);  // wide codes
    if (code == SwfTagCode::DefineFontInfo2) {
        writer.WriteU8(0);  // language
    }
    // The codes must keep the order of the font's glyphs, since only its position ties a code to
    // its shape in DefineFont. No count is written.
    for (const SwfGlyph& glyph : font.glyphs) {
        writer.WriteU16(glyph.code);
    }
    return SwfTag{code, writer.TakeBytes()};
}

}  // namespace

SwfTag DefineFontInfo(uint16_t fontId, const SwfFont& font) {
    return FontInfoTag(SwfTagCode::DefineFontInfo, fontId, font);
}

SwfTag DefineFontInfo2(uint16_t fontId, const SwfFont& font) {
    return FontInfoTag(SwfTagCode::DefineFontInfo2, fontId, font);
}

SwfTag DefineFont2(uint16_t id, const SwfFont& font) {
    RequireCharacterId(id, "DefineFont2");
    // The glyph count is written in 16 bits, so a larger one would be cut.
    if (font.glyphs.size() > std::numeric_limits<uint16_t>::max()) {
        FailText("DefineFont2", "too many glyphs");
    }
    const GlyphTable glyphs = EncodeGlyphs(font);
    // A device font has no glyphs, so its ascent, descent and leading are not written at all.
    const bool hasLayout = !font.glyphs.empty();
    SwfBitWriter writer;
    writer.WriteU16(id);
    writer.WriteFlag(hasLayout);
    writer.WriteFlag(false);  // Shift-JIS
    writer.WriteFlag(false);  // small text
    writer.WriteFlag(false);  // ANSI
    writer.WriteFlag(glyphs.wideOffsets);
    writer.WriteFlag(true);   // wide (UCS-2) codes, as SWF 6 wants
    writer.WriteFlag(font.italic);
    writer.WriteFlag(font.bold);
    writer.WriteU8(0);  // language
    WriteFontName(writer, font.name, "DefineFont2");
    writer.WriteU16(static_cast<uint16_t>(font.glyphs.size()));

    const std::size_t offsetSize = glyphs.wideOffsets ? 4 : 2;
    // The table has one entry more than there are glyphs, for the code table. Two shapes of 10 and
    // 20 bytes with narrow offsets give 6 and 16, then 36 for the code table. Wide entries enlarge
    // the table itself, so the first offset follows the chosen size.
    std::size_t offset = offsetSize * (font.glyphs.size() + 1);
    // Every entry has to use the same width, because a single flag announces it for the whole
    // table.
    const auto writeOffset = [&](std::size_t value) {
        if (glyphs.wideOffsets) {
            writer.WriteU32(static_cast<uint32_t>(value));
        } else {
            writer.WriteU16(static_cast<uint16_t>(value));
        }
    };
    for (const auto& shape : glyphs.shapes) {
        writeOffset(offset);
        offset += shape.size();
    }
    writeOffset(offset);  // the code table follows the last shape
    for (const auto& shape : glyphs.shapes) {
        writer.WriteBytes(shape);
    }
    for (const SwfGlyph& glyph : font.glyphs) {
        writer.WriteU16(glyph.code);
    }
    if (hasLayout) {
        writer.WriteS16(font.ascent);
        writer.WriteS16(font.descent);
        writer.WriteS16(font.leading);
        // Advances and bounds are separate tables, each in glyph order, so the two loops cannot be
        // merged.
        for (const SwfGlyph& glyph : font.glyphs) {
            writer.WriteS16(glyph.advance);
        }
        for (const SwfGlyph& glyph : font.glyphs) {
            WriteRect(writer, glyph.shape.Bounds());
        }
        writer.WriteU16(0);  // no kerning
    }
    return SwfTag{SwfTagCode::DefineFont2, writer.TakeBytes()};
}

namespace {

SwfTag DefineTextTag(SwfTagCode code, uint16_t id, const SwfRect& bounds, const SwfMatrix& matrix,
                     const std::vector<SwfTextRecord>& records) {
    const bool withAlpha = code == SwfTagCode::DefineText2;
    const char* name = withAlpha ? "DefineText2" : "DefineText";
    RequireCharacterId(id, name);
    // One pair of widths serves all records and is written ahead of them, so the maximum has to be
    // known first. Indexes up to 5, for instance, need 3 bits.
    unsigned glyphBits = 0;
    unsigned advanceBits = 0;
    for (const SwfTextRecord& record : records) {
        RequireCharacterId(record.fontId, "DefineText font");
        // Guards the casts to int16_t in the second pass; a wider position would wrap to another
        // place.
        if (SignedBitCount({record.x.value, record.y.value}) > 16) {
            FailText(name, "a record's position must fit 16 bits of twips");
        }
        // The glyph count is written as one byte.
        if (record.glyphs.empty() || record.glyphs.size() > 255) {
            FailText(name, "a text record has 1 to 255 glyphs");
        }
        // DefineText writes only red, green and blue, so a translucent colour would silently turn
        // opaque.
        if (!withAlpha && record.color.alpha != 255) {
            FailText(name, "colours with alpha need DefineText2");
        }
        for (const SwfGlyphEntry& glyph : record.glyphs) {
            glyphBits = std::max(glyphBits, UnsignedBitCount(glyph.index));
            advanceBits = std::max(advanceBits, SignedBitCount(glyph.advance));
        }
    }
    SwfBitWriter writer;
    writer.WriteU16(id);
    WriteRect(writer, bounds);
    WriteMatrix(writer, matrix);
    writer.WriteU8(static_cast<uint8_t>(glyphBits));
    writer.WriteU8(static_cast<uint8_t>(advanceBits));
    for (const SwfTextRecord& record : records) {
        // Type 1, three reserved bits, then has font, colour, y offset and x offset.
        writer.WriteU8(0x80 | 0x08 | 0x04 | 0x02 | 0x01);
        writer.WriteU16(record.fontId);
        if (withAlpha) {
            WriteRgba(writer, record.color);
        } else {
            WriteRgb(writer, SwfRgb{record.color.red, record.color.green, record.color.blue});
        }
        writer.WriteS16(static_cast<int16_t>(record.x.value));
        writer.WriteS16(static_cast<int16_t>(record.y.value));
        writer.WriteU16(record.heightTwips);
        writer.WriteU8(static_cast<uint8_t>(record.glyphs.size()));
        for (const SwfGlyphEntry& glyph : record.glyphs) {
            writer.WriteUnsignedBits(glyphBits, glyph.index);
            writer.WriteSignedBits(advanceBits, glyph.advance);
        }
        // Entries are packed without gaps, but the next record starts on a byte. Five glyphs of 3
        // + 10 bits take 65 bits and are padded to 72.
        writer.FlushBits();
    }
    // Stands where a record's flags byte would be; those have the top bit set, so 0 cannot be
    // mistaken for a record.
    writer.WriteU8(0);  // end of records
    return SwfTag{code, writer.TakeBytes()};
}

}  // namespace

SwfTag DefineText(uint16_t id, const SwfRect& bounds, const SwfMatrix& matrix,
                  const std::vector<SwfTextRecord>& records) {
    return DefineTextTag(SwfTagCode::DefineText, id, bounds, matrix, records);
}

SwfTag DefineText2(uint16_t id, const SwfRect& bounds, const SwfMatrix& matrix,
                   const std::vector<SwfTextRecord>& records) {
    return DefineTextTag(SwfTagCode::DefineText2, id, bounds, matrix, records);
}

SwfTag DefineEditText(uint16_t id, const SwfEditText& text) {
    RequireCharacterId(id, "DefineEditText");
    // The font is optional, but one that is given must have a real id.
    if (text.fontId) {
        RequireCharacterId(*text.fontId, "DefineEditText font");
    }
    const auto has = [&text](SwfEditTextFlag flag) {
        return (text.flags & static_cast<uint16_t>(flag)) != 0;
    };
    SwfBitWriter writer;
    writer.WriteU16(id);
    WriteRect(writer, text.bounds);
    // Sixteen flags fill two bytes. Those taken from has_value announce which optional fields
    // follow, so each must agree with its matching block below, and the blocks must keep their
    // order.
    writer.WriteFlag(text.initialText.has_value());
    writer.WriteFlag(has(SwfEditTextFlag::WordWrap));
    writer.WriteFlag(has(SwfEditTextFlag::Multiline));
    writer.WriteFlag(has(SwfEditTextFlag::Password));
    writer.WriteFlag(has(SwfEditTextFlag::ReadOnly));
    writer.WriteFlag(text.color.has_value());
    writer.WriteFlag(text.maxLength.has_value());
    writer.WriteFlag(text.fontId.has_value());
    writer.WriteFlag(false);  // font class (SWF 9)
    writer.WriteFlag(has(SwfEditTextFlag::AutoSize));
    writer.WriteFlag(text.layout.has_value());
    writer.WriteFlag(has(SwfEditTextFlag::NoSelect));
    writer.WriteFlag(has(SwfEditTextFlag::Border));
    writer.WriteFlag(false);  // was static
    writer.WriteFlag(has(SwfEditTextFlag::Html));
    writer.WriteFlag(has(SwfEditTextFlag::UseOutlines));
    // The height belongs to the font: without a fontId, fontHeightTwips is ignored.
    if (text.fontId) {
        writer.WriteU16(*text.fontId);
        writer.WriteU16(text.fontHeightTwips);
    }
    if (text.color) {
        WriteRgba(writer, *text.color);
    }
    if (text.maxLength) {
        writer.WriteU16(*text.maxLength);
    }
    if (text.layout) {
        writer.WriteU8(static_cast<uint8_t>(text.layout->align));
        writer.WriteU16(text.layout->leftMargin);
        writer.WriteU16(text.layout->rightMargin);
        writer.WriteU16(text.layout->indent);
        writer.WriteS16(text.layout->leading);
    }
    // Has no presence flag, so it is written even when empty.
    writer.WriteString(text.variableName);
    // Depends on the value being set, not on its length, so an empty initial text is still
    // written.
    if (text.initialText) {
        writer.WriteString(*text.initialText);
    }
    return SwfTag{SwfTagCode::DefineEditText, writer.TakeBytes()};
}

}  // namespace tarveny
