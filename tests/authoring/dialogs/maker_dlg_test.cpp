/*
 * Runs the Maker's commands on one folder and the packing library on a twin folder, then compares
 * what the two runs wrote. A chooser answer is always registered before the command, because the
 * command itself opens the chooser. Apart from the files, the tests check the folder that a
 * command leaves in the profile. Clip packing has no library twin here and is checked by its
 * output file and its last message.
 */
#include "authoring/dialogs/maker_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "authoring/packing/artwork_encoding.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/template_making.h"
#include "authoring/packing/website_builder.h"
#include "platform/profile.h"
#include "show/template/quintaloe_template.h"
#include "tests/authoring/dialogs/chooser_answers.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_jpeg.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Each command of the Maker, with its chooser answered, leaves what the library's run
// of the same folder leaves: the Maker adds the chooser and the profile, nothing else.
class MakerDlgTest : public test::EnvironmentTest {
protected:
    // An answer that a test registered but never used up must not reach a dialog of the next test.
    void TearDown() override { test::CancelModalWaits(); }

    // The same content in two places: one for the Maker, one for the library.
    void WriteBoth(const fs::path& below, const std::vector<uint8_t>& bytes) {
        test::WriteTestFile(MakerSide() / below, bytes);
        test::WriteTestFile(LibrarySide() / below, bytes);
    }
    fs::path MakerSide() const { return environment_.Root() / "maker"; }
    fs::path LibrarySide() const { return environment_.Root() / "library"; }

    // Two empty trees would compare equal, so the check for an empty Maker side comes first: a run
    // in which both sides wrote nothing must fail.
    void ExpectSameTrees(const fs::path& below) {
        const test::FileTree made = test::ReadFileTree(MakerSide() / below);
        EXPECT_FALSE(made.empty()) << below;
        EXPECT_EQ(made, test::ReadFileTree(LibrarySide() / below)) << below;
    }

    // Declared before maker_, which takes it in its constructor; members are built in the order of
    // declaration.
    QuintaloeTemplate made_;
    CMakerDlg maker_{nullptr, made_};
    BatchReport report_;
};

TEST_F(MakerDlgTest, MakeTemplateSavesWhatTheLibraryMakes) {
    for (const char* name : {"Balloons", "Custom"}) {
        const fs::path movie = fs::path("Templates_Source-Test") / "Birthday" / (std::string(name) + ".swf");
        WriteBoth(movie, test::DesignMovie(true, 2));
        WriteBoth(fs::path(movie).replace_extension(".jpg"), test::MakeTestJpeg(125, 105));
    }
    // The whole source tree is chosen, not a single movie, so one command makes both templates.
    test::AnswerChooser(MakerSide() / "Templates_Source-Test");
    maker_.OnMakeTemplates();
    QuintaloeTemplate library;
    MakeTemplatesFromTree(
        (LibrarySide() / "Templates_Source-Test").string(), library,
        [this](QuintaloeTemplate& made, const std::string& movie) { SaveTemplateForDownload(made, movie, report_); },
        {}, report_);
    // Each template file carries an id of its own; the same files hold the same templates.
    const test::FileTree made = test::ReadFileTree(MakerSide() / "Templates-Test");
    // The library's tree is read only after its own run above; both trees sit beside their source
    // folder, with "_Source" gone from the name.
    const test::FileTree expected = test::ReadFileTree(LibrarySide() / "Templates-Test");
    // Two movies give four files, two for each. Both size checks are assertions because the loop
    // below indexes the two trees together.
    ASSERT_EQ(made.size(), 4u);
    ASSERT_EQ(made.size(), expected.size());
    // Compares the paths alone; the bytes differ through the ids.
    for (std::size_t index = 0; index < made.size(); ++index) {
        EXPECT_EQ(made[index].first, expected[index].first);
    }
    for (const char* name : {"Balloons.afc", "Custom.afc"}) {
        // New objects in each round, so that nothing loaded from Balloons can stand in for a value
        // missing from Custom.
        QuintaloeTemplate fromMaker;
        QuintaloeTemplate fromLibrary;
        ASSERT_TRUE(fromMaker.LoadFromFile((MakerSide() / "Templates-Test" / "Birthday" / name).string()));
        ASSERT_TRUE(fromLibrary.LoadFromFile((LibrarySide() / "Templates-Test" / "Birthday" / name).string()));
        EXPECT_EQ(fromMaker.GetName(), fromLibrary.GetName());
        EXPECT_EQ(fromMaker.GetPath(), fromLibrary.GetPath());
        EXPECT_EQ(fromMaker.GetCardType(), fromLibrary.GetCardType());
        EXPECT_EQ(fromMaker.CountPhotoSlots(), fromLibrary.CountPhotoSlots());
    }
    // The profile keeps the folder of the movies, one level below the chosen one:
    // Templates_Source-Test is chosen and Templates_Source-Test/Birthday is stored.
    EXPECT_EQ(AppProfile().GetString("InsertSWF", "Path"),
              (MakerSide() / "Templates_Source-Test" / "Birthday").string());
    EXPECT_EQ(AppProfile().GetString("InsertSWF", "MultiPath"), "") << "never written here";
}

