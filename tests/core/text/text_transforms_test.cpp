/*
 * Checks trimming of white space at both ends and a reordering that puts the characters at odd
 * positions before those at even ones.
 */
#include "core/text/text_transforms.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(TrimWhiteSpaceTest, RemovesWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(TrimWhiteSpace(" \t\r\n\v\fa b\t \n"), "a b");
    EXPECT_EQ(TrimWhiteSpace("ab"), "ab");
    EXPECT_EQ(TrimWhiteSpace(" \t "), "");
    EXPECT_EQ(TrimWhiteSpace(""), "");
}

struct InterleaveCase {
    std::string input;
    std::string expected;
};

void PrintTo(const InterleaveCase& entry, std::ostream* out) {
    *out << '"' << entry.input << '"';
}

class InterleaveOddEvenTest : public ::testing::TestWithParam<InterleaveCase> {};

TEST_P(InterleaveOddEvenTest, PutsOddPositionsFirst) {
    EXPECT_EQ(InterleaveOddEven(GetParam().input), GetParam().expected);
}

// Positions count from zero: in "abcdefg" the odd ones, 1, 3 and 5, give "bdf" and the even ones
// give "aceg", so the result is "bdfaceg".
INSTANTIATE_TEST_SUITE_P(
    Cases, InterleaveOddEvenTest,
    ::testing::Values(InterleaveCase{"abcdef", "bdface"}, InterleaveCase{"abcdefg", "bdfaceg"},
                      InterleaveCase{"a", "a"}, InterleaveCase{"ab", "ba"}, InterleaveCase{"", ""},
                      // Whole characters move, never single bytes.
                      InterleaveCase{"\xC3\xA9x\xE2\x82\xACy", "xy\xC3\xA9\xE2\x82\xAC"}));

}  // namespace
}  // namespace tarveny
