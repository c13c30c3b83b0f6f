/*
 * Checks how UTF-8 text is measured, split and widened, with most attention to damaged input. A
 * damaged byte counts as a character of its own, and decoding turns it into U+FFFD.
 */
#include "core/text/utf8.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

struct CharacterLengthCase {
    std::string text;
    size_t expected;
};

void PrintTo(const CharacterLengthCase& entry, std::ostream* out) {
    *out << ::testing::PrintToString(entry.text);
}

class Utf8CharacterLengthTest : public ::testing::TestWithParam<CharacterLengthCase> {};

TEST_P(Utf8CharacterLengthTest, MeasuresTheFirstCharacter) {
    EXPECT_EQ(Utf8CharacterLength(GetParam().text, 0), GetParam().expected);
}

// Damaged input measures 1, not 0, so a loop that steps by this length still moves forward.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8CharacterLengthTest,
    ::testing::Values(CharacterLengthCase{"a", 1}, CharacterLengthCase{"\xC3\xA9", 2},
                      CharacterLengthCase{"\xE2\x82\xAC", 3},
                      CharacterLengthCase{"\xF0\x9F\x98\x80", 4},
                      // A sequence cut short by the end of the text.
                      CharacterLengthCase{"\xE2\x82", 1},
                      // A continuation byte without its lead byte.
                      CharacterLengthCase{"\x82", 1},
                      // Overlong forms, a surrogate and a value past U+10FFFF.
                      CharacterLengthCase{"\xC0\xAF", 1}, CharacterLengthCase{"\xE0\x80\xAF", 1},
                      CharacterLengthCase{"\xED\xA0\x80", 1},
                      CharacterLengthCase{"\xF4\x90\x80\x80", 1}, CharacterLengthCase{"\xFF", 1}));

TEST(SplitUtf8CharactersTest, CutsAtCharacterBoundaries) {
    const std::vector<std::string_view> expected{"a", "\xC3\xA9", "\xFF", "\xE2\x82\xAC"};
    EXPECT_EQ(SplitUtf8Characters("a\xC3\xA9\xFF\xE2\x82\xAC"), expected);
    EXPECT_TRUE(SplitUtf8Characters("").empty());
}

TEST(ToWideStringTest, DecodesEveryCharacter) {
    // The literal is split because a hex escape takes in as many hex digits as follow: without the
    // break, the "e" would join \x9F.
    EXPECT_EQ(ToWideString("Gr\xC3\xBC\xC3\x9F"
                           "e \xE2\x82\xAC\xF0\x9F\x98\x80"),
              L"Gr\u00FC\u00DFe \u20AC\U0001F600");
    EXPECT_EQ(ToWideString(""), L"");
}

TEST(ToWideStringTest, ReplacesDamagedBytes) {
    // The cut-off sequence E2 82 yields two replacement characters, one per byte, because each
    // damaged byte is stepped over alone.
    EXPECT_EQ(ToWideString("a\xFF"
                           "b\xE2\x82"),
              L"a\uFFFDb\uFFFD\uFFFD");
}

}  // namespace
}  // namespace tarveny
