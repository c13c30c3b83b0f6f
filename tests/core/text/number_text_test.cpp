/*
 * Checks number, colour and hex-byte conversions against tables of inputs and exact expected
 * results. The thousands and colour tables feed parameterized suites with one test per row, while
 * the float tables are walked by a shared helper. That helper runs once with the locale left alone
 * and once under a global locale with a decimal comma, and both runs must give the same texts and
 * values. Further tests cover floats beyond the range and hex pairs that have to be refused.
 */
#include "core/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "tests/support/scoped_locale.h"

namespace tarveny {
namespace {

struct ThousandsCase {
    std::string input;
    std::string expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the case type. The quotes keep an empty input visible in a failure message.
void PrintTo(const ThousandsCase& entry, std::ostream* out) {
    *out << '"' << entry.input << '"';
}

class FormatWithThousandsTest : public ::testing::TestWithParam<ThousandsCase> {};

TEST_P(FormatWithThousandsTest, GroupsDigitsFromTheRight) {
    std::string text = GetParam().input;
    // The function edits its argument in place, hence the copy of the constant parameter.
    FormatWithThousands(text);
    EXPECT_EQ(text, GetParam().expected);
}

// A minus sign does not count as a digit: "-100000" has six digits and gets one comma, and "-100"
// gets none instead of "-,100".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatWithThousandsTest,
    ::testing::Values(ThousandsCase{"", ""}, ThousandsCase{"7", "7"}, ThousandsCase{"100", "100"},
                      ThousandsCase{"1000", "1,000"}, ThousandsCase{"999999", "999,999"},
                      ThousandsCase{"1000000", "1,000,000"},
                      ThousandsCase{"2147483647", "2,147,483,647"}, ThousandsCase{"-100", "-100"},
                      ThousandsCase{"-1000", "-1,000"}, ThousandsCase{"-100000", "-100,000"}));

struct FloatTextCase {
    float value;
    std::string text;
};

// These rows are checked in both directions, so a value here must survive six decimals. 0.1f does,
// but 1e-7f would print as 0.000000 and read back as zero.
const FloatTextCase kFloatTexts[] = {
    {100.0f, "100.000000"}, {0.0f, "0.000000"}, {0.5f, "0.500000"},
    {-2.25f, "-2.250000"},  {0.1f, "0.100000"}, {16777216.0f, "16777216.000000"},
};

struct TextFloatCase {
    std::string text;
    float value;
};

// These rows are only read. Leading white space is skipped, reading stops at the first character
// that does not fit, and text without a number at its start gives 0. So "1,5" is 1 even where the
// locale's decimal sign is a comma.
const TextFloatCase kTextFloats[] = {
    {"100.000000", 100.0f},
    {"  2.5", 2.5f},
    {"\t-0.75xyz", -0.75f},
    {"+3", 3.0f},
    {"1e3", 1000.0f},
    {"abc", 0.0f},
    {"", 0.0f},
    {"   ", 0.0f},
    {"x 1.5", 0.0f},
    {"1,5", 1.0f},
    {".5", 0.5f},
    {"0.45", 0.45f},
};

// Runs every float text case; each test calls it under a different global locale.
void ExpectFloatTextsIndependentOfLocale() {
    for (const FloatTextCase& entry : kFloatTexts) {
        EXPECT_EQ(FloatToText(entry.value), entry.text);
        EXPECT_EQ(TextToFloat(entry.text), entry.value) << entry.text;
    }
    for (const TextFloatCase& entry : kTextFloats) {
        EXPECT_EQ(TextToFloat(entry.text), entry.value) << '"' << entry.text << '"';
    }
}

TEST(FloatTextTest, ConvertsInTheCLocale) {
    ExpectFloatTextsIndependentOfLocale();
}

TEST(FloatTextTest, IgnoresACommaDecimalLocale) {
    test::ScopedGlobalLocale locale(test::kCommaDecimalLocale);
    ASSERT_TRUE(locale.IsActive())
        << test::kCommaDecimalLocale << " is missing: install locales-all";
    // Proves the locale is in force: the C library now writes a decimal comma.
    char written[16];
    std::snprintf(written, sizeof(written), "%.1f", 1.5);
    ASSERT_STREQ(written, "1,5");
    ExpectFloatTextsIndependentOfLocale();
}

TEST(FloatTextTest, HandlesValuesOutsideTheFloatRange) {
    // 1e400 is too large even for a double, so it must become a signed infinity and not a clamped
    // maximum.
    EXPECT_EQ(TextToFloat("1e400"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(TextToFloat("-1e400"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(FloatToText(std::numeric_limits<float>::max()),
              "340282346638528859811704183484516925440.000000");
    EXPECT_EQ(FloatToText(std::numeric_limits<float>::infinity()), "inf");
    EXPECT_EQ(FloatToText(1e-7f), "0.000000");
    // A NaN is unequal to itself, so EXPECT_EQ could never pass here.
    EXPECT_TRUE(std::isnan(TextToFloat("nan")));
}

struct ColorCase {
    uint32_t color;
    std::string html;
};

void PrintTo(const ColorCase& entry, std::ostream* out) {
    *out << entry.html;
}

class ColorToHtmlTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorToHtmlTest, WritesRedGreenBlue) {
    EXPECT_EQ(ColorToHtml(GetParam().color), GetParam().html);
}

// Red sits in the low byte: 0x0A0B0C has red 0C, green 0B and blue 0A, which gives "#0C0B0A".
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorToHtmlTest,
    ::testing::Values(ColorCase{0x0000FF, "#FF0000"}, ColorCase{0x00FF00, "#00FF00"},
                      ColorCase{0xFF0000, "#0000FF"}, ColorCase{0x000000, "#000000"},
                      ColorCase{0xFFFFFE, "#FEFFFF"}, ColorCase{0x0A0B0C, "#0C0B0A"},
                      // The fourth byte is not part of the colour.
                      ColorCase{0xFF123456, "#563412"}));

TEST(ParseHexByteTest, TakesTwoDigitsOfEitherCase) {
    // The refused characters include the direct neighbours of the accepted ranges: '/' and ':'
    // around the digits, '@' before 'A' and '`' before 'a'. A bound that is off by one would let
    // them through.
    const std::pair<const char*, std::optional<uint8_t>> cases[] = {
        {"00", 0x00},         {"09", 0x09},         {"3f", 0x3F},         {"3F", 0x3F},
        {"Aa", 0xAA},         {"ff", 0xFF},         {"g0", std::nullopt}, {"0g", std::nullopt},
        {"-1", std::nullopt}, {" 1", std::nullopt}, {"/0", std::nullopt}, {":0", std::nullopt},
        {"@0", std::nullopt}, {"`0", std::nullopt},
    };
    for (const auto& [digits, value] : cases) {
        EXPECT_EQ(ParseHexByte(digits[0], digits[1]), value) << digits;
    }
}

}  // namespace
}  // namespace tarveny
