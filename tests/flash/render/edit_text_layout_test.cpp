#include "flash/render/edit_text_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "authoring/swf/swf_text_tags.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

constexpr uint16_t kLayoutFontId = 1;
constexpr uint16_t kLayoutFieldId = 2;

// A word-wrapped field of the block font, 20 pixels high, 100 pixels wide: 8 letters a
// line (each 600/1024 of 20 pixels, in 96 pixels between the gutters).
std::shared_ptr<const MovieModel> WrappedFieldMovie(double heightPixels) {
    SwfEditText field;
    field.bounds = test::PixelRect(0, 0, 100, heightPixels);
    field.fontId = kLayoutFontId;
    field.fontHeightTwips = 20 * 20;
    field.flags = static_cast<uint16_t>(SwfEditTextFlag::WordWrap) |
                  static_cast<uint16_t>(SwfEditTextFlag::UseOutlines);
    return MovieModel::Parse(test::MovieOfFrames(
        {{DefineFont2(kLayoutFontId, test::BlockGlyphFont()), DefineEditText(kLayoutFieldId, field)}}));
}

// A word longer than a line is cut into lines; the work grows with the word, not with its
// square (a 100,000-letter word took half a minute).
TEST(EditTextLayoutTest, ALongWordIsCutIntoWholeLines) {
    constexpr int kLetters = 100'000;
    constexpr int kPerLine = 8;
    const std::string word(kLetters, 'A');
    const auto model = WrappedFieldMovie(300'000);
    ASSERT_TRUE(model);
    const EditTextCharacter& field = *model->Find<EditTextCharacter>(kLayoutFieldId);
    const EditTextLayout layout = EditTextLayout::Make(field, word, *model);
    ASSERT_EQ(layout.lines.size(), static_cast<std::size_t>(kLetters / kPerLine));
    std::string joined;
    for (const TextLine& line : layout.lines) {
        ASSERT_EQ(line.text.size(), kPerLine);
        joined += line.text.toStdString();
    }
    EXPECT_EQ(joined, word);
}

// Lines below the box are never shown, so they are not laid out.
TEST(EditTextLayoutTest, OnlyTheLinesThatStartInTheBoxAreLaidOut) {
    const auto model = WrappedFieldMovie(100);
    ASSERT_TRUE(model);
    const EditTextCharacter& field = *model->Find<EditTextCharacter>(kLayoutFieldId);
    const EditTextLayout layout = EditTextLayout::Make(field, std::string(100'000, 'A') + " AA\nAA", *model);
    // 20-pixel lines from 2 pixels down: five start above 100.
    ASSERT_EQ(layout.lines.size(), 5u);
    for (const TextLine& line : layout.lines) {
        EXPECT_EQ(line.text, QStringLiteral("AAAAAAAA"));
        EXPECT_LT(line.baseline - 20 * 800.0 / 1024, 100);
    }
}

}  // namespace
}  // namespace tarveny
