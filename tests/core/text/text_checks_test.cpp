/*
 * Checks two text validators: one that accepts only ASCII letters, digits and underscores, and one
 * that looks for an at sign with text before it in an address or a semicolon-separated list. Each
 * address row carries its rule, because the same text can be valid as a list and invalid as a
 * single address.
 */
#include "core/text/text_checks.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(IsPlainIdentifierTest, AcceptsLettersDigitsAndUnderscore) {
    // Empty text passes, so a caller that needs a name must test for emptiness itself.
    EXPECT_TRUE(IsPlainIdentifier(""));
    EXPECT_TRUE(IsPlainIdentifier("Show_2024_abc_XYZ"));
    for (const char* text : {"a b", "a-b", "a.b", "caf\xC3\xA9", "a@b", "a\n"}) {
        EXPECT_FALSE(IsPlainIdentifier(text)) << text;
    }
}

struct TextAddressCase {
    std::string text;
    AddressListRule rule;
    bool valid;
};

void PrintTo(const TextAddressCase& entry, std::ostream* out) {
    *out << '"' << entry.text << (entry.rule == AddressListRule::AllowList ? "\" as a list" : "\"");
}

class IsValidAddressListTest : public ::testing::TestWithParam<TextAddressCase> {};

TEST_P(IsValidAddressListTest, ChecksEveryAddress) {
    EXPECT_EQ(IsValidAddressList(GetParam().text, GetParam().rule), GetParam().valid);
}

constexpr auto kSingle = AddressListRule::SingleAddress;
constexpr auto kList = AddressListRule::AllowList;

// Empty list entries are skipped, yet ";" fails because no address remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidAddressListTest,
    ::testing::Values(
        TextAddressCase{"a@b", kSingle, true}, TextAddressCase{"@b", kSingle, false},
        TextAddressCase{"@", kSingle, false}, TextAddressCase{"", kSingle, false},
        TextAddressCase{"ab", kSingle, false}, TextAddressCase{"@a@b", kSingle, true},
        TextAddressCase{"a@b;c@d", kSingle, false}, TextAddressCase{"a@b;c@d", kList, true},
        TextAddressCase{"a@b;c@d;", kList, true}, TextAddressCase{"a@b;;c@d", kList, true},
        TextAddressCase{"a@b;@d", kList, false}, TextAddressCase{"a@b;cd", kList, false},
        TextAddressCase{";", kList, false}, TextAddressCase{"a@b;", kSingle, false}));

}  // namespace
}  // namespace tarveny