TEST_F(MakerDlgTest, EncodeArtworkEncodesWhatTheLibraryEncodes) {
    WriteBoth(fs::path("Music-Download") / "Pop" / "Song.AP3", std::vector<uint8_t>{'a', 'p', '3'});
    WriteBoth(fs::path("Music-Download") / "Pop" / "Song.mp3", std::vector<uint8_t>{'m', 'p', '3'});
    test::AnswerChooser(MakerSide() / "Music-Download");
    maker_.OnEncodeArtwork();
    EncodeArtwork((LibrarySide() / "Music-Download").string(), {}, report_);
    ExpectSameTrees("Zevudid_EZ_Eraduva");
    // Equal trees would also pass if both runs used a wrong name, so one path is spelled out: the
    // subfolder Pop is kept and the file ends in .ac3.
    EXPECT_TRUE(fs::exists(MakerSide() / "Zevudid_EZ_Eraduva" / "Pop" / "Song.ac3"));
    // Here the chosen folder itself is stored, unlike the template command, which stores the
    // movies' folder.
    EXPECT_EQ(AppProfile().GetString("EncodeArtwork", "Path"), (MakerSide() / "Music-Download").string());
}

TEST_F(MakerDlgTest, MakeWebsiteBuildsWhatTheLibraryBuilds) {
    const std::string page = "<HTML>\n<!-START-->\n</HTML>\n";
    for (const char* name : {"themetemplate.html", "customtemplate.html", "clipmusic.html"}) {
        WriteBoth(fs::path("Website") / name, std::vector<uint8_t>(page.begin(), page.end()));
    }
    WriteBoth(fs::path("Music-DownloadMore") / "Pop" / "Sunny_Day.ap3", std::vector<uint8_t>{'s'});
    // The answer is the folder above, since Website and Music-DownloadMore both lie directly in
    // it.
    test::AnswerChooser(MakerSide());
    maker_.OnMakeWebsite();
    BuildWebsite(LibrarySide().string(), DiskFileTimes(), {}, report_);
    ExpectSameTrees(fs::path("Website") / "Build");
    EXPECT_EQ(AppProfile().GetString("InsertWEB", "Path"), MakerSide().string());
}

TEST_F(MakerDlgTest, MakeClipsRunsTheAutomaticClipPacking) {
    const fs::path source = MakerSide() / "Accessories_Source-Download";
    // Written on the Maker's side alone, as this test compares with no library run.
    test::WriteTestClip(source / "Frames", "Gold", true);
    test::AnswerChooser(source);
    maker_.OnMakeClips();
    EXPECT_TRUE(fs::exists(MakerSide() / "Accessories-Download" / "Frames" / "Gold.qvc"));
    EXPECT_EQ(environment_.Prompts().Texts().back(), "Done");
}

TEST_F(MakerDlgTest, ACancelledChooserChangesNothing) {
    // Member pointers let one loop run the three commands through the same steps.
    for (void (CMakerDlg::*command)() : {&CMakerDlg::OnMakeTemplates, &CMakerDlg::OnMakeWebsite,
                                         &CMakerDlg::OnEncodeArtwork}) {
        // Registered anew in each round, because it cancels one modal and each command opens its
        // own.
        test::CancelNextModal();
        (maker_.*command)();
    }
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
    // This test writes no files, so the folder could exist only if a cancelled command had made
    // it.
    EXPECT_FALSE(fs::exists(MakerSide()));
}

}  // namespace
}  // namespace tarveny
