/*
 * Checks the compression dialog from its pure helpers up to whole exports. The fixture saves a
 * show with generated MP3 music, and the dialog then derives from that music which quality and
 * length it can show. Values the user set are kept apart from the values shown, so opening the
 * dialog does not alter them. An export writes its files next to one base path, and a stale flag
 * tells whether they still match the settings. Most tests call the dialog's handlers directly,
 * without a modal loop.
 */
#include "output/settings/compression_settings_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>

#include "tests/support/event_wait.h"
#include "tests/editing/editing_page_fixture.h"
#include "tests/show/document/document_fixtures.h"
#include "tests/support/ui_screenshots.h"
#include "tests/ui/keyboard_focus.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_slider.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/mfc/control_ids.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kMusicSliderId = 1650;
constexpr int32_t kPhotoSliderId = 1585;
constexpr int32_t kCompressCheckId = 1675;
constexpr int32_t kTrimCheckId = 1676;
constexpr int32_t kTrimEditId = 1646;
constexpr int32_t kMaximumQualityLabelId = 2026;

// The initialisers below are positional. The settings are photo quality, music quality, trim
// seconds, trim music and compress music; the music facts are quality, length in seconds and
// whether music is present.
struct ShownCase {
    CompressionSettings values;
    ShowMusicFacts music;
    int32_t shownQuality;
    int32_t shownSeconds;
};

// The shown quality is the lower of the setting and the source, so 5 against a source of 2 shows
// 2. The shown seconds are held between 1 and the music's length, so 0 shows 1, and 500 against
// 200 shows 200.
TEST(ShownCompressionTest, TheSourceMusicHoldsQualityAndLength) {
    const ShownCase cases[] = {
        {{2, 3, 0, true, true}, {5, 200, true}, 3, 1},
        {{2, 3, 500, true, true}, {5, 200, true}, 3, 200},
        {{2, 5, 45, true, true}, {2, 200, true}, 2, 45},
        // Without a length only the lower bound applies.
        {{2, 3, 0, true, true}, {5, 0, true}, 3, 1},
        {{2, 3, 500, true, true}, {5, 0, true}, 3, 500},
    };
    for (const ShownCase& entry : cases) {
        const CompressionSettings shown = ShownCompression(entry.values, entry.music);
        EXPECT_EQ(shown.musicQuality, entry.shownQuality);
        EXPECT_EQ(shown.trimSeconds, entry.shownSeconds);
    }
}

// Both byte counts are added before dividing by 1024: 1000 and 1048 make 2048, which is 2, whereas
// dividing each first would give 1. Fractions are dropped, so 1023 bytes show as 0.
TEST(ShownCompressionTest, SizesAreWholeKilobytesInThousands) {
    EXPECT_EQ(CompressedKilobytesText(1536000, 0), "1,500");
    EXPECT_EQ(CompressedKilobytesText(1023, 0), "0");
    EXPECT_EQ(CompressedKilobytesText(1000, 1048), "2");
    EXPECT_EQ(CompressedKilobytesText(1024LL * 1234567, 0), "1,234,567");
}

class CompressionSettingsDlgTest : public test::EditingPageTest {
protected:
    CompressionSettingsDlgTest() {
        // The base path has no extension; the export adds .swf, .html and .jpg to it.
        basePath_ = (environment_.DocumentsFolder() / "compress-test").string();
    }
    // The player factory outlives a test and may hold a reference to one of its local variables,
    // so it is cleared here. Modal handlers that never ran are cancelled for the same reason.
    ~CompressionSettingsDlgTest() override {
        SetMoviePlayerFactory({});
        test::CancelModalWaits();
    }

    // The show with the user's music from an MP3 file of that name, saved.
    void UseMusic(const std::string& name, int sampleRate, int channels, double seconds) {
        const std::string path = (environment_.DocumentsFolder() / name).string();
        test::WriteToneMp3(path, sampleRate, channels, seconds);
        ASSERT_EQ(document_->SetMusicFile(path, nullptr, true), MusicLoadResult::Loaded);
        document_->SetMusicSource(1);
        SaveShow();
    }
    // The show is saved and read back, so the dialog works on what is really in the saved
    // document.
    void SaveShow() {
        ASSERT_TRUE(document_->Save(nullptr, "Saving"));
        ASSERT_TRUE(document_->Reload()) << document_->GetFilePath();
    }

