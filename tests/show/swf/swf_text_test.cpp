/*
 * Checks how text is cut and padded to fit a fixed number of bytes. Utf8Limited shortens UTF-8
 * text without splitting a character, and FitPlaceholderText also fills the remaining room with
 * blanks. The cutting cases run as one parameterized test.
 */
#include "show/swf/swf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarveny {
namespace {

// The limit counts bytes of the result, not characters. Line feeds and zero bytes are dropped and
// use none of it: an é, a line feed and "abcdef" with limit 5 give 2 + 3 bytes, é and "abc".
struct CutCase {
    const char* name;
    std::string text;
    std::size_t limit;
    std::string expected;
};

void PrintTo(const CutCase& cutCase, std::ostream* out) {
    *out << cutCase.name;
}

class Utf8LimitedTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(Utf8LimitedTest, CutsAtAWholeCharacter) {
    EXPECT_EQ(Utf8Limited(GetParam().text, GetParam().limit), GetParam().expected);
}

// "\xC3\xA9" is é (2 bytes), "\xE2\x82\xAC" is € (3 bytes), "\xF0\x9F\x8E\x82" a
// birthday cake (4 bytes).
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8LimitedTest,
    ::testing::Values(
        CutCase{"FitsWhole", "Hello", 40, "Hello"},
        CutCase{"AsciiCut", "Hello", 3, "Hel"},
        CutCase{"TwoByteCharacterFits", "a\xC3\xA9", 3, "a\xC3\xA9"},
        CutCase{"TwoByteCharacterDoesNotFit", "a\xC3\xA9", 2, "a"},
        CutCase{"ThreeByteCharacterFits", "\xE2\x82\xAC", 3, "\xE2\x82\xAC"},
        CutCase{"ThreeByteCharacterDoesNotFit", "ab\xE2\x82\xAC", 4, "ab"},
        CutCase{"FourByteCharacter", "\xF0\x9F\x8E\x82!", 4, "\xF0\x9F\x8E\x82"},
        CutCase{"LineFeedTakesNoRoom", "a\nb\nc", 3, "abc"},
        CutCase{"ZeroByteLeftOut", std::string("a\0b", 3), 5, "ab"},
        CutCase{"CharacterThatDoesNotFitEndsTheText", "ab\xE2\x82\xAC" "cd", 4, "ab"},
        CutCase{"AsciiRunCutAfterOtherCharacters", "\xC3\xA9\nabcdef", 5, "\xC3\xA9" "abc"},
        CutCase{"LoneContinuationByteCountsAsOne", "\x80" "a", 2, "\x80" "a"},
        CutCase{"CutSequenceCountsByteByByte", "a\xE2\x82", 3, "a\xE2\x82"},
        CutCase{"EmptyRoom", "abc", 0, ""}));

TEST(FitPlaceholderTextTest, PadsWithBlanksToTheRoom) {
    EXPECT_EQ(FitPlaceholderText("Hello", 40), "Hello" + std::string(35, ' '));
    // The € needs 3 bytes but only 2 are left after "a", so it is dropped whole and two blanks
    // take its place.
    EXPECT_EQ(FitPlaceholderText("a\xE2\x82\xAC", 3), "a  ");
}

}  // namespace
}  // namespace tarveny
