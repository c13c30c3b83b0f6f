/*
 * Runs the music packer in its two starts: the default one, which opens a folder chooser at once,
 * and the idle one, where the test calls the commands itself. Modal answers are registered before
 * the call that opens the dialog, since that call returns only after the dialog has closed.
 * Packing a tree writes to Music-Bundled beside the source folder, while OK writes the bundle
 * beside the browsed song. Both results are judged by loading the bundle back.
 */
#include "authoring/dialogs/music_packer_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/music_bundle/music_bundle.h"
#include "platform/profile.h"
#include "tests/authoring/dialogs/chooser_answers.h"
#include "tests/authoring/packing/packing_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_environment.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// A few bytes stand in for the MP3 file: the packers copy it as it stands.
const std::string kMusicPackerSong = "ID3 a song";

class MusicPackerDlgTest : public test::EnvironmentTest {
protected:
    // Drops modal answers that a failed test left waiting.
    void TearDown() override { test::CancelModalWaits(); }

    fs::path Songs() const { return environment_.Root() / "Music_Source"; }
    fs::path Output() const { return environment_.Root() / "Music-Bundled"; }
};

TEST_F(MusicPackerDlgTest, OpeningStartsTheAutomaticPackingAndCancelKeepsTheLastBuild) {
    // Stands for an earlier build; a cancelled run must leave its bytes as they are.
    test::WriteTestFile(Output() / "Pop" / "Old.ac3", std::string("old"));
    AppProfile().SetString("MP3Music", "Folder", Songs().string());
    // The second answer is registered inside the first, so the first modal must be the chooser and
    // the second the packer itself.
    test::WhenModalOpens([](QWidget& chooser) {
        ASSERT_NE(qobject_cast<QFileDialog*>(&chooser), nullptr) << "the chooser comes first";
        static_cast<QDialog&>(chooser).reject();
        test::WhenModalOpens([](QWidget& packer) { static_cast<QDialog&>(packer).reject(); });
    });
    CMusicPackerDlg packer(nullptr);
    EXPECT_EQ(packer.DoModal(), IDCANCEL);
    EXPECT_EQ(test::ReadTestFile(Output() / "Pop" / "Old.ac3"), std::vector<uint8_t>({'o', 'l', 'd'}));
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(MusicPackerDlgTest, AutomatePacksTheChosenTree) {
    test::WriteTestFile(Songs() / "Pop" / "Sunny_Day.mp3", kMusicPackerSong);
    // The text file with the song's name supplies the author; its line ending is cut off, so
    // "Ann\r\n" is read back as "Ann".
    test::WriteTestFile(Songs() / "Pop" / "Sunny_Day.txt", std::string("Ann\r\n"));
    test::WriteTestFile(Songs() / "Jazz" / "Blue.mp3", kMusicPackerSong);
    // The idle start opens no chooser, so the controls can be set up without running the dialog
    // modally.
    CMusicPackerDlg packer(nullptr, CMusicPackerDlg::Start::Idle);
    packer.EnsureInitialized();
    test::AnswerChooser(Songs());
    packer.OnAutomate();
    const std::optional<MusicBundle> bundle = MusicBundle::Load((Output() / "Pop" / "Sunny_Day.ac3").string());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->author, "Ann");
    // Blue.mp3 has no text file beside it and is left out of the build.
    EXPECT_FALSE(fs::exists(Output() / "Jazz" / "Blue.ac3"));
    EXPECT_EQ(AppProfile().GetString("MP3Music", "Folder"), Songs().string());
}

TEST_F(MusicPackerDlgTest, OkPacksTheBrowsedSongBesideItInThePlainLayout) {
    const fs::path song = Songs() / "Pop" / "Sunny_Day.mp3";
    test::WriteTestFile(song, kMusicPackerSong);
    CMusicPackerDlg packer(nullptr, CMusicPackerDlg::Start::Idle);
    packer.EnsureInitialized();
    packer.show();
    // OK stays off until a song has been browsed.
    EXPECT_FALSE(packer.GetDlgItem(IDOK)->isEnabled());
    test::AnswerChooser(song);
    QTest::mouseClick(packer.GetDlgItem(CMusicPackerDlg::kBrowseId), Qt::LeftButton);
    // The fields are filled from the path Pop/Sunny_Day.mp3: the underscore becomes a space and
    // the folder gives the group. The author cannot be told from it and starts as "Unknown".
    EXPECT_EQ(packer.GetDlgItemText(CMusicPackerDlg::kTitleId), "Sunny Day");
    EXPECT_EQ(packer.GetDlgItemText(CMusicPackerDlg::kMusicById), "Unknown");
    EXPECT_EQ(packer.GetDlgItemText(CMusicPackerDlg::kGroupId), "Pop");
    // Replaces the suggested author, so that the bundle shows whether OK reads the field.
    packer.SetDlgItemText(CMusicPackerDlg::kMusicById, "Ann");
    QTest::mouseClick(packer.GetDlgItem(IDOK), Qt::LeftButton);

    const std::optional<MusicBundle> bundle = MusicBundle::Load((Songs() / "Pop" / "Sunny_Day.ac3").string());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->layout, MusicLayout::Plain);
    EXPECT_EQ(bundle->title, "Sunny Day");
    EXPECT_EQ(bundle->author, "Ann");
    EXPECT_EQ(bundle->group, "Pop");
    EXPECT_FALSE(packer.isVisible()) << "OK closes the packer";
}

}  // namespace
}  // namespace tarveny
