/*
 * Checks the rules for a new account's fields as plain function calls, with no dialog or network.
 * CheckNewAccount returns a message for the user, or no value when the fields pass. Two helpers
 * are covered as well: one limits the year of birth and the other reorders the account password
 * into the hosting password.
 */
#include "online/account_validation.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

// One set of entered fields with the message expected for it.
struct NewAccountCase {
    const char* user;
    const char* password;
    const char* confirmation;
    const char* email;
    const char* message;  // nullptr: passes
};

// Each refused row breaks one rule and keeps the other fields valid. The lengths sit at the
// limits: names of 2 and 19 characters fail, those of 3 pass, and the password in the last row has
// exactly 18. An underscore counts as alphanumeric here, a hyphen does not. Two addresses joined
// by a semicolon are refused.
const NewAccountCase kNewAccountCases[] = {
    {"ab", "secret1", "secret1", "a@b.c",
     "Username must be minimum 3 characters and maximum 18 characters"},
    {"a b", "secret1", "secret1", "a@b.c", "Username must only contain alphanumeric characters"},
    {"a-b", "secret1", "secret1", "a@b.c", "Username must only contain alphanumeric characters"},
    {"abcdefghijklmnopqrs", "secret1", "secret1", "a@b.c",
     "Username must be minimum 3 characters and maximum 18 characters"},
    {"a_b", "short", "short", "a@b.c",
     "Password must be minimum 6 characters and maximum 18 characters"},
    {"a_b", "secret-1", "secret-1", "a@b.c", "Password must only contain alphanumeric characters"},
    {"a_b", "secret1", "secret2", "a@b.c", "Your password and confirm password do not match!"},
    {"a_b", "secret1", "secret1", "@b.c", "Your email address is not valid!"},
    {"a_b", "secret1", "secret1", "ab.c", "Your email address is not valid!"},
    {"a_b", "secret1", "secret1", "a@b.c;d@e.f", "Your email address is not valid!"},
    {"a_b", "secret1", "secret1", "a!b@c", "Your email address is not valid!"},
    {"a_b", "secret1", "secret1", "a@b.c", nullptr},
    {"Anna_1980", "Abc_123456789012xy", "Abc_123456789012xy", "anna@example.org", nullptr},
};

TEST(AccountValidationTest, NewAccountChecksComeInTheDialogsOrder) {
    for (const NewAccountCase& test : kNewAccountCases) {
        SCOPED_TRACE(std::string(test.user) + " / " + test.email);
        const std::optional<std::string> message =
            CheckNewAccount(test.user, test.password, test.confirmation, test.email);
        if (test.message == nullptr) {
            // The streamed text is evaluated only when the check fails, and then the optional
            // holds a message, so dereferencing it is valid.
            EXPECT_FALSE(message.has_value()) << *message;
        } else {
            EXPECT_EQ(message.value_or("(passed)"), test.message);
        }
    }
}

TEST(AccountValidationTest, YearBornStaysWithinOneAnd2100) {
    // The typed year is 64 bits wide and has to be limited before it is narrowed. Cut to 32 bits
    // first, 1 << 40 would become 0 and end up as 1 instead of 2100.
    const std::pair<int64_t, int32_t> cases[] = {
        {3000, 2100}, {2100, 2100}, {1980, 1980}, {1, 1}, {0, 1}, {-5, 1}, {int64_t{1} << 40, 2100}};
    for (const auto& [typed, kept] : cases) {
        EXPECT_EQ(ClampYearBorn(typed), kept) << typed;
    }
}

TEST(AccountValidationTest, HostingPasswordTakesOddThenEvenCharacters) {
    // Positions count from zero: 1, 3, 5 give "bdf" and then 0, 2, 4 give "ace". With seven
    // characters the even half is one longer: "ert" and then "sce1".
    EXPECT_EQ(DeriveHostingPassword("abcdef"), "bdface");
    EXPECT_EQ(DeriveHostingPassword("secret1"), "ertsce1");
    EXPECT_EQ(DeriveHostingPassword(""), "");
}

}  // namespace
}  // namespace tarveny
