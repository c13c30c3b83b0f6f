/*
 * Pins down how ClipSettings::Read turns the words of a settings text into a ClipEntry, and which
 * entry Defaults gives for a clip kind alone. Cases() pairs each text with the complete entry it
 * must produce, and one parameterized test runs them all. Separate tests cover the defaults and
 * the splitting of overlong words.
 */
#include "authoring/packing/clip_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace tarveny {
namespace {

struct SettingsCase {
    std::string name;
    std::string text;
    ClipKind bundleKind;
    ComponentKind componentKind;
    ClipEntry expected;
};

// Leaves the other fields at their ClipEntry defaults, so a case spells out just what its words
// change.
ClipEntry With(ClipKind entryKind, bool canFlip) {
    ClipEntry entry;
    entry.entryKind = entryKind;
    entry.canFlip = canFlip;
    return entry;
}

std::vector<SettingsCase> Cases() {
    std::vector<SettingsCase> cases;
    // With no component kind, clip art that is read from a settings text comes out as a speech
    // bubble, yet it keeps clip art's ability to flip.
    ClipEntry colours = With(ClipKind::SpeechBubble, true);
    colours.hasColor1 = true;
    colours.color1 = 0xFF0000;
    colours.hasColor2 = true;
    colours.color2 = 0x00FF00;
    // Colour words fill the two slots in order, whether a space or a line end parts them: ff0000
    // goes to color1 and 00ff00 to color2.
    cases.push_back({"FlipAndTwoColours", "flip ff0000\n00ff00\n", ClipKind::ClipArt, ComponentKind::None, colours});
    // A speech bubble cannot flip unless the word flip appears. The word allign, with two l's,
    // switches alignment off.
    cases.push_back({"BubbleWithoutFlip", "allign", ClipKind::SpeechBubble, ComponentKind::None, [] {
                         ClipEntry entry = With(ClipKind::SpeechBubble, false);
                         entry.alignmentAllowed = false;
                         return entry;
                     }()});
    cases.push_back({"Input", "input \"Your name\" \"Happy Birthday\"\nflip", ClipKind::SpeechBubble,
                     ComponentKind::None, [] {
                         ClipEntry entry = With(ClipKind::SpeechBubble, true);
                         entry.hasInput = true;
                         entry.inputLabel = "Your name";
                         entry.inputDefaultText = "Happy Birthday";
                         return entry;
                     }()});
    cases.push_back({"SwitchesOff", "allign text settings", ClipKind::ClipArt, ComponentKind::None, [] {
                         ClipEntry entry = With(ClipKind::SpeechBubble, true);
                         entry.alignmentAllowed = false;
                         entry.textEditable = false;
                         entry.moreSettings = false;
                         return entry;
                     }()});
    // zebra is no hex number but still takes the first colour slot: the flag is set while color1
    // keeps its default.
    cases.push_back({"NonHexWordMarksTheColour", "zebra", ClipKind::ClipArt, ComponentKind::None, [] {
                         ClipEntry entry = With(ClipKind::SpeechBubble, true);
                         entry.hasColor1 = true;
                         return entry;
                     }()});
    // Without a closing quote the label runs to the end of the text, and the default text stays as
    // it was.
    cases.push_back({"MissingClosingQuote", "input \"Your name", ClipKind::SpeechBubble, ComponentKind::None, [] {
                         ClipEntry entry = With(ClipKind::SpeechBubble, false);
                         entry.hasInput = true;
                         entry.inputLabel = "Your name";
                         return entry;
                     }()});
    // A component kind keeps the entry as clip art, where the same text without one would give a
    // speech bubble.
    cases.push_back({"ComponentKeepsItsKind", "42a5f5", ClipKind::ClipArt, ComponentKind::Background, [] {
                         ClipEntry entry = With(ClipKind::ClipArt, true);
                         entry.hasColor1 = true;
                         entry.color1 = 0x42A5F5;
                         return entry;
                     }()});
    cases.push_back({"EmptyFileStillMakesABubble", "", ClipKind::ClipArt, ComponentKind::None,
                     With(ClipKind::SpeechBubble, true)});
    // 1ffffffff needs 33 bits, one more than a 32-bit value can hold, so the slot is marked as
    // used but its colour is not changed.
    cases.push_back({"ValueTooLargeKeepsTheDefault", "1ffffffff", ClipKind::ClipArt, ComponentKind::None, [] {
                         ClipEntry entry = With(ClipKind::SpeechBubble, true);
                         entry.hasColor1 = true;
                         return entry;
                     }()});
    return cases;
}

class ClipSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ClipSettingsTest, ReadsTheWords) {
    const SettingsCase& settings = GetParam();
    EXPECT_EQ(ClipSettings::Read(settings.text, settings.bundleKind, settings.componentKind), settings.expected);
}

// GoogleTest builds the test names from these case names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Words, ClipSettingsTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(ClipSettingsDefaultsTest, OnlyPlainClipArtFlips) {
    EXPECT_EQ(ClipSettings::Defaults(ClipKind::ClipArt), With(ClipKind::ClipArt, true));
    EXPECT_EQ(ClipSettings::Defaults(ClipKind::SpeechBubble), With(ClipKind::SpeechBubble, false));
    EXPECT_EQ(ClipSettings::Defaults(ClipKind::SoundClip), With(ClipKind::SoundClip, false));
}

TEST(ClipSettingsWordsTest, ALongWordIsReadInPiecesOfNinetyNine) {
    // The reader cuts the word after kWordLength characters: the run of f's uses up the first
    // colour slot, and the remaining 0a0b0c is read as a word of its own for the second.
    const std::string word(ClipSettings::kWordLength, 'f');
    const ClipEntry entry = ClipSettings::Read(word + "0a0b0c", ClipKind::ClipArt, ComponentKind::None);
    EXPECT_TRUE(entry.hasColor1);
    EXPECT_TRUE(entry.hasColor2);
    EXPECT_EQ(entry.color2, 0x0A0B0Cu);
}

}  // namespace
}  // namespace tarveny
