/*
 * Checks two functions that turn free text into file names by replacing characters with "_". Both
 * first remove blanks at the ends and then replace one character at a time, counting a UTF-8
 * sequence as one. They differ in what they let through: the first keeps some punctuation and, on
 * request, inner blanks, while the second keeps only ASCII letters, digits and the dot of a page
 * extension.
 */
#include "core/text/file_names.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

struct ValidFileNameCase {
    std::string input;
    BlankRule blanks;
    std::string expected;
};

// The test framework calls this for a failed case, so the message shows the input together with
// the rule used.
void PrintTo(const ValidFileNameCase& entry, std::ostream* out) {
    *out << '"' << entry.input << (entry.blanks == BlankRule::Keep ? "\" keeping blanks" : "\"");
}

class MakeValidFileNameTest : public ::testing::TestWithParam<ValidFileNameCase> {};

// Dots are replaced too, so an extension has to be added after the call. BlankRule::Keep covers
// inner spaces but not a tab, which becomes "_". Text made only of blanks gives an empty name,
// which the caller must be ready for.
TEST_P(MakeValidFileNameTest, ReplacesWhatANameMayNotHold) {
    EXPECT_EQ(MakeValidFileName(GetParam().input, GetParam().blanks), GetParam().expected);
}

// The 0xFF case is written as two literals because a "b" directly behind the escape would be read
// as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeValidFileNameTest,
    ::testing::Values(
        ValidFileNameCase{" My (Best) Show! ", BlankRule::Keep, "My (Best) Show!"},
        ValidFileNameCase{" My (Best) Show! ", BlankRule::Replace, "My_(Best)_Show!"},
        ValidFileNameCase{"a/b:c", BlankRule::Keep, "a_b_c"},
        ValidFileNameCase{"$%'-_@~`!(){}", BlankRule::Replace, "$%'-_@~`!(){}"},
        ValidFileNameCase{"a.b\\c*d?e\"f<g>h|i", BlankRule::Keep, "a_b_c_d_e_f_g_h_i"},
        ValidFileNameCase{"\t\r\n  \v\f", BlankRule::Keep, ""},
        ValidFileNameCase{"", BlankRule::Replace, ""},
        ValidFileNameCase{"a\tb", BlankRule::Keep, "a_b"},
        // One "_" per character, however many bytes it takes; a stray byte is one too.
        ValidFileNameCase{"Caf\xC3\xA9 \xE2\x82\xAC", BlankRule::Keep, "Caf_ _"},
        ValidFileNameCase{"a\xFF"
                          "b",
                          BlankRule::Keep, "a_b"}));

struct WebFileNameCase {
    std::string input;
    PageExtensionRule pageExtension;
    std::string expected;
};

void PrintTo(const WebFileNameCase& entry, std::ostream* out) {
    *out << '"' << entry.input
         << (entry.pageExtension == PageExtensionRule::Keep ? "\" keeping .html" : "\"");
}

class MakeWebFileNameTest : public ::testing::TestWithParam<WebFileNameCase> {};

// With PageExtensionRule::Keep, the dot stays only before a final "htm" or "html" in any letter
// case, so "page.html.bak" loses both dots. The ends must be trimmed before that check, or the
// blank after "my page.htm " would hide the extension.
TEST_P(MakeWebFileNameTest, KeepsOnlyLettersDigitsAndThePageDot) {
    EXPECT_EQ(MakeWebFileName(GetParam().input, GetParam().pageExtension), GetParam().expected);
}

// Neighboring replacements aren't merged: the blank and the bracket in "My (Best)" give two
// underscores. A name that is only the extension, such as ".HtMl", keeps its dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeWebFileNameTest,
    ::testing::Values(WebFileNameCase{"My.Show.HTML", PageExtensionRule::Keep, "My_Show.HTML"},
                      WebFileNameCase{"a.b", PageExtensionRule::Keep, "a_b"},
                      WebFileNameCase{"index.html", PageExtensionRule::Replace, "index_html"},
                      WebFileNameCase{"  my page.htm ", PageExtensionRule::Keep, "my_page.htm"},
                      WebFileNameCase{"page.html.bak", PageExtensionRule::Keep, "page_html_bak"},
                      WebFileNameCase{"page.htmlx", PageExtensionRule::Keep, "page_htmlx"},
                      WebFileNameCase{".HtMl", PageExtensionRule::Keep, ".HtMl"},
                      WebFileNameCase{"My (Best) Show!", PageExtensionRule::Replace,
                                      "My__Best__Show_"},
                      WebFileNameCase{"\xC3\xA9t\xC3\xA9", PageExtensionRule::Replace, "_t_"},
                      WebFileNameCase{"", PageExtensionRule::Keep, ""}));

}  // namespace
}  // namespace tarveny
