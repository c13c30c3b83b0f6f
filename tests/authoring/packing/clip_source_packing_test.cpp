/*
 * Runs PackClipSourceTree over small source trees and checks the bundles, prompts and problems it
 * leaves. The output folder lies beside the source and drops "_Source" from its name, so
 * Clipart_Source-Download is packed into Clipart-Download. Tests build the source with
 * WriteTestClip, call Pack() and read results with Bundle(). Between them they cover how folder
 * levels become groups and bundles, which faults cost one bundle and which refuse the run, and how
 * a rerun or a cancel leaves the output.
 */
#include "authoring/packing/clip_source_packing.h"

#include <gtest/gtest.h>

#include "authoring/packing/batch_report.h"
#include "core/clip_bundle/clip_bundle.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Fills in the two files only; settings fields stay at their ClipEntry defaults, and a test adds
// what its settings text should change.
ClipEntry EntryOf(const test::TestClip& clip) {
    ClipEntry entry;
    entry.thumbnail = clip.thumbnail;
    entry.movie = clip.movie;
    return entry;
}

class ClipSourcePackingTest : public test::TempFolderTest {
protected:
    fs::path Source(const std::string& name) const { return temp_.Path() / name; }

    // Passes an empty title and no progress callback, so the run cannot be cancelled and the
    // bundles get an empty header title.
    BatchOutcome Pack(const std::string& sourceName) {
        return PackClipSourceTree(Source(sourceName).string(), "", {}, report_);
    }

    // A bundle that fails to load is reported with its path and then replaced by an empty one, so
    // the test goes on to its other checks; reading entries with at(0) then throws instead of
    // touching memory out of range.
    ClipBundle Bundle(const std::string& relative) const {
        std::string error;
        const std::optional<ClipBundle> bundle = ClipBundle::Load((temp_.Path() / relative).string(), &error);
        EXPECT_TRUE(bundle) << relative << ": " << error;
        return bundle.value_or(ClipBundle{});
    }

    test::ScopedPrompts prompts_;
    BatchReport report_;
};

// The levels below the source each have a part: Backgrounds sets the component kind, Pattern the
// group, and Circle names the one bundle that holds both movies.
TEST_F(ClipSourcePackingTest, ABackgroundClipFolderEqualsAHandBuiltBundle) {
    const fs::path circle = Source("Accessories_Source-Bundled") / "Backgrounds" / "Pattern" / "Circle";
    const test::TestClip first = test::WriteTestClip(circle, "A", true, "f48fb1");
    const test::TestClip second = test::WriteTestClip(circle, "B", true);

    ASSERT_EQ(Pack("Accessories_Source-Bundled"), BatchOutcome::Done);

    ClipBundle expected;
    // Version 7, no title, group Pattern. The whole bundle is compared, so a field that the packer
    // fills differently fails here too.
    expected.header = {7, "", "Pattern", ClipKind::ClipArt, ComponentKind::Background};
    expected.entries = {EntryOf(first), EntryOf(second)};
    // Only clip A has a settings text, so f48fb1 must colour the first entry and leave the second
    // alone.
    expected.entries[0].hasColor1 = true;
    expected.entries[0].color1 = 0xF48FB1;
    EXPECT_EQ(Bundle("Accessories-Bundled/Backgrounds/Pattern/Circle.qvc"), expected);
    EXPECT_TRUE(report_.IsEmpty()) << report_.DoneText();
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Done"});
    EXPECT_EQ(prompts_.Requests().at(0).caption, "Done");
}

// A movie directly inside Intros has no category folder and so gets an empty group, while one
// inside Classic gets the group Classic.
TEST_F(ClipSourcePackingTest, IntroCategoriesGiveTheirGroupAndLooseMoviesNone) {
    const fs::path intros = Source("Accessories_Source-Download") / "Intros";
    test::WriteTestClip(intros, "Fade", true);
    test::WriteTestClip(intros / "Classic", "Curtain", true);
    // One level deeper than a category, so no bundle may be made from this folder.
    test::WriteTestClip(intros / "Classic" / "Ignored", "Deep", true);

    ASSERT_EQ(Pack("Accessories_Source-Download"), BatchOutcome::Done);

    const ClipBundle fade = Bundle("Accessories-Download/Intros/Fade.qvc");
    EXPECT_EQ(fade.header.group, "");
    EXPECT_EQ(fade.header.componentKind, ComponentKind::Intro);
    EXPECT_EQ(Bundle("Accessories-Download/Intros/Classic/Curtain.qvc").header.group, "Classic");
    EXPECT_FALSE(fs::exists(temp_.Path() / "Accessories-Download/Intros/Classic/Ignored.qvc"));
}

