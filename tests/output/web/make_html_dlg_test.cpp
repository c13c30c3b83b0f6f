/*
 * Exports a show as a web page through the real dialog and checks the files, the prompts and the
 * stored settings that result. The export runs on a worker of the dialog, so tests wait for that
 * work to end before they look at the outcome. A successful export closes the dialog by itself,
 * while one that is refused, cancelled or failed leaves it open until Esc. Music and photo
 * settings pass through the application profile, which is written before a dialog is made and read
 * again after it closes.
 */
#include "output/web/make_html_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <span>

#include "core/swf/swf_sound_format.h"
#include "output/settings/compression_settings_dlg.h"
#include "output/web/web_player_copy.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "tests/output/web/movie_sounds.h"
#include "tests/output/web/web_export_fixture.h"
#include "tests/output/web/web_player_files.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"
#include "ui/dialogs/confirm_dlg.h"
#include "ui/folders/folder_browse_dlg.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kHtmlNameEdit = 1592;
constexpr int32_t kHtmlFolderEdit = 1590;
constexpr int32_t kHtmlBrowse = 1593;
constexpr int32_t kHtmlHere = 1637;
// The prompts are compared by their full text, so these must match the dialog's wording to the
// letter, line breaks included.
constexpr const char* kHtmlFailed = "Failed to export your show!";
constexpr const char* kHtmlOpenFolder =
    "Finish creating web ready files.\nDo you want to open the folder now?";
constexpr const char* kHtmlOverwrite = "A file with the same name already exist.\n\nOverwrite?";

class MakeHtmlDlgTest : public test::WebExportTest {
  protected:
    // Runs the dialog, typing the name and clicking OK once it is open; then, once the
    // export on its worker has ended, unless it closed, Esc. Gives the dialog's result.
    int32_t ExportThroughTheDialog(CMakeHtmlDlg& dialog, const std::string& name) {
        // Takes its own copy of the name, and holds the dialog by reference, which is fine as the
        // dialog outlives the DoModal call below.
        test::WhenModalOpens([&dialog, name](QWidget&) {
            TypeNameAndClickOk(dialog, name);
            // Only after the worker has ended is it settled whether the dialog closes or stays
            // open. Without the Esc that follows, an open dialog would keep DoModal from
            // returning.
            EXPECT_TRUE(test::WaitForBusyWork(dialog));
            if (dialog.isVisible()) {
                test::PressKey(dialog, Qt::Key_Escape);
            }
        });
        return dialog.DoModal();
    }
};

