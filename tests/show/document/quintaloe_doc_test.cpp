/*
 * Checks the values a document holds and the texts it derives from them, then the difference
 * between the primary document and temporary ones. The value tests mostly work on a fresh local
 * document, so they also pin its defaults: a setter given the default must not mark the show as
 * modified. Derived texts, such as colours, transitions and Flash variables, are compared as whole
 * strings. The role tests depend on process-wide state, namely the one primary document and the
 * application profile, so the order of creation, destruction and reading matters there.
 */
#include "show/document/quintaloe_doc.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/profile.h"
#include "show/template/decoration_item.h"
#include "tests/show/document/document_fixtures.h"

namespace tarveny {
namespace {

using namespace test;

using QuintaloeDocValuesTest = DocumentTest;

// Values outside a range are pulled to its nearest end: 0 seconds is stored as 1, 5000 as 999, and
// a width of 10000 as 4000. The movie size changes without marking the show.
TEST_F(QuintaloeDocValuesTest, NumberSettersHoldTheirRangesAndMarkOnlyOnChange) {
    struct Case {
        const char* name;
        void (QuintaloeDoc::*set)(int32_t);
        int32_t (QuintaloeDoc::*get)() const;
        int32_t value;
        int32_t stored;
        bool marks;
    };
    const Case cases[] = {
        {"seconds 0", &QuintaloeDoc::SetSecondsPerPhoto, &QuintaloeDoc::GetSecondsPerPhoto, 0, 1, true},
        {"seconds 5000", &QuintaloeDoc::SetSecondsPerPhoto, &QuintaloeDoc::GetSecondsPerPhoto, 5000, 999, true},
        {"seconds unchanged", &QuintaloeDoc::SetSecondsPerPhoto, &QuintaloeDoc::GetSecondsPerPhoto, 5, 5, false},
        {"width 1", &QuintaloeDoc::SetMovieWidth, &QuintaloeDoc::GetMovieWidth, 1, 2, false},
        {"width 10000", &QuintaloeDoc::SetMovieWidth, &QuintaloeDoc::GetMovieWidth, 10000, 4000, false},
        {"height 0", &QuintaloeDoc::SetMovieHeight, &QuintaloeDoc::GetMovieHeight, 0, 2, false},
        {"music source", &QuintaloeDoc::SetMusicSource, &QuintaloeDoc::GetMusicSource, 1, 1, true},
        {"music source unchanged", &QuintaloeDoc::SetMusicSource, &QuintaloeDoc::GetMusicSource, 0, 0, false},
        {"background kind", &QuintaloeDoc::SetBackgroundKind, &QuintaloeDoc::GetBackgroundKind, 2, 2, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new document for each row keeps the modification count at exactly 0 or 1, and lets the
        // "unchanged" rows rely on the defaults 5 and 0.
        QuintaloeDoc document;
        (document.*test.set)(test.value);
        EXPECT_EQ((document.*test.get)(), test.stored);
        EXPECT_EQ(document.IsModified(), test.marks);
        EXPECT_EQ(document.GetModificationCount(), test.marks ? 1 : 0);
    }
}

TEST_F(QuintaloeDocValuesTest, TextAndColourSettersMarkOnlyOnChange) {
    QuintaloeDoc document;
    // These five calls repeat the defaults, so none of them may count as a change.
    document.SetTitle("Tarveny");
    document.SetStarring("");
    document.SetCaptionColour(0);
    document.SetBackgroundColour(0xFFFFFF);
    document.SetPhotoTransition(3, 6);
    EXPECT_FALSE(document.IsModified());
    // Differs from the default title in case alone and still counts, so titles are compared
    // case-sensitively. With the colour and the transition that makes three changes.
    document.SetTitle("tarveny");
    document.SetCaptionColour(0x0000FF);
    document.SetPhotoTransition(3, 7);
    EXPECT_EQ(document.GetModificationCount(), 3);
    EXPECT_TRUE(document.NeedsExport());
    // The sender's name and the movie width are stored without counting as a change to the show.
    document.SetYourName("Ann");
    document.SetMovieWidth(800);
    EXPECT_EQ(document.GetModificationCount(), 3);
}

// At 11025 and 44100 stereo lies one above mono: 0 and 1, then 4 and 5. A rate of 32000 in mono
// gives 0, the same as 11025 in mono.
TEST_F(QuintaloeDocValuesTest, MusicQualityFollowsRateAndChannels) {
    struct Case {
        int32_t rate;
        int32_t channels;
        int32_t quality;
    };
    for (const Case& test : {Case{22050, 2, 3}, Case{32000, 1, 0}, Case{11025, 1, 0},
                             Case{11025, 2, 1}, Case{44100, 1, 4}, Case{44100, 2, 5}}) {
        QuintaloeDoc document;
        // The last argument is three times the rate, so the duration is 3 at each rate: 66150 /
        // 22050 = 3.
        document.SetOwnMusic({1, 2, 3}, test.rate, test.channels, 2, test.rate * 3);
        document.SetMusicSource(1);
        EXPECT_EQ(document.GetMusicQuality(), test.quality) << test.rate << " " << test.channels;
        EXPECT_EQ(document.GetMusicDuration(), 3);
        EXPECT_EQ(document.GetMusicSecondsOr60(), 3);
    }
    // No music has been set here, so the 60 seconds of the fallback are returned.
    QuintaloeDoc templateMusic;
    EXPECT_EQ(templateMusic.GetMusicSecondsOr60(), 60);
}

TEST_F(QuintaloeDocValuesTest, TitlesAreTrimmedCutAndMadeFileNames) {
    struct Case {
        std::string title;
        std::string trimmed;
        std::string fileName;
    };
    // A title of blanks falls back to the default name, and a long one is cut to 60 characters. In
    // the file name each accented letter becomes one underscore, although UTF-8 stores it in two
    // bytes: é, / and Ü give three.
    const Case cases[] = {
        {"\r\n  My Show \n", "My Show", "My_Show"},
        {"   ", "Tarveny", "Tarveny"},
        {std::string(70, 'a'), std::string(60, 'a'), std::string(60, 'a')},
        {"Café/Ünïcode", "Café/Ünïcode", "Caf___n_code"},
    };
    for (const Case& test : cases) {
        QuintaloeDoc document;
        document.SetTitle(test.title);
        EXPECT_EQ(document.GetTrimmedTitle(), test.trimmed);
        EXPECT_EQ(document.GetTitleFileName(), test.fileName);
    }
}

TEST_F(QuintaloeDocValuesTest, FlashTextsFollowTheColoursAndTransitions) {
    QuintaloeDoc document;
    document.SetButtonColour(0);
    EXPECT_EQ(document.GetColorsText(), "ffffff,000000,000000,000000,000000,000000");
    std::string sixes = "6";
    // Starts at 1 because the string already holds one code; the result is 50 codes with 49
    // commas.
    for (int i = 1; i < 50; ++i) {
        sixes += ",6";
    }
    EXPECT_EQ(document.GetTransitionText(), sixes);

    // With kind 1 the first field shows the component colour instead of the plain background
    // colour, which keeps its own value and text.
    document.SetBackgroundKind(1);
    document.SetBackgroundComponentColour(0x00FF00);
    document.SetCaptionColour(0x0000FF);
    // Red sits in the lowest byte of the number but comes first in the text, so 0x010203 is
    // written as 030201.
    document.SetIntroTextColour(0x010203);
    document.SetCreditsTextColour(0xFF0000);
    EXPECT_EQ(document.GetColorsText(), "00ff00,ff0000,000000,000000,030201,0000ff");
    EXPECT_EQ(document.GetCaptionColourText(), "ff0000");
    EXPECT_EQ(document.GetBackgroundColourText(), "ffffff");
}

TEST_F(QuintaloeDocValuesTest, RandomTransitionsStayInRangeAndRepeatWithOneSeed) {
    const auto draw = [](uint32_t seed) {
        QuintaloeDoc document;
        document.SetRandomTransitions(1);
        // Seeding comes after random transitions are switched on and still decides the result, so
        // the codes are drawn when the text is requested.
        document.GetRandom().Seed(seed);
        return document.GetTransitionText();
    };
    const std::string first = draw(7);
    EXPECT_EQ(first, draw(7));
    EXPECT_NE(first, draw(8));
    std::size_t at = 0;
    int count = 0;
    while (at <= first.size()) {
        // After the last code find returns npos; the minimum turns that into the text's length, so
        // at ends one past it and the loop stops.
        const std::size_t comma = std::min(first.find(',', at), first.size());
        const int code = std::stoi(first.substr(at, comma - at));
        EXPECT_GE(code, 0);
        EXPECT_LT(code, 210);
        ++count;
        at = comma + 1;
    }
    EXPECT_EQ(count, 50);
}

TEST_F(QuintaloeDocValuesTest, FlashVariablesComeFromTheShow) {
    QuintaloeDoc document;
    document.SetTitle("Summer");
    document.SetDirectedBy("Ann");
    document.SetSecondsPerPhoto(7);
    struct Case {
        const char* name;
        bool preview;
        std::optional<std::string> text;
    };
    // A preview reports 10 for auto_jump whatever the seconds are. Names that are not variables
    // give nullopt rather than an empty text.
    const Case cases[] = {
        {"TITLE", false, "Summer"},     {"directby", false, "Ann"},
        {"auto_jump", false, "7"},      {"auto_jump", true, "10"},
        {"num_active_photos", false, "0"}, {"movie", false, "1"},
        {"stitle", false, "None"},      {"musicby", false, "Tarveny Team"},
        {"caption1", false, std::nullopt}, {"C_010x", false, std::nullopt},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(document.GetFlashVariableText(test.name, test.preview), test.text) << test.name;
    }
    // 0x100 is nonzero, yet its low byte is zero, and auto_jump reports 0 as it would with
    // advancing switched off.
    document.SetAutoAdvance(0x100);
    EXPECT_EQ(document.GetFlashVariableText("auto_jump", false), "0");
}

TEST_F(QuintaloeDocValuesTest, PlaySecondsAndMusicTitleText) {
    QuintaloeDoc document;
    // Without automatic advance the play time is 5 seconds, and the 3 that was set has no effect
    // until advance is on.
    document.SetAutoAdvance(0);
    document.SetSecondsPerPhoto(3);
    EXPECT_EQ(document.GetPlaySeconds(), 5);
    document.SetAutoAdvance(1);
    EXPECT_EQ(document.GetPlaySeconds(), 3);
    EXPECT_EQ(document.GetMusicTitleText(), "None");
}

TEST_F(QuintaloeDocValuesTest, ComponentSettersLoadTheirDecorationAndTakeColours) {
    QuintaloeDoc document;
    TemplateMovieSpec spec;
    // The credit decoration is left out on purpose, so that SetCreditComponent has nothing to load
    // into. The photo frame has its decoration and fails because of the file.
    spec.decorations = {"button", "pframe", "bground", "intro"};
    document.GetTemplate() = std::move(*MakeTemplate(spec));
    const std::string coloured =
        WriteComponentFile((environment_.Root() / "coloured.kvc").string(), true, 0x123456);
    EXPECT_TRUE(document.SetButtonComponent(coloured, 0));
    EXPECT_EQ(document.GetButtonColour(), 0x123456u);
    EXPECT_EQ(document.GetButtonComponent(), coloured);
    EXPECT_TRUE(document.SetBackgroundComponent(coloured, 0));
    // Under background kind 0 the component loads, but its colour is not taken over.
    EXPECT_EQ(document.GetBackgroundComponentColour(), 0xFFFFFFu) << "background kind 0";
    EXPECT_TRUE(document.SetIntroComponent(coloured, 0));
    EXPECT_FALSE(document.SetCreditComponent(coloured, 0)) << "no kvcredit decoration";
    EXPECT_FALSE(document.SetPhotoFrameComponent("/missing.kvc", 0));
    EXPECT_EQ(document.GetPhotoFrameColour(), 0u);
}

using QuintaloeDocRoleTest = DocumentTest;

TEST_F(QuintaloeDocRoleTest, OnlyOnePrimaryDocumentAtATime) {
    EXPECT_EQ(TheDocument(), nullptr);
    auto primary = QuintaloeDoc::CreatePrimary(false);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(TheDocument(), primary.get());
    EXPECT_EQ(QuintaloeDoc::CreatePrimary(false), nullptr);
    primary.reset();
    EXPECT_EQ(TheDocument(), nullptr);
    // The pointer returned here is a temporary, so this primary is gone at the end of the
    // statement and the role is free for later tests.
    EXPECT_NE(QuintaloeDoc::CreatePrimary(false), nullptr);
}

TEST_F(QuintaloeDocRoleTest, CardDetailIsReadAndWrittenByThePrimaryOnly) {
    // The profile is filled before CreatePrimary because the card detail is read when the primary
    // is created.
    AppProfile().SetString("Card Detail", "YourName", "Ann");
    AppProfile().SetString("Card Detail", "HServer", "old");
    auto primary = QuintaloeDoc::CreatePrimary(false);
    EXPECT_EQ(primary->GetYourName(), "Ann");
    // Runs while the primary exists: a document constructed directly is temporary and does not
    // pick up the stored name.
    std::thread other([] {
        QuintaloeDoc temporary;
        EXPECT_EQ(temporary.GetYourName(), "");
        EXPECT_EQ(temporary.GetRole(), DocumentRole::Temporary);
    });
    primary->SetHServer("newer");
    // Joining is required before the thread object is destroyed, since std::thread ends the
    // program if it is still joinable.
    other.join();
    // The server is already stored while the primary is alive; the message is checked after the
    // primary's destruction.
    EXPECT_EQ(AppProfile().GetString("Card Detail", "HServer"), "newer");
    primary->SetMessage("Hello");
    primary.reset();
    EXPECT_EQ(AppProfile().GetString("Card Detail", "Message"), "Hello");
    EXPECT_EQ(AppProfile().GetString("Card Detail", "HServer"), "newer");
}

TEST(QuintaloeDocBusyFlagTest, OnAndOff) {
    BusyFlagOn();
    EXPECT_TRUE(IsBusyFlagOn());
    // The flag is shared by the whole process, so it is switched off again before the test ends.
    BusyFlagOff();
    EXPECT_FALSE(IsBusyFlagOn());
}

}  // namespace
}  // namespace tarveny