// Sound clips are the case where a missing picture is no problem: nothing is reported and the
// thumbnail stays empty. Moo lies loose and gets its own bundle, while the folder Farm becomes one
// bundle.
TEST_F(ClipSourcePackingTest, SoundClipsWithoutPicturesPackSilently) {
    const fs::path sounds = Source("Clipart_Source-Download") / "Animal Sound";
    test::WriteTestClip(sounds, "Moo", false);
    test::WriteTestClip(sounds / "Farm", "Baa", false);

    ASSERT_EQ(Pack("Clipart_Source-Download"), BatchOutcome::Done);

    const ClipBundle moo = Bundle("Clipart-Download/Animal Sound/Moo.qvc");
    EXPECT_EQ(moo.header.clipKind, ClipKind::SoundClip);
    EXPECT_EQ(moo.header.group, "Animal Sound");
    ASSERT_EQ(moo.entries.size(), 1u);
    EXPECT_TRUE(moo.entries[0].thumbnail.empty());
    EXPECT_FALSE(moo.entries[0].canFlip);
    EXPECT_EQ(Bundle("Clipart-Download/Animal Sound/Farm.qvc").entries.size(), 1u);
    // The source has no such folder; packing creates it in the output by itself.
    EXPECT_TRUE(fs::is_directory(temp_.Path() / "Clipart-Download/Record Your Voice"));
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Done"});
}

// Cloud loses its bundle but Sun is still packed, and the outcome stays Done because the run
// reached its end.
TEST_F(ClipSourcePackingTest, AMissingThumbnailSkipsOnlyItsBundle) {
    const fs::path weather = Source("Clipart_Source-Download") / "Weather";
    test::WriteTestClip(weather, "Cloud", false);
    test::WriteTestClip(weather, "Sun", true);

    ASSERT_EQ(Pack("Clipart_Source-Download"), BatchOutcome::Done);

    EXPECT_FALSE(fs::exists(temp_.Path() / "Clipart-Download/Weather/Cloud.qvc"));
    EXPECT_EQ(Bundle("Clipart-Download/Weather/Sun.qvc").entries.size(), 1u);
    // The error is shown when it happens and the closing message comes last; its kind is Warning,
    // since the report holds a problem.
    const std::vector<PromptRequest> shown = prompts_.Requests();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Missing thumbnail for " + (weather / "Cloud.jpg").string());
    EXPECT_EQ(shown[0].caption, "Error");
    EXPECT_EQ(shown[1].caption, "Done");
    EXPECT_EQ(shown[1].kind, PromptKind::Warning);
}

// The picture blank.jpg is looked for beside the source folder, not inside it. With it in place
// the clip from the missing-thumbnail case packs without a problem.
TEST_F(ClipSourcePackingTest, TheBlankPictureStandsInForAMissingThumbnail) {
    const std::vector<uint8_t> blank = test::MakeTestJpeg(80, 65, 40);
    test::WriteTestFile(temp_.Path() / "blank.jpg", blank);
    test::WriteTestClip(Source("Clipart_Source-Download") / "Party", "Hat", false);

    ASSERT_EQ(Pack("Clipart_Source-Download"), BatchOutcome::Done);

    EXPECT_EQ(Bundle("Clipart-Download/Party/Hat.qvc").entries.at(0).thumbnail, blank);
    EXPECT_TRUE(report_.IsEmpty());
}

TEST_F(ClipSourcePackingTest, AMovieThatCannotBeReadFailsItsBundle) {
    const fs::path party = Source("Clipart_Source-Download") / "Party";
    test::WriteTestClip(party, "Hat", true);
    fs::remove(party / "Hat.swf");
    // The name exists but is no regular file. A plain blocking open for reading would wait for a
    // writer that never comes, so the packer has to report the movie without getting stuck on it.
    test::MakeFifo(party / "Hat.swf");

    ASSERT_EQ(Pack("Clipart_Source-Download"), BatchOutcome::Done);

    EXPECT_FALSE(fs::exists(temp_.Path() / "Clipart-Download/Party/Hat.qvc"));
    EXPECT_EQ(prompts_.Texts().at(0), "Cannot read " + (party / "Hat.swf").string());
}

