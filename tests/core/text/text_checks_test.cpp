#include "core/text/text_checks.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(IsPlainIdentifierTest, AcceptsLettersDigitsAndUnderscore) {
    EXPECT_TRUE(IsPlainIdentifier(""));
    EXPECT_TRUE(IsPlainIdentifier("Show_2024_abc_XYZ"));
    for (const char* text : {"a b", "a-b", "a.b", "caf\xC3\xA9", "a@b", "a\n"}) {
        EXPECT_FALSE(IsPlainIdentifier(text)) << text;
    }
}

struct AddressCase {
    std::string text;
    AddressListRule rule;
    bool valid;
};

void PrintTo(const AddressCase& entry, std::ostream* out) {
    *out << '"' << entry.text << (entry.rule == AddressListRule::AllowList ? "\" as a list" : "\"");
}

class IsValidAddressListTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(IsValidAddressListTest, ChecksEveryAddress) {
    EXPECT_EQ(IsValidAddressList(GetParam().text, GetParam().rule), GetParam().valid);
}

constexpr auto kSingle = AddressListRule::SingleAddress;
constexpr auto kList = AddressListRule::AllowList;

INSTANTIATE_TEST_SUITE_P(
    Cases, IsValidAddressListTest,
    ::testing::Values(AddressCase{"a@b", kSingle, true}, AddressCase{"@b", kSingle, false},
                      AddressCase{"@", kSingle, false}, AddressCase{"", kSingle, false},
                      AddressCase{"ab", kSingle, false}, AddressCase{"@a@b", kSingle, true},
                      AddressCase{"a@b;c@d", kSingle, false}, AddressCase{"a@b;c@d", kList, true},
                      AddressCase{"a@b;c@d;", kList, true}, AddressCase{"a@b;;c@d", kList, true},
                      AddressCase{"a@b;@d", kList, false}, AddressCase{"a@b;cd", kList, false},
                      AddressCase{";", kList, false}, AddressCase{"a@b;", kSingle, false}));

}  // namespace
}  // namespace tarveny
