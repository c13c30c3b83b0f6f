#include "core/swf/swf_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tarveny {
namespace {

struct SwfTextCase {
    uint8_t version;
    std::string stored;
    std::string expected;  // UTF-8
};

void PrintTo(const SwfTextCase& entry, std::ostream* out) {
    *out << "version " << int{entry.version} << ": " << ::testing::PrintToString(entry.stored);
}

class SwfTextTest : public ::testing::TestWithParam<SwfTextCase> {};

TEST_P(SwfTextTest, DecodesByTheMovieVersion) {
    EXPECT_EQ(SwfTextToUtf8(GetParam().stored, GetParam().version), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwfTextTest,
    ::testing::Values(
        SwfTextCase{5, "plain", "plain"},
        // The code page's own characters between 0x80 and 0x9F.
        SwfTextCase{5, "\x80 \x93quoted\x94 \x96 \x85", "\xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6"},
        SwfTextCase{4, "\x8A\x9A\x8E\x9E\x9F\x99", "\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC5\xB8\xE2\x84\xA2"},
        // The five bytes the code page leaves unassigned stay C1 controls.
        SwfTextCase{5, "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        // Above 0x9F the code page is Latin-1.
        SwfTextCase{5, "caf\xE9 \xA0\xFF", "caf\xC3\xA9 \xC2\xA0\xC3\xBF"},
        // From version 6 on the bytes are UTF-8 already.
        SwfTextCase{6, "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        SwfTextCase{6, "", ""}));

}  // namespace
}  // namespace tarveny