    // The values are set before the controls are initialised, so the controls start out showing
    // them. The dialog is neither shown nor run modally; a test that needs visibility or focus has
    // to show it.
    std::unique_ptr<CCompressionSettingsDlg> OpenDialog(const CompressionSettings& values) {
        auto dialog = std::make_unique<CCompressionSettingsDlg>(nullptr, basePath_, 0);
        dialog->SetValues(values);
        dialog->EnsureInitialized();
        return dialog;
    }

    // The cast result is dereferenced unchecked, so the id must belong to a slider. Check() has
    // the same condition for picture checks.
    static CSkinSlider& Slider(CCompressionSettingsDlg& dialog, int32_t id) {
        return *dynamic_cast<CSkinSlider*>(dialog.GetDlgItem(id));
    }
    static CPictureCheck& Check(CCompressionSettingsDlg& dialog, int32_t id) {
        return *dynamic_cast<CPictureCheck*>(dialog.GetDlgItem(id));
    }

    std::string basePath_;
};

TEST_F(CompressionSettingsDlgTest, ALowerSourceQualityIsShownButTheValueComesBackAsItWent) {
    // A mono tone at 22050 Hz rates as quality 2, below the 5 set next, so the slider shows 2 and
    // the maximum quality label appears. The stored 5 stays until the slider is moved.
    UseMusic("tone.mp3", 22050, 1, 3);
    auto dialog = OpenDialog({2, 5, 45, false, true});
    EXPECT_EQ(dialog->GetMusicFacts().quality, 2);
    EXPECT_EQ(Slider(*dialog, kMusicSliderId).GetPos(), 2);
    // isHidden() tells whether the control itself was hidden, so it works although the dialog is
    // not shown; isVisible() would be false for every control here.
    EXPECT_FALSE(dialog->GetDlgItem(kMaximumQualityLabelId)->isHidden());
    EXPECT_EQ(dialog->GetValues().musicQuality, 5);

    dialog->OnSliderChanged(1, &Slider(*dialog, kMusicSliderId), 1);
    EXPECT_EQ(dialog->GetValues().musicQuality, 1);
    EXPECT_TRUE(dialog->GetDlgItem(kMaximumQualityLabelId)->isHidden());
    dialog->OnSliderChanged(4, &Slider(*dialog, kPhotoSliderId), 1);
    EXPECT_EQ(dialog->GetValues().photoQuality, 4);
}

TEST_F(CompressionSettingsDlgTest, TheLengthEditShowsTheHeldLengthAndTakesOnlyChanges) {
    UseMusic("tone.mp3", 22050, 1, 3);
    auto dialog = OpenDialog({2, 3, 0, true, true});
    EXPECT_EQ(dialog->GetDlgItemText(kTrimEditId), "1");
    EXPECT_TRUE(dialog->GetDlgItem(kTrimEditId)->isEnabled());
    // Applying without an edit must not store the shown 1 over the real 0. The edit is taken only
    // when its text changed, as with the 2 typed below.
    dialog->ApplyAndUpdate();
    EXPECT_EQ(dialog->GetValues().trimSeconds, 0);

    dialog->SetValues({2, 3, 500, true, true});
    dialog->UpdateControls();
    EXPECT_EQ(dialog->GetDlgItemText(kTrimEditId), "3");
    dialog->SetDlgItemText(kTrimEditId, "2");
    dialog->ApplyAndUpdate();
    EXPECT_EQ(dialog->GetValues().trimSeconds, 2);
    EXPECT_TRUE(dialog->AreFilesStale());
}

TEST_F(CompressionSettingsDlgTest, NoMusicFileInAnyCaseDisablesTheMusicControls) {
    // The name matters, not the content: a playable MP3 called No Music.DAT counts as no music,
    // whatever its letter case.
    UseMusic("No Music.DAT", 22050, 1, 1);
    auto dialog = OpenDialog({2, 5, 45, true, true});
    EXPECT_FALSE(dialog->GetMusicFacts().present);
    EXPECT_FALSE(Check(*dialog, kCompressCheckId).IsEnabled());
    EXPECT_FALSE(Check(*dialog, kTrimCheckId).IsEnabled());
    EXPECT_FALSE(dialog->GetDlgItem(kTrimEditId)->isEnabled());
    EXPECT_TRUE(dialog->GetDlgItem(kMaximumQualityLabelId)->isHidden());
}