TEST_F(MakeHtmlDlgTest, ExportsTheMoviePagePictureAndPlayerUnderTheCleanedName) {
    CMakeHtmlDlg dialog(nullptr, "", ExportFolder().string());
    EXPECT_EQ(ExportThroughTheDialog(dialog, "my show!.htm"), IDOK);
    // The space and the exclamation mark each become an underscore. The dialog keeps the typed
    // .htm ending, while the page itself is written as .html.
    EXPECT_EQ(dialog.GetFileName(), "my_show_.htm");
    EXPECT_EQ(
        test::NamesIn(ExportFolder()),
        (std::vector<std::string>{"my_show_.html", "my_show_.jpg", "my_show_.swf", "ruffle"}));
    const std::vector<uint8_t> movie = test::ReadTestFile(Exported("my_show_.swf"));
    // A movie file starts with an 8 byte header, so anything shorter holds no content.
    ASSERT_GT(movie.size(), 8u);
    // A movie's first byte is 'C' when its body is zlib compressed and 'F' when it is not.
    EXPECT_EQ(movie[0], 'C') << "the compressed movie form";
    EXPECT_EQ(test::FilesBelow(Exported("ruffle")),
              test::FilesBelow(fs::path(ShippedContentFolder()) / "Web" / "ruffle"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{kHtmlOpenFolder});
}

TEST_F(MakeHtmlDlgTest, TheMoviesMusicFollowsTheCompressionValues) {
    // Set before the dialog is made, because the dialog takes its compression values from the
    // profile.
    AppProfile().SetInt("CompressShowMakeHTML", "CompressMusic", 0);
    AppProfile().SetInt("CompressShowMakeHTML", "MusicQuality", 0);
    CMakeHtmlDlg unchanged(nullptr, "", ExportFolder().string());
    ASSERT_EQ(ExportThroughTheDialog(unchanged, "kept"), IDOK);
    const std::vector<uint8_t> own = show_->GetOwnMusicBytes();
    EXPECT_TRUE(test::CarriesSoundUnchanged(test::MovieSounds(test::ReadTestFile(Exported("kept.swf"))), own))
        << "CompressMusic 0 keeps the show's MP3 as it is";

    AppProfile().SetInt("CompressShowMakeHTML", "CompressMusic", 1);
    CMakeHtmlDlg compressed(nullptr, "", ExportFolder().string());
    ASSERT_EQ(ExportThroughTheDialog(compressed, "small"), IDOK);
    const std::vector<test::MovieSound> sounds = test::MovieSounds(test::ReadTestFile(Exported("small.swf")));
    // A movie can hold several sounds, so the one with the most data is taken to be the music.
    // With no sounds this gives the end iterator, which the next line has to rule out before it is
    // used.
    const auto music = std::ranges::max_element(
        sounds, {}, [](const test::MovieSound& sound) { return sound.data.size(); });
    ASSERT_NE(music, sounds.end());
    // The same comparison as for the kept music, now on the one sound: it must no longer end in
    // the show's own MP3 bytes.
    EXPECT_FALSE(test::CarriesSoundUnchanged({*music}, own));
    const SwfSoundFlags flags = ReadSwfSoundFlags(music->formatFlags);
    EXPECT_EQ(flags.formatCode, kSwfSoundFormatMp3);
    EXPECT_EQ(flags.format.sampleRate, 11025);
    EXPECT_FALSE(flags.format.stereo) << "quality 0 is mono 11,025 Hz";
}

TEST_F(MakeHtmlDlgTest, AnOlderPlayerCopyIsReplacedByTheShippedOne) {
    test::WriteTestFile(Exported("ruffle/ruffle.js"), "an older player");
    // A module that the shipped player does not have. It must disappear for the two listings to
    // match, so copying over the old folder would not be enough.
    test::WriteTestFile(Exported("ruffle/gone.wasm"), "an older module");
    CMakeHtmlDlg dialog(nullptr, "", ExportFolder().string());
    ASSERT_EQ(ExportThroughTheDialog(dialog, "album.html"), IDOK);
    EXPECT_EQ(test::FilesBelow(Exported("ruffle")),
              test::FilesBelow(fs::path(ShippedContentFolder()) / "Web" / "ruffle"));
}

TEST_F(MakeHtmlDlgTest, AnEmptyNameDisablesOk) {
    CMakeHtmlDlg dialog(nullptr, "show", ExportFolder().string());
    dialog.EnsureInitialized();
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
    for (const char* name : {"", "   "}) {
        auto& edit = dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(kHtmlNameEdit));
        // Empties the field before each try, so the second name is three spaces alone. A name of
        // nothing but spaces counts as empty.
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, QString::fromUtf8(name));
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled()) << "'" << name << "'";
    }
}

TEST_F(MakeHtmlDlgTest, AnExistingMovieAnsweredNoKeepsTheDialogOpenAndChangesNothing) {
    test::WriteTestFile(Exported("album.swf"), "the user's movie");
    CMakeHtmlDlg dialog(nullptr, "", ExportFolder().string());
    EXPECT_EQ(ExportThroughTheDialog(dialog, "album"), IDCANCEL) << "left open until Esc";
    EXPECT_EQ(Prompts(), std::vector<std::string>{kHtmlOverwrite});
    // The question comes before any writing: after a No there is no page, picture or player beside
    // the old movie.
    EXPECT_EQ(test::NamesIn(ExportFolder()), std::vector<std::string>{"album.swf"});
    const std::string kept = "the user's movie";
    EXPECT_EQ(test::ReadTestFile(Exported("album.swf")),
              std::vector<uint8_t>(kept.begin(), kept.end()));
}

// Answers Yes to the overwrite question and No to every other.
class OverwriteOnlyAnswers final : public PromptHandler {
  public:
    // Keeps each text before answering, so the order of the questions can be checked. The No to
    // the question after the export keeps the folder from being opened on the desktop.
    PromptAnswer Ask(const PromptRequest& request) override {
        texts.push_back(request.text);
        return request.text == kHtmlOverwrite ? PromptAnswer::Yes : PromptAnswer::No;
    }
    std::vector<std::string> texts;
};

TEST_F(MakeHtmlDlgTest, AnExistingMovieAnsweredYesIsReplacedWithTheSet) {
    test::WriteTestFile(Exported("album.swf"), "the user's movie");
    const auto answers = std::make_shared<OverwriteOnlyAnswers>();
    // The previous handler is put back once the dialog is done, so later prompts reach the
    // fixture's again. The test holds its own pointer to the new handler and can read the texts
    // after the swap.
    const std::shared_ptr<PromptHandler> previous = SetPromptHandler(answers);
    CMakeHtmlDlg dialog(nullptr, "", ExportFolder().string());
    EXPECT_EQ(ExportThroughTheDialog(dialog, "album"), IDOK);
    SetPromptHandler(previous);
    EXPECT_EQ(answers->texts, (std::vector<std::string>{kHtmlOverwrite, kHtmlOpenFolder}));
    // The old file began with the 't' of its text, so a 'C' shows that it was replaced.
    EXPECT_EQ(test::ReadTestFile(Exported("album.swf"))[0], 'C');
    EXPECT_EQ(test::NamesIn(ExportFolder()),
              (std::vector<std::string>{"album.html", "album.jpg", "album.swf", "ruffle"}));
}

