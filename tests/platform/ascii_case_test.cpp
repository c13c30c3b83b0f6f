#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_locale.h"

namespace tarveny {
namespace {

TEST(AsciiCaseTest, FoldsAsciiLettersOnly) {
    EXPECT_TRUE(EqualsNoCase("Custom", "cUSTOM"));
    EXPECT_TRUE(EqualsNoCase("", ""));
    EXPECT_FALSE(EqualsNoCase("custom", "customs"));
    EXPECT_FALSE(EqualsNoCase("a_b", "a-b"));
    // "@" and "`" sit next to the letters in ASCII and must not be folded into them.
    EXPECT_FALSE(EqualsNoCase("@", "`"));
    EXPECT_FALSE(EqualsNoCase("[", "{"));
    EXPECT_EQ(ToLowerAscii("Show.QVM [Z@]"), "show.qvm [z@]");
    EXPECT_EQ(ToUpperAscii('a'), 'A');
    EXPECT_EQ(ToUpperAscii('_'), '_');
    EXPECT_EQ(ToUpperAscii('{'), '{');
}

// The bytes of UTF-8 letters stay as they are, also where the locale's tolower would
// change single bytes (Latin-1: 0xC9 is "É").
TEST(AsciiCaseTest, LeavesOtherBytesWhateverTheLocale) {
    const test::ScopedGlobalLocale latin1("de_DE");
    if (!latin1.IsActive()) {
        GTEST_SKIP() << "the Latin-1 locale de_DE is not installed";
    }
    EXPECT_EQ(ToLowerAscii("CAF\xC3\x89 \xC9"), "caf\xC3\x89 \xC9");
    EXPECT_FALSE(EqualsNoCase("\xC9", "\xE9"));
}

}  // namespace
}  // namespace tarveny
