/*
 * Saves text styles to a profile and loads them back, checking the stored text, the treatment of
 * missing keys and odd flag values, and what copying and destruction leave alone. Most tests go
 * through the shared AppProfile(), each under its own section name, and the last one passes its
 * own MemoryProfile. A style with changed values and a field-by-field comparison serve most of the
 * round trips.
 */
#include "core/picture/font_info.h"

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

// The fractions 62.5, 12.25 and 0.5 are exact in binary and fit in six decimals, so they survive
// the trip through text and can be compared for equality. The section is left at its default for
// the caller to set.
FontInfo ChangedStyle() {
    FontInfo style;
    style.fontName = "Comic Sans MS";
    style.fontSize = 31;
    style.fontColor = 0x00336699;
    style.fontAlpha = 62.5f;
    style.italic = true;
    style.bold = true;
    style.underline = true;
    style.antialias = false;
    style.strikeOut = true;
    style.horizontalAlignment = 2;
    style.verticalAlignment = 1;
    style.direction = 0;
    style.fill = false;
    style.fillColor = 0x00ABCDEF;
    style.useEdges = true;
    style.frameAlpha = 12.25f;
    style.frameColor = 0x00102030;
    style.borderColor = 0x00FFFFFF;
    style.hasBorder = true;
    style.hasFrame = true;
    style.fillAlpha = 0.5f;
    return style;
}

// The section is not compared, because callers compare styles that live under different sections.
// A field added to FontInfo needs a line here and a value in ChangedStyle, or the round trips will
// not notice its loss.
void ExpectSameStyle(const FontInfo& actual, const FontInfo& expected) {
    EXPECT_EQ(actual.fontName, expected.fontName);
    EXPECT_EQ(actual.fontSize, expected.fontSize);
    EXPECT_EQ(actual.fontColor, expected.fontColor);
    EXPECT_EQ(actual.fontAlpha, expected.fontAlpha);
    EXPECT_EQ(actual.italic, expected.italic);
    EXPECT_EQ(actual.bold, expected.bold);
    EXPECT_EQ(actual.underline, expected.underline);
    EXPECT_EQ(actual.antialias, expected.antialias);
    EXPECT_EQ(actual.strikeOut, expected.strikeOut);
    EXPECT_EQ(actual.horizontalAlignment, expected.horizontalAlignment);
    EXPECT_EQ(actual.verticalAlignment, expected.verticalAlignment);
    EXPECT_EQ(actual.direction, expected.direction);
    EXPECT_EQ(actual.fill, expected.fill);
    EXPECT_EQ(actual.fillColor, expected.fillColor);
    EXPECT_EQ(actual.useEdges, expected.useEdges);
    EXPECT_EQ(actual.frameAlpha, expected.frameAlpha);
    EXPECT_EQ(actual.frameColor, expected.frameColor);
    EXPECT_EQ(actual.borderColor, expected.borderColor);
    EXPECT_EQ(actual.hasBorder, expected.hasBorder);
    EXPECT_EQ(actual.hasFrame, expected.hasFrame);
    EXPECT_EQ(actual.fillAlpha, expected.fillAlpha);
}

class FontInfoTest : public test::EnvironmentTest {};

TEST_F(FontInfoTest, DefaultsAreTheStyleOfTheTable) {
    const FontInfo style;
    EXPECT_EQ(style.section, "FontInfo");
    EXPECT_EQ(style.fontName, "Arial");
    EXPECT_EQ(style.fontSize, 48);
    EXPECT_EQ(style.fontAlpha, 100.0f);
    EXPECT_TRUE(style.antialias);
    EXPECT_EQ(style.direction, 1);
    EXPECT_TRUE(style.fill);
    EXPECT_EQ(style.frameColor, 0xFFFFFFu);
    EXPECT_EQ(style.fillAlpha, 100.0f);
}

TEST_F(FontInfoTest, RoundTripsUnderACommaDecimalLocale) {
    // The locale stays active for both saving and loading. Formatting that followed it would store
    // "62,500000", and the checks below require a point.
    test::ScopedGlobalLocale locale(test::kCommaDecimalLocale);
    ASSERT_TRUE(locale.IsActive())
        << "the locales-all package provides " << test::kCommaDecimalLocale;
    FontInfo saved = ChangedStyle();
    saved.section = "TitleStyle";
    ASSERT_TRUE(saved.Save());

    EXPECT_EQ(AppProfile().GetString("TitleStyle", "FontAlpha"), "62.500000");
    EXPECT_EQ(AppProfile().GetString("TitleStyle", "FrameAlpha"), "12.250000");
    // The fallback -1 is none of the expected values, so a missing key fails the check. The keys
    // must be spelled exactly as stored, including the double l in "HorizAllignment".
    EXPECT_EQ(AppProfile().GetInt("TitleStyle", "Italic", -1), 1);
    EXPECT_EQ(AppProfile().GetInt("TitleStyle", "HorizAllignment", -1), 2);
    EXPECT_EQ(AppProfile().GetInt("TitleStyle", "FontFillColor", -1), 0x00ABCDEF);

    FontInfo loaded;
    loaded.section = "TitleStyle";
    loaded.Load();
    ExpectSameStyle(loaded, saved);
}

TEST_F(FontInfoTest, MissingKeysKeepTheCurrentValues) {
    AppProfile().SetString("Partial", "FontName", "Verdana");
    AppProfile().SetInt("Partial", "Bold", 1);
    FontInfo style = ChangedStyle();
    style.section = "Partial";
    // Starts as false so that the stored 1 has a visible effect.
    style.bold = false;
    style.Load();
    FontInfo expected = ChangedStyle();
    expected.fontName = "Verdana";
    expected.bold = true;
    ExpectSameStyle(style, expected);
}

TEST_F(FontInfoTest, OnlyAStoredOneIsTrue) {
    AppProfile().SetInt("Flags", "Italic", 2);
    AppProfile().SetInt("Flags", "Bold", 1);
    AppProfile().SetInt("Flags", "Antialias", -1);
    FontInfo style;
    style.section = "Flags";
    // Italic starts true here and antialias is true by default, so both false results below must
    // come from loading the stored 2 and -1.
    style.italic = true;
    style.Load();
    EXPECT_FALSE(style.italic);
    EXPECT_TRUE(style.bold);
    EXPECT_FALSE(style.antialias);
}

TEST_F(FontInfoTest, DestroyingAStyleWritesNothing) {
    {
        // The inner block ends the style's life before the profile is examined.
        FontInfo style = ChangedStyle();
        style.section = "Temporary";
    }
    EXPECT_FALSE(AppProfile().HasSection("Temporary"));
    EXPECT_FALSE(AppProfile().HasSection("FontInfo"));
}

TEST_F(FontInfoTest, CopyFromKeepsTheSection) {
    FontInfo copy;
    // The section says where a style is stored; if it were copied too, a later save would land in
    // the source's section.
    copy.section = "Mine";
    FontInfo source = ChangedStyle();
    source.section = "Theirs";
    copy.CopyFrom(source);
    EXPECT_EQ(copy.section, "Mine");
    ExpectSameStyle(copy, source);
}

TEST(FontInfoProfileTest, SavesIntoAGivenProfile) {
    MemoryProfile profile;
    const FontInfo saved = ChangedStyle();
    ASSERT_TRUE(saved.Save(profile));
    // Both styles keep the default section, so the load looks where the save wrote.
    FontInfo loaded;
    loaded.Load(profile);
    ExpectSameStyle(loaded, saved);
}

}  // namespace
}  // namespace tarveny