// Templates is not a kind of source this packer handles. The existing Templates-X folder must keep
// its file, although a normal run clears its output folder first; the run still ends as Done, with
// a problem in the report.
TEST_F(ClipSourcePackingTest, AnotherKindWordTouchesNothing) {
    test::WriteTestFile(temp_.Path() / "Templates-X" / "Keep.afc", std::string("kept"));
    test::WriteTestClip(Source("Templates_Source-X") / "Birthday", "Balloons", true);

    ASSERT_EQ(Pack("Templates_Source-X"), BatchOutcome::Done);

    EXPECT_EQ(test::ReadTestFile(temp_.Path() / "Templates-X" / "Keep.afc").size(), 4u);
    EXPECT_FALSE(report_.IsEmpty());
    EXPECT_EQ(prompts_.Requests().back().caption, "Done");
}

TEST_F(ClipSourcePackingTest, TwoRunsWriteTheSameTree) {
    const fs::path source = Source("Clipart_Source-Download");
    test::WriteTestClip(source / "Speech Bubble", "Round", true, "input \"Your name\" \"Hi\"");
    test::WriteTestClip(source / "Facial Fun" / "Glasses", "Round", true);
    test::WriteTestClip(source / "Facial Fun" / "Glasses", "Square", true, "flip");

    ASSERT_EQ(Pack("Clipart_Source-Download"), BatchOutcome::Done);
    const test::FileTree first = test::ReadFileTree(temp_.Path() / "Clipart-Download");
    // Planted between the runs: the trees match only if the second run removes what it did not
    // write itself.
    test::WriteTestFile(temp_.Path() / "Clipart-Download" / "Stale.qvc", std::string("old"));
    ASSERT_EQ(Pack("Clipart_Source-Download"), BatchOutcome::Done);

    EXPECT_EQ(test::ReadFileTree(temp_.Path() / "Clipart-Download"), first);
    // Round makes one bundle and the two Glasses movies share the other.
    EXPECT_EQ(first.size(), 2u);
}

// A missing source refuses the whole run, whereas an accessory folder with no matching component
// kind is just a problem inside a run that ends as Done.
TEST_F(ClipSourcePackingTest, RefusesAMissingFolderAndReportsUnknownAccessories) {
    EXPECT_EQ(Pack("Clipart_Source-Nowhere"), BatchOutcome::Refused);
    test::WriteTestClip(Source("Accessories_Source-D") / "Transitions", "Wipe", true);

    // A fresh report keeps anything noted by the refused run out of the count below.
    BatchReport report;
    ASSERT_EQ(PackClipSourceTree(Source("Accessories_Source-D").string(), "", {}, report), BatchOutcome::Done);

    ASSERT_EQ(report.Problems().size(), 1u);
    EXPECT_NE(report.Problems()[0].find("No component kind"), std::string::npos);
}

// Cancelling keeps the bundles already written: Cloud comes before Sun and stays on disk.
TEST_F(ClipSourcePackingTest, CancelStopsBetweenBundles) {
    const fs::path weather = Source("Clipart_Source-Download") / "Weather";
    test::WriteTestClip(weather, "Cloud", true);
    test::WriteTestClip(weather, "Sun", true);
    int steps = 0;

    // The callback returns true on its first call (1 < 2) and false on its second (2 < 2), which
    // asks the packer to stop before Sun.
    const BatchOutcome outcome = PackClipSourceTree(
        Source("Clipart_Source-Download").string(), "Title", [&](double, const std::string&) { return ++steps < 2; },
        report_);

    EXPECT_EQ(outcome, BatchOutcome::Cancelled);
    EXPECT_EQ(Bundle("Clipart-Download/Weather/Cloud.qvc").header.title, "Title");
    EXPECT_FALSE(fs::exists(temp_.Path() / "Clipart-Download/Weather/Sun.qvc"));
}

}  // namespace
}  // namespace tarveny
