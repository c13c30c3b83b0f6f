/*
 * Writes font, static text and edit text tags and reads them back in field order, so a missing,
 * extra or misplaced field shifts the reads that follow it. Flags at the front of a tag or record
 * tell which optional fields come next, and several tests check the flags and then those fields.
 * Ending with AtEnd proves that nothing was left over. The older font tags and the text tag with
 * alpha are set against their counterparts, and values that would make a broken tag must throw.
 */
#include "authoring/swf/swf_text_tags.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/swf/swf_bit_reader.h"

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(SwfTextTagsTest, DeviceFontNamesTheSystemFont) {
    SwfFont font;
    font.name = "Arial";
    font.bold = true;
    const SwfTag tag = DefineFont2(2, font);
    EXPECT_EQ(tag.code, SwfTagCode::DefineFont2);
    // Flags 0x05 are wide codes, 0x04, and bold, 0x01. With no glyphs the offset table holds only
    // the code table's offset, which is 2, the size of that entry itself.
    EXPECT_EQ(tag.body, (Bytes{0x02, 0x00, 0x05, 0x00, 0x05, 'A', 'r', 'i', 'a', 'l', 0x00, 0x00,
                               0x02, 0x00}));
}

TEST(SwfTextTagsTest, EmbeddedFontHasOffsetsCodesAndLayout) {
    SwfFont font;
    font.name = "G";
    font.ascent = 800;
    SwfGlyph glyph;
    glyph.code = 'A';
    glyph.advance = 512;
    glyph.shape.SetStyles(0, 1, 0);
    glyph.shape.MoveTo(Twips{0}, Twips{0});
    // The same outline as in the shape test, which is where the glyph's eight bytes come from.
    glyph.shape.CurveTo(Twips{20}, Twips{-20}, Twips{40}, Twips{0});
    font.glyphs.push_back(glyph);
    const SwfTag tag = DefineFont2(2, font);
    SwfBitReader reader(tag.body);
    EXPECT_EQ(reader.ReadU16(), 2);
    EXPECT_EQ(reader.ReadU8(), 0x84);  // layout, wide codes
    reader.Skip(1);
    EXPECT_EQ(reader.ReadU8(), 1);
    reader.Skip(1);
    EXPECT_EQ(reader.ReadU16(), 1);
    // Offsets count from the start of the offset table: one for the glyph and one for the code
    // table, two bytes each, put the glyph at 4.
    EXPECT_EQ(reader.ReadU16(), 4);       // the glyph after the two offsets
    EXPECT_EQ(reader.ReadU16(), 4 + 8);   // the code table after the glyph's 8 bytes
    reader.Skip(8);
    EXPECT_EQ(reader.ReadU16(), 'A');
    EXPECT_EQ(reader.ReadS16(), 800);
    // Skips descent and leading, two bytes each, which lie between the ascent and the advances.
    reader.Skip(4);
    EXPECT_EQ(reader.ReadS16(), 512);
    EXPECT_EQ(ReadRect(reader), (SwfRect{Twips{0}, Twips{40}, Twips{-20}, Twips{0}}));
    // The kerning count, which closes the layout part.
    EXPECT_EQ(reader.ReadU16(), 0);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.PastEnd());
}

TEST(SwfTextTagsTest, DefineTextNamesTheFontOfEveryRecord) {
    const std::vector<SwfTextRecord> records{
        {3, {0, 0, 0}, Twips{0}, Twips{200}, 240, {{0, 100}, {1, 120}}},
        {4, {255, 0, 0}, Twips{0}, Twips{500}, 360, {{2, -3}}},
    };
    const SwfTag tag = DefineText(9, {Twips{0}, Twips{1000}, Twips{0}, Twips{600}}, {}, records);
    EXPECT_EQ(tag.code, SwfTagCode::DefineText);
    SwfBitReader reader(tag.body);
    EXPECT_EQ(reader.ReadU16(), 9);
    ReadRect(reader);
    EXPECT_EQ(ReadMatrix(reader), SwfMatrix{});
    const unsigned glyphBits = reader.ReadU8();
    const unsigned advanceBits = reader.ReadU8();
    // The widths are the smallest that fit all records: index 2 needs two bits, and advance 120
    // needs seven and a sign.
    EXPECT_EQ(glyphBits, 2u);
    EXPECT_EQ(advanceBits, 8u);
    for (const SwfTextRecord& record : records) {
        // 0x80 marks a record; the low four bits say that font, colour, y and x are all present,
        // even where a value repeats.
        EXPECT_EQ(reader.ReadU8(), 0x8F);
        EXPECT_EQ(reader.ReadU16(), record.fontId);
        const SwfRgb color = ReadRgb(reader);
        // The colour is stored without alpha, so both sides of this comparison rely on the same
        // default alpha.
        EXPECT_EQ((SwfRgba{color.red, color.green, color.blue}), record.color);
        EXPECT_EQ(reader.ReadS16(), record.x.value);
        EXPECT_EQ(reader.ReadS16(), record.y.value);
        EXPECT_EQ(reader.ReadU16(), record.heightTwips);
        // Must stop the test on a mismatch, since the loop below would otherwise read bits that
        // belong to something else.
        ASSERT_EQ(reader.ReadU8(), record.glyphs.size());
        for (const SwfGlyphEntry& glyph : record.glyphs) {
            EXPECT_EQ(reader.ReadUnsignedBits(glyphBits), glyph.index);
            EXPECT_EQ(reader.ReadSignedBits(advanceBits), glyph.advance);
        }
    }
    // A zero byte in place of a record's flags ends the list.
    EXPECT_EQ(reader.ReadU8(), 0);
    EXPECT_TRUE(reader.AtEnd());
}