TEST_F(CompressionSettingsDlgTest, ChecksAndTheirLabelsToggleTheirValues) {
    UseMusic("tone.mp3", 44100, 2, 2);
    auto dialog = OpenDialog({2, 3, 45, false, false});
    // Trimming depends on compression, so its check stays disabled until compressMusic is on.
    EXPECT_FALSE(Check(*dialog, kTrimCheckId).IsEnabled());
    dialog->OnCommand(kCompressCheckId, STN_CLICKED);
    EXPECT_TRUE(dialog->GetValues().compressMusic);
    EXPECT_TRUE(Check(*dialog, kTrimCheckId).IsEnabled());
    // 1645 toggles trimming and 1674 toggles compression, just as a click on the checks would.
    dialog->OnCommand(1645, STN_CLICKED);
    EXPECT_TRUE(dialog->GetValues().trimMusic);
    EXPECT_TRUE(Check(*dialog, kTrimCheckId).GetCheck());
    dialog->OnCommand(1674, STN_CLICKED);
    EXPECT_FALSE(dialog->GetValues().compressMusic);
}

TEST_F(CompressionSettingsDlgTest, ThePreviewWritesTheThreeFilesAndReportsTheSize) {
    UseMusic("tone.mp3", 44100, 2, 2);
    auto dialog = OpenDialog({2, 3, 45, false, false});
    EXPECT_TRUE(dialog->AreFilesStale());
    // The answer must be set before the export starts, because the prompt appears when it ends. No
    // keeps the player from opening.
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    dialog->OnCommand(IDOK, BN_CLICKED);
    ASSERT_TRUE(test::WaitForBusyWork(*dialog));
    for (const char* extension : {".swf", ".html", ".jpg"}) {
        EXPECT_TRUE(std::filesystem::exists(basePath_ + extension)) << extension;
    }
    EXPECT_FALSE(dialog->AreFilesStale());
    EXPECT_FALSE(dialog->IsBusy());
    const std::string kilobytes =
        CompressedKilobytesText(static_cast<int64_t>(std::filesystem::file_size(basePath_ + ".swf")), 0);
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0], "Your show compressed size is " + kilobytes +
                                "KB\nDo you want to preview this compressed show?");

    // Changing a setting after the export makes the written files stale again.
    dialog->OnCommand(kTrimCheckId, STN_CLICKED);
    EXPECT_TRUE(dialog->AreFilesStale());
}

TEST_F(CompressionSettingsDlgTest, WithoutCompressionTheMovieKeepsTheShowsMusic) {
    UseMusic("tone.mp3", 44100, 2, 2);
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    // Trimming to 1 second is on in both runs, but without compression it has no effect, so the 2
    // seconds of music stay whole. The second run trims and uses quality 0, which makes the
    // smaller movie.
    auto kept = OpenDialog({2, 0, 1, true, false});
    kept->OnCommand(IDOK, BN_CLICKED);
    ASSERT_TRUE(test::WaitForBusyWork(*kept));
    // Both exports write to the same base path, so this size has to be read before the second one
    // overwrites the movie.
    const auto keptBytes = std::filesystem::file_size(basePath_ + ".swf");
    auto compressed = OpenDialog({2, 0, 1, true, true});
    compressed->OnCommand(IDOK, BN_CLICKED);
    ASSERT_TRUE(test::WaitForBusyWork(*compressed));
    const auto compressedBytes = std::filesystem::file_size(basePath_ + ".swf");
    EXPECT_GT(keptBytes, compressedBytes);
}

TEST_F(CompressionSettingsDlgTest, CancelWhileBusyKeepsTheDialogAndItsValues) {
    UseMusic("tone.mp3", 44100, 2, 2);
    auto dialog = OpenDialog({3, 3, 45, true, true});
    dialog->show();
    // Puts the dialog into its busy state without starting an export, so the state lasts until the
    // test ends it. Esc is ignored meanwhile, and the busy Cancel button ends the work but leaves
    // the dialog open.
    dialog->BeginProgress(false);
    EXPECT_FALSE(dialog->GetDlgItem(kBusyCancelButtonId)->isHidden());
    EXPECT_FALSE(dialog->GetDlgItem(IDOK)->isEnabled());
    test::PressKey(*dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    dialog->OnCommand(kBusyCancelButtonId, BN_CLICKED);
    EXPECT_FALSE(dialog->IsBusy());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->GetValues(), (CompressionSettings{3, 3, 45, true, true}));
    dialog->close();
}