TEST_F(MakeHtmlDlgTest, ACancelledExportShowsNothingAndStaysOpen) {
    CMakeHtmlDlg dialog(nullptr, "", ExportFolder().string());
    // Creates the controls early, so the Cancel button can be looked up before the dialog opens.
    dialog.EnsureInitialized();
    // Clicked while the export runs on the dialog's worker.
    QWidget* cancel = dialog.GetDlgItem(kBusyCancelButtonId);
    // Records that the button could be used while the export ran. It is checked after DoModal, so
    // the test also fails if the callback never ran.
    bool clicked = false;
    test::WhenModalOpens([&dialog, cancel, &clicked](QWidget&) {
        auto& edit = dynamic_cast<QLineEdit&>(*dialog.GetDlgItem(kHtmlNameEdit));
        QTest::keyClicks(&edit, QStringLiteral("album"));
        QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
        clicked = cancel->isVisible() && cancel->isEnabled();
        EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled()) << "the dialog is off while it exports";
        QTest::mouseClick(cancel, Qt::LeftButton);
        // Cancelling only asks the worker to stop. The controls come back once it has ended, so
        // the checks below have to wait for that.
        EXPECT_TRUE(test::WaitForBusyWork(dialog));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
        EXPECT_FALSE(cancel->isVisible());
        test::PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(clicked);
    // A cancelled export is not a failure: neither the failure text nor the question about the
    // folder is shown.
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(dialog.GetFileName(), "album");
}

TEST_F(MakeHtmlDlgTest, AFailedExportSaysSoAndStaysOpenWithItsValues) {
    // A folder in the movie's place makes writing the movie fail. The failure is the only prompt,
    // so the folder does not raise the overwrite question.
    fs::create_directories(Exported("album.swf"));
    CMakeHtmlDlg dialog(nullptr, "", ExportFolder().string());
    EXPECT_EQ(ExportThroughTheDialog(dialog, "album"), IDCANCEL) << "left open until Esc";
    EXPECT_EQ(Prompts(), std::vector<std::string>{kHtmlFailed});
    EXPECT_EQ(dialog.GetFileName(), "album");
    EXPECT_EQ(dialog.GetTargetFolder(), ExportFolder().string());
    // No player is left behind for a movie that could not be written.
    EXPECT_FALSE(fs::exists(Exported("ruffle")));
}

TEST_F(MakeHtmlDlgTest, TheCompressionTipShowsTickedForTwoAndClosingStoresZero) {
    // The stored value and what it leads to: 2 shows the tip ticked, 1 shows it unticked and 0
    // does not show it. Closing it ticked stores 0, so it stays away from then on; closing it
    // unticked stores 1. In the third row a stored 2 is unticked by the user and becomes 1.
    struct TipCase {
        int32_t stored;
        bool shown;
        bool ticked;
        bool tickedAfter;
        int32_t storedAfter;
    };
    const TipCase cases[] = {{2, true, true, true, 0},
                             {1, true, false, false, 1},
                             {2, true, true, false, 1},
                             {0, false, false, false, 0}};
    for (const TipCase& tip : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "stored " << tip.stored << ", ticked after " << tip.tickedAfter);
        AppProfile().SetInt("CompressShow", "Tips", tip.stored);
        CMakeHtmlDlg dialog(nullptr, "album", ExportFolder().string());
        dialog.EnsureInitialized();
        bool shown = false;
        test::WhenModalOpens([&tip, &shown](QWidget& modal) {
            auto& notice = dynamic_cast<CConfirmDlg&>(modal);
            shown = true;
            EXPECT_EQ(notice.IsChecked(), tip.ticked);
            notice.SetChecked(tip.tickedAfter);
            test::PressKey(notice, Qt::Key_Return);
        });
        // Delivers the timer by hand. The tip is modal, so this call returns only after the
        // callback has closed it.
        dialog.OnTimer(CMakeHtmlDlg::kCompressionTipTimer);
        // With 0 stored no tip opens and the callback is still waiting. It refers to variables of
        // this round of the loop, so it must be dropped before the next dialog opens.
        test::CancelModalWaits();
        EXPECT_EQ(shown, tip.shown);
        // The default of -1 cannot be mistaken for a stored 0, so a missing value fails the check.
        EXPECT_EQ(AppProfile().GetInt("CompressShow", "Tips", -1), tip.storedAfter);
    }
}