TEST(SwfTextTagsTest, EditTextHoldsFontColourLengthVariableAndText) {
    SwfEditText text;
    text.bounds = {Twips{0}, Twips{2000}, Twips{0}, Twips{400}};
    text.variableName = "caption1";
    text.fontId = 2;
    text.fontHeightTwips = 300;
    text.color = SwfRgba{0x10, 0x20, 0x30, 0xFF};
    text.maxLength = 40;
    text.flags = SwfEditTextFlag::ReadOnly | SwfEditTextFlag::NoSelect;
    text.initialText = "hello";
    const SwfTag tag = DefineEditText(3, text);
    SwfBitReader reader(tag.body);
    EXPECT_EQ(reader.ReadU16(), 3);
    EXPECT_EQ(ReadRect(reader), text.bounds);
    // In order: initial text, read only, text colour, maximum length and font. The fields
    // themselves follow in another order, with the text last.
    EXPECT_EQ(reader.ReadU8(), 0x80 | 0x08 | 0x04 | 0x02 | 0x01);
    EXPECT_EQ(reader.ReadU8(), 0x10);
    EXPECT_EQ(reader.ReadU16(), 2);
    EXPECT_EQ(reader.ReadU16(), 300);
    EXPECT_EQ(ReadRgba(reader), *text.color);
    EXPECT_EQ(reader.ReadU16(), 40);
    EXPECT_EQ(reader.ReadString(), "caption1");
    EXPECT_EQ(reader.ReadString(), "hello");
    EXPECT_TRUE(reader.AtEnd());
}

TEST(SwfTextTagsTest, RefusesMisuse) {
    SwfFont unnamed;
    EXPECT_THROW(DefineFont2(1, unnamed), std::invalid_argument);
    // Font id 0 is refused here, and a record with no glyphs in the next check.
    EXPECT_THROW(DefineText(1, {}, {}, {{0, {}, Twips{0}, Twips{0}, 240, {{0, 0}}}}),
                 std::invalid_argument);
    EXPECT_THROW(DefineText(1, {}, {}, {{2, {}, Twips{0}, Twips{0}, 240, {}}}),
                 std::invalid_argument);
    SwfEditText fontZero;
    fontZero.fontId = 0;
    EXPECT_THROW(DefineEditText(1, fontZero), std::invalid_argument);
    EXPECT_THROW(DefineEditText(0, SwfEditText{}), std::invalid_argument);
}

TEST(SwfTextTagsTest, OlderFontPairAndText2) {
    SwfFont font;
    font.name = "Dev";
    font.italic = true;
    SwfGlyph glyph;
    glyph.code = 'x';
    glyph.shape.SetStyles(0, 1, 0);
    glyph.shape.MoveTo(Twips{0}, Twips{0});
    glyph.shape.LineTo(Twips{40}, Twips{0});
    font.glyphs.push_back(glyph);
    const SwfTag shapes = DefineFont(3, font);
    EXPECT_EQ(shapes.code, SwfTagCode::DefineFont);
    // DefineFont has no code table offset, so its first glyph starts at 2 where DefineFont2 has 4.
    EXPECT_EQ(SwfBitReader(shapes.body, 2).ReadU16(), 2);  // one offset before the glyph
    EXPECT_EQ(DefineFontInfo(3, font).body,
              (Bytes{0x03, 0x00, 0x03, 'D', 'e', 'v', 0x05, 'x', 0x00}));
    EXPECT_EQ(DefineFontInfo2(3, font).body,
              (Bytes{0x03, 0x00, 0x03, 'D', 'e', 'v', 0x05, 0x00, 'x', 0x00}));

    const SwfTextRecord translucent{3, {1, 2, 3, 128}, Twips{0}, Twips{0}, 240, {{0, 10}}};
    const SwfRect bounds{Twips{0}, Twips{100}, Twips{0}, Twips{100}};
    EXPECT_THROW(DefineText(4, bounds, {}, {translucent}), std::invalid_argument);
    const SwfTag text2 = DefineText2(4, bounds, {}, {translucent});
    EXPECT_EQ(text2.code, SwfTagCode::DefineText2);
    SwfBitReader reader(text2.body, 2);
    ReadRect(reader);
    ReadMatrix(reader);
    // Passes the two bit widths, the record's flags and its font id to reach the colour.
    reader.Skip(2 + 1 + 2);
    EXPECT_EQ(ReadRgba(reader), translucent.color);
}

TEST(SwfTextTagsTest, EditTextWritesItsLayout) {
    SwfEditText text;
    text.bounds = {Twips{0}, Twips{20}, Twips{0}, Twips{20}};
    text.layout = SwfEditTextLayout{SwfTextAlign::Center, 40, 60, 0, -20};
    const SwfTag tag = DefineEditText(2, text);
    SwfBitReader reader(tag.body, 2);
    ReadRect(reader);
    // Read as a little-endian word, the layout flag 0x20 of the second flag byte becomes 0x2000.
    EXPECT_EQ(reader.ReadU16(), 0x2000);  // only the layout flag
    EXPECT_EQ(reader.ReadU8(), 2);
    EXPECT_EQ(reader.ReadU16(), 40);
    EXPECT_EQ(reader.ReadU16(), 60);
    EXPECT_EQ(reader.ReadU16(), 0);
    // Leading is signed, unlike the margins and indent before it.
    EXPECT_EQ(reader.ReadS16(), -20);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_TRUE(reader.AtEnd());
}

}  // namespace
}  // namespace tarveny