TEST_F(CompressionSettingsDlgTest, YesPlaysTheTestMovieInTheProgramsPlayer) {
    UseMusic("tone.mp3", 44100, 2, 2);
    FakeMoviePlayer* player = nullptr;
    SetMoviePlayerFactory([&player] {
        auto made = std::make_unique<FakeMoviePlayer>();
        // Ownership goes to the caller of the factory. The raw pointer is kept only to show that a
        // player was made, and is not dereferenced, since the player may be gone by the time it is
        // checked.
        player = made.get();
        return made;
    });
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    bool playerOpened = false;
    test::WhenModalOpens([&playerOpened](QWidget& modal) {
        playerOpened = dynamic_cast<CFullScreenPlayerDlg*>(&modal) != nullptr;
        // Without this the modal player would stay open and the wait for the export could not
        // finish.
        dynamic_cast<CDialog&>(modal).EndDialog(IDCANCEL);
    });
    auto dialog = OpenDialog({2, 3, 45, false, false});
    dialog->OnCommand(IDOK, BN_CLICKED);
    ASSERT_TRUE(test::WaitForBusyWork(*dialog));
    EXPECT_TRUE(playerOpened);
    EXPECT_NE(player, nullptr);
}

TEST_F(CompressionSettingsDlgTest, UseThisSettingEndsWithOkAndCancelMarksTheFilesStale) {
    UseMusic("tone.mp3", 44100, 2, 2);
    test::WhenModalOpens([](QWidget& modal) {
        dynamic_cast<CCompressionSettingsDlg&>(modal).OnCommand(1181, BN_CLICKED);
    });
    CCompressionSettingsDlg dialog(nullptr, basePath_, 0);
    EXPECT_EQ(dialog.DoModal(), IDOK);

    // DoModal does not return until its dialog ends, so the second dialog needs its own handler,
    // registered beforehand.
    test::WhenModalOpens([](QWidget& modal) { test::PressKey(modal, Qt::Key_Escape); });
    CCompressionSettingsDlg cancelled(nullptr, basePath_, 0);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_TRUE(cancelled.AreFilesStale());
}

TEST_F(CompressionSettingsDlgTest, TabGoesThroughTheChecksEditAndButtonsEnterAppliesAndEscCancels) {
    // The music lasts 10 seconds so that the 7 typed below lies within its length and is not held
    // to a lower value.
    UseMusic("tone.mp3", 44100, 2, 10);
    auto dialog = OpenDialog({2, 3, 45, true, true});
    test::ActivateWindow(*dialog);
    dialog->GetDlgItem(kCompressCheckId)->setFocus();
    // Six controls take part in the tab order; the seventh entry shows that it wraps to the start.
    // The sliders are not tab stops.
    EXPECT_EQ(test::FocusRun(*dialog, 7),
              (std::vector<int32_t>{kCompressCheckId, kTrimCheckId, kTrimEditId, IDOK, 1181, IDCANCEL,
                                    kCompressCheckId}));
    QWidget* trim = dialog->GetDlgItem(kTrimEditId);
    trim->setFocus();
    // Selecting everything first makes the typed 7 replace the shown length instead of being added
    // to it.
    QTest::keyClick(trim, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(trim, QStringLiteral("7"));
    test::PressKey(*trim, Qt::Key_Return);
    EXPECT_EQ(dialog->GetValues().trimSeconds, 7);
    EXPECT_TRUE(dialog->isVisible()) << "Enter starts no export";
    EXPECT_FALSE(std::filesystem::exists(basePath_ + ".swf"));
    test::PressKey(*trim, Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), IDCANCEL);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CompressionSettingsDlgTest, Screenshot) {
    // Source quality 2 against a setting of 5 brings up the maximum quality label, so the picture
    // includes it.
    UseMusic("tone.mp3", 22050, 1, 3);
    auto dialog = OpenDialog({2, 5, 45, true, true});
    const QImage picture = test::ShowAndGrab(*dialog, "compression-settings-with-music");
    EXPECT_EQ(picture.size(), dialog->size() * test::ScreenScale());
    // Button faces are the art generator's: Apply green, Cancel grey-blue, Preview blue.
    const test::ColorProbe probes[] = {{{250, 300}, 0xFFFFFE, 2, "dialog body"},
                                       {{87, 335}, 0xCB8844, 16, "Preview"},
                                       {{212, 335}, 0x54C148, 16, "Use this setting"},
                                       {{340, 335}, 0xBA9A85, 16, "Cancel"}};
    EXPECT_TRUE(test::ShowsColors(picture, probes));
}

}  // namespace
}  // namespace tarveny