TEST_F(MakeHtmlDlgTest, AFolderThatDoesNotExistIsIgnored) {
    const fs::path chosen = environment_.Root() / "chosen";
    fs::create_directories(chosen);
    // The browse dialog starts from this stored path, so accepting it without a click selects that
    // folder.
    AppProfile().SetString("ExportToWeb", "Path", chosen.string());
    CMakeHtmlDlg dialog(nullptr, "album", ExportFolder().string());
    dialog.EnsureInitialized();
    test::WhenModalOpens([&chosen](QWidget& modal) {
        auto& browse = dynamic_cast<CFolderBrowseDlg&>(modal);
        // Removed while the browse dialog is open, so the accepted selection names a folder that
        // is no longer there.
        fs::remove_all(chosen);
        // Its OK button follows the folder's existence; the dialog's own OK takes the selection.
        static_cast<QDialog&>(browse).accept();
    });
    QTest::mouseClick(dialog.GetDlgItem(kHtmlBrowse), Qt::LeftButton);
    // The old target must stay both in the dialog's value and in the field, so that what is shown
    // is what will be used.
    EXPECT_EQ(dialog.GetTargetFolder(), ExportFolder().string());
    EXPECT_EQ(dialog.GetDlgItemText(kHtmlFolderEdit), ExportFolder().string());

    // The same steps with the folder in place again show that it was only its absence that had the
    // choice ignored.
    fs::create_directories(chosen);
    test::WhenModalOpens([](QWidget& modal) {
        static_cast<QDialog&>(dynamic_cast<CFolderBrowseDlg&>(modal)).accept();
    });
    QTest::mouseClick(dialog.GetDlgItem(kHtmlBrowse), Qt::LeftButton);
    EXPECT_EQ(dialog.GetTargetFolder(), chosen.string());
    EXPECT_EQ(dialog.GetDlgItemText(kHtmlFolderEdit), chosen.string());
    EXPECT_EQ(AppProfile().GetString("ExportToWeb", "Path", ""), chosen.string());
}

TEST_F(MakeHtmlDlgTest, ValuesChangedThroughHereAreStoredWhenTheDialogClosesAlsoAfterCancel) {
    CMakeHtmlDlg dialog(nullptr, "album", ExportFolder().string());
    test::WhenModalOpens([&dialog](QWidget&) {
        // Registered inside the outer callback and before the click, because the click opens a
        // second modal dialog and does not return until that has closed.
        test::WhenModalOpens([](QWidget& modal) {
            auto& compression = dynamic_cast<CCompressionSettingsDlg&>(modal);
            EXPECT_TRUE(compression.GetValues().compressMusic);
            // Flips music compression from on to off; the next command ends the dialog with that
            // value.
            compression.OnCommand(1675, STN_CLICKED);
            compression.OnCommand(1181, BN_CLICKED);
        });
        QTest::mouseClick(dialog.GetDlgItem(kHtmlHere), Qt::LeftButton);
        // The new value reaches this dialog as soon as the inner one closes. The Esc below gives
        // up the export but not this value, which is still stored.
        EXPECT_FALSE(dialog.GetCompression().compressMusic);
        test::PressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(AppProfile().GetInt("CompressShowMakeHTML", "CompressMusic", -1), 0);
    EXPECT_EQ(show_->GetPhotoCount(), 3) << "the show is loaded again after the trial";
}

TEST_F(MakeHtmlDlgTest, TheCompressionValuesAreReadAndStoredOnClosing) {
    // Only these two values are set, so the others in the expected settings are the defaults:
    // music quality 3, with trimming and music compression on.
    AppProfile().SetInt("CompressShowMakeHTML", "PhotoQuality", 4);
    AppProfile().SetInt("CompressShowMakeHTML", "TrimSec", 30);
    CMakeHtmlDlg dialog(nullptr, "album", ExportFolder().string());
    test::WhenModalOpens([](QWidget& modal) { test::PressKey(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetCompression(), (CompressionSettings{.photoQuality = 4,
                                                            .musicQuality = 3,
                                                            .trimSeconds = 30,
                                                            .trimMusic = true,
                                                            .compressMusic = true}));
    // Closing with Esc stores every value, including those the profile did not hold before; a
    // value left out would read as -1.
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, int32_t>>{{"CompressMusic", 1},
                                                                {"PhotoQuality", 4},
                                                                {"TrimMusic", 1},
                                                                {"TrimSec", 30},
                                                                {"MusicQuality", 3}}) {
        EXPECT_EQ(AppProfile().GetInt("CompressShowMakeHTML", key, -1), value) << key;
    }
}

}  // namespace
}  // namespace tarveny
