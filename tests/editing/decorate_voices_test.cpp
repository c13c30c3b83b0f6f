// The decorate page's voices driven through its widgets: recording a new voice with the
// voice dialog on the file sound device, recording it again, importing WAV files, keeping
// voices in "Record Your Voice", and what a saved show holds of them.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>

#include "core/clip_bundle/clip_bundle.h"
#include "core/files/file_bytes.h"
#include "core/swf/swf_compression.h"
#include "core/swf/swf_tag_code.h"
#include "editing/decorate/record_voice_dlg.h"
#include "editing/decorate/voice_collection.h"
#include "media/mp3_file_decoder.h"
#include "media/recording_mixer.h"
#include "platform/audio/file_audio_backend.h"
#include "tests/editing/decorate_page_fixture.h"
#include "tests/show/swf/swf_test_movies.h"
#include "tests/support/test_sound_files.h"
#include "tests/support/test_tone.h"
#include "tests/ui/lists/send_mouse.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The raw capture file has no header that could tell its rate, so the tones and the WAV files all
// use this one value.
constexpr int kVoicePageRate = 44100;

// Gives 16-bit mono samples, low byte first, which serves both as the raw capture file and as the
// data of a WAV file. The detour over an unsigned value keeps the bits of negative samples: -2 is
// 0xFFFE and is stored as FE, FF.
std::vector<uint8_t> VoicePageToneBytes(double seconds, double frequency) {
    std::vector<uint8_t> bytes;
    for (int16_t sample : test::MakeTestTone(kVoicePageRate, 1, seconds, frequency)) {
        const auto value = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    return bytes;
}

// The seconds of sound an MP3 holds, decoded.
double Mp3Seconds(const std::vector<uint8_t>& mp3, const std::string& path) {
    // The decoder reads from a file, so the bytes go to disk first; the caller picks a path inside
    // the test's own folder.
    test::WriteTestFile(path, mp3);
    Mp3FileDecoder decoder;
    if (!decoder.Open(path)) {
        // Bytes that do not open as MP3 count as 0 seconds, so the caller's comparison fails with
        // a readable number.
        return 0;
    }
    std::vector<int16_t> samples;
    int64_t frames = 0;
    while (const int64_t read = decoder.Read(samples, 4096)) {
        frames += read;
    }
    // The length uses the rate the decoder reports, not the capture rate. MP3 comes in whole
    // frames with some padding, so callers compare with a tolerance of 0.2 seconds.
    return static_cast<double>(frames) / decoder.GetSampleRate();
}

// The capture file as a sound card into which a microphone can be plugged while the
// program runs: its sources are listed only while plugged.
class PluggableMicrophone final : public AudioBackend {
public:
    // Streams go straight through to the file device whether or not the microphone is plugged in;
    // only the list of sources changes. Code that skipped the list and opened a capture would
    // therefore still get sound.
    explicit PluggableMicrophone(std::shared_ptr<FileAudioBackend> files) : files_(std::move(files)) {}

    std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat& format,
                                                 AudioError& error) override {
        return files_->OpenPlayback(format, error);
    }
    std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat& format,
                                               const std::string& sourceName,
                                               AudioError& error) override {
        return files_->OpenCapture(format, sourceName, error);
    }
    std::vector<AudioSourceItem> ListSources() override {
        return plugged ? files_->ListSources() : std::vector<AudioSourceItem>{};
    }

    // Atomic, so a test can flip it while another thread lists the sources.
    std::atomic<bool> plugged{true};

private:
    std::shared_ptr<FileAudioBackend> files_;
};

// Answers each question by its text (Yes unless told otherwise) and records every text.
class VoicePagePrompts final : public PromptHandler {
public:
    // The text is recorded before the answer is looked up, so texts holds every question in the
    // order asked. Answers are found by the exact wording; a changed message falls back to Yes for
    // a yes-no question and Ok for the others.
    PromptAnswer Ask(const PromptRequest& request) override {
        texts.push_back(request.text);
        const auto answer = answers.find(request.text);
        if (answer != answers.end()) {
            return answer->second;
        }
        return request.buttons == PromptButtons::YesNo ? PromptAnswer::Yes : PromptAnswer::Ok;
    }

    std::map<std::string, PromptAnswer> answers;
    std::vector<std::string> texts;
};

// What the user does in the voice dialog.
struct VoiceTake {
    bool keep = false;
    const char* name = "";
    bool cancel = false;
};

class DecorateVoicesTest : public test::DecoratePageTest {
protected:
    // The capture file has to exist before anything records from it. The device is then made the
    // default and the mixer opened on it, so the page built later by Open finds it in place.
    DecorateVoicesTest() {
        test::WriteTestFile(CapturePath(), VoicePageToneBytes(1.5, 440));
        SetDefaultAudioBackend(device_);
        OpenRecordingMixer(*device_);
    }
    // Waiting dialog answers hold pointers to this test and its locals, so they are cancelled
    // first. The page goes next, while the mixer and the device it may use still exist; the base
    // destructor then finds page_ already empty.
    ~DecorateVoicesTest() override {
        test::CancelModalWaits();
        page_.reset();
        CloseRecordingMixer();
        SetDefaultAudioBackend(nullptr);
        SetPromptHandler(nullptr);
    }

    std::string CapturePath() const { return (environment_.Root() / "capture.raw").string(); }
    std::string PlaybackPath() const { return (environment_.Root() / "playback.raw").string(); }
    // The page reads the recording time from now_, which moves only when a test moves it, so the
    // dialog's timing does not depend on how fast the machine is.
    void OpenInVoiceMode(int photos) {
        Open(photos);
        page_->UseRecordingClock([this] { return now_; });
        Press(CDecorateAlbumTab::kVoiceModeId);
    }
    // Answers the voice dialog that opens next: a take of the capture file, then Save
    // (kept under the name) or Cancel.
    void WhenVoiceDialogOpens(VoiceTake take) {
        test::WhenModalOpens([this, take](QWidget& modal) {
            auto& dialog = dynamic_cast<CRecordVoiceDlg&>(modal);
            if (take.cancel) {
                QTest::mouseClick(dialog.GetDlgItem(IDCANCEL), Qt::LeftButton);
                return;
            }
            QTest::mouseClick(dialog.GetDlgItem(CRecordVoiceDlg::kRecordId), Qt::LeftButton);
            // Record starts the take, and the file device signals when the capture file has been
            // read to its end. The count runs over the whole test, so the second take waits for
            // the second end and is not satisfied by the first.
            EXPECT_TRUE(files_->WaitForCaptureEnds(++takes_, 30s));
            // The clock moves on by 1500, the length of the usual 1.5 second capture, before the
            // seconds timer is fired by hand. The second click on Record then stops the take, and
            // the cool-down timer is delivered before Save is clicked.
            now_ += 1500;
            dialog.DeliverTimer(CRecordVoiceDlg::kSecondsTimerId);
            QTest::mouseClick(dialog.GetDlgItem(CRecordVoiceDlg::kRecordId), Qt::LeftButton);
            dialog.DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
            if (take.keep) {
                // Clicking the label chooses to keep the voice. The edit's text is selected first
                // so that typing replaces it instead of adding to it.
                QTest::mouseClick(dialog.GetDlgItem(CRecordVoiceDlg::kSaveForLaterLabelId), Qt::LeftButton);
                auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(CRecordVoiceDlg::kNameEditId));
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(take.name));
            }
            QTest::mouseClick(dialog.GetDlgItem(CRecordVoiceDlg::kSaveId), Qt::LeftButton);
        });
    }
    // Presses the button that opens the voice dialog, answers it, and readies the movie.
    void RecordWith(int32_t button, VoiceTake take) {
        WhenVoiceDialogOpens(take);
        Press(button);
        ReadyMovie();
        Poll();
    }
    // Chooses the file in the import dialog that opens next (Cancel for an empty path).
    void WhenFileDialogOpens(const std::string& path) {
        test::WhenModalOpens([path](QWidget& modal) {
            auto& files = dynamic_cast<QFileDialog&>(modal);
            EXPECT_EQ(files.windowTitle(), "Choose a wav file to be inserted");
            if (path.empty()) {
                files.reject();
                return;
            }
            files.selectFile(QString::fromStdString(path));
            // QFileDialog makes accept protected while QDialog has it public, so the call goes
            // through the base class. It is virtual, so the file dialog's own handling still runs.
            static_cast<QDialog&>(files).accept();
        });
    }
    std::string WriteWavFile(const std::string& name, double seconds) {
        // A subfolder of the documents folder, so a remembered import folder can be told apart
        // from the default one.
        const fs::path folder = environment_.DocumentsFolder() / "sounds";
        fs::create_directories(folder);
        const std::string path = (folder / name).string();
        test::WriteWav(path, kVoicePageRate, 1, 16, VoicePageToneBytes(seconds, 330));
        return path;
    }
    bool ScratchHolds(const std::string& name) { return fs::exists(fs::path(GetScratchFolder()) / name); }
    // Replaces the prompt handler that was set before, so tests that use this read the returned
    // object's texts. The destructor removes the handler again.
    std::shared_ptr<VoicePagePrompts> UsePrompts() {
        auto prompts = std::make_shared<VoicePagePrompts>();
        SetPromptHandler(prompts);
        return prompts;
    }

    // The declaration order matters: device_ is built from files_. Both are kept because tests
    // unplug the one and wait for capture ends on the other.
    std::shared_ptr<FileAudioBackend> files_ = std::make_shared<FileAudioBackend>(PlaybackPath(), CapturePath());
    std::shared_ptr<PluggableMicrophone> device_ = std::make_shared<PluggableMicrophone>(files_);
    int64_t now_ = 1000;
    int takes_ = 0;
};

TEST_F(DecorateVoicesTest, VoiceModeShowsRecordingAndImportingAndWithoutAMicrophoneNothingIsInserted) {
    device_->plugged = false;
    OpenInVoiceMode(1);
    EXPECT_TRUE(Visible(CDecorateAlbumTab::kRecordNewVoiceId));
    EXPECT_TRUE(Visible(CDecorateAlbumTab::kImportId));
    EXPECT_FALSE(Visible(CDecorateAlbumTab::kRecordId));
    bool opened = false;
    // Rejecting keeps a dialog that does open from blocking the test, so a failure shows up in the
    // flag instead of a hang. The flag is checked after the press, when the click has run its
    // course.
    test::WhenModalOpens([&opened](QWidget& modal) {
        opened = true;
        static_cast<QDialog&>(modal).reject();
    });
    Press(CDecorateAlbumTab::kRecordNewVoiceId);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"I am sorry, we cannot find a microphone support in your sound card."});
    EXPECT_EQ(document_->CountPhotoDecorations(0), 0);
    EXPECT_FALSE(opened);
    Press(CDecorateAlbumTab::kClipArtModeId);
    EXPECT_FALSE(Visible(CDecorateAlbumTab::kRecordNewVoiceId));
    EXPECT_FALSE(Visible(CDecorateAlbumTab::kImportId));
}

// The program started without a microphone; one plugged in since is found when the user
// asks to record.
TEST_F(DecorateVoicesTest, AMicrophonePluggedInWhileRunningIsFoundForTheRecording) {
    device_->plugged = false;
    OpenRecordingMixer(*device_);
    ASSERT_FALSE(HasMicrophoneSource());
    device_->plugged = true;
    OpenInVoiceMode(1);
    RecordWith(CDecorateAlbumTab::kRecordNewVoiceId, {true, "Plugged"});
    const std::vector<std::string> said = Prompts();
    EXPECT_EQ(std::find(said.begin(), said.end(),
                        "I am sorry, we cannot find a microphone support in your sound card."),
              said.end());
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
}

// Follows one voice through all the places it ends up in: the photo, the file in the collection,
// the gallery and the selection. The scratch files made on the way must be gone at the end.
TEST_F(DecorateVoicesTest, ANewVoiceKeptAsHelloIsOnThePhotoAndInTheCollection) {
    OpenInVoiceMode(1);
    RecordWith(CDecorateAlbumTab::kRecordNewVoiceId, {true, "Hello"});
    ASSERT_EQ(document_->CountPhotoDecorations(0), 1);
    const DecorationItem& voice = *Decoration(0, 0);
    EXPECT_EQ(voice.GetSubKind(), DecorationSubKind::Voice);
    EXPECT_EQ(voice.GetDisplayName(), "Hello");
    const std::string mp3Path = (environment_.Root() / "voice.mp3").string();
    EXPECT_NEAR(Mp3Seconds(voice.GetSoundBytes(), mp3Path), 1.5, 0.2);
    const std::optional<ClipBundle> saved = ClipBundle::Load(SavedVoicePath("Hello"));
    ASSERT_TRUE(saved.has_value());
    // The saved clip's kind 3 marks a voice, the same number the decoration's sub-kind uses in the
    // control refresh.
    EXPECT_EQ(static_cast<int>(saved->header.clipKind), 3);
    EXPECT_GE(GalleryIndexOf("Hello"), 0);
    EXPECT_FALSE(ScratchHolds("voice.wav"));
    EXPECT_FALSE(ScratchHolds("voice.qvc"));
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(page_->GetSelectedDecoration(), &voice);
    EXPECT_TRUE(Visible(CDecorateAlbumTab::kRecordId));

    // Deleted from the collection, the voice stays on the photo.
    LoadGallery();
    // The menu runner picks entry 1 without showing a menu, and the click lands 30 pixels inside
    // the cell. The gallery items are loaded and the cell is looked up by name, since its index
    // depends on the other voices in the folder.
    CDecorationGallery& gallery = *page_->GetGallery();
    gallery.SetMenuRunner([](QMenu&, QPoint) { return 1; });
    const PixelRect cell = gallery.CellRect(GalleryIndexOf("Hello"));
    test::SendRightClick(gallery, {cell.left + 30, cell.top + 30});
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Are you sure you want to delete this voice?"});
    EXPECT_FALSE(fs::exists(SavedVoicePath("Hello")));
    EXPECT_LT(GalleryIndexOf("Hello"), 0);
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
}

// A slash typed in the name must not reach the path as it is: "a/b" becomes "a_b", and no
// subfolder "a" may appear. The decoration takes the cleaned name and points to the saved file.
TEST_F(DecorateVoicesTest, AKeptVoiceIsSavedUnderItsCleanedNameInTheCollectionFolderOfAnyCase) {
    // The user's folder differs in case from the built-in name: it is still the one folder.
    const fs::path shipped = fs::path(GetClipArtFolder()) / "Record Your Voice";
    const fs::path users = fs::path(GetClipArtFolder()) / "record your voice";
    if (fs::exists(shipped)) {
        // Renaming keeps the shipped voices. If there was no such folder, the line after it
        // creates the lower-case one; after a rename it does nothing.
        fs::rename(shipped, users);
    }
    fs::create_directories(users);
    OpenInVoiceMode(1);
    RecordWith(CDecorateAlbumTab::kRecordNewVoiceId, {true, "a/b"});
    ASSERT_EQ(document_->CountPhotoDecorations(0), 1);
    const std::string saved = GetClipArtFolder() + "/record your voice/a_b.kvc";
    EXPECT_TRUE(ClipBundle::Load(saved).has_value());
    EXPECT_EQ(Decoration(0, 0)->GetComponentFile(), saved);
    EXPECT_EQ(Decoration(0, 0)->GetDisplayName(), "a_b");
    EXPECT_GE(GalleryIndexOf("a_b"), 0);
    // On a case-sensitive file system a second folder in the built-in spelling would show up here.
    EXPECT_FALSE(fs::exists(shipped));
    EXPECT_FALSE(fs::exists(users / "a"));
    EXPECT_TRUE(Prompts().empty());
}

// Two different decorations and a selection on the first, not the one inserted last, make a clumsy
// undo visible: removing the wrong place, or leaving the selection on the last one, fails a check.
TEST_F(DecorateVoicesTest, CancellingANewVoiceLeavesThePhotosDecorationsAndSelection) {
    Open(1);
    ASSERT_TRUE(Insert(test::ClipFile("Facial Fun", "Crown"), 200, 200));
    ASSERT_TRUE(Insert(test::ClipFile("Crowd Sound", "Applause"), 500, 300));
    // Sets the selection the way the movie itself reports it; the poll that follows lets the page
    // take it over.
    Flash().SetVariable(QStringLiteral("_root.kvcsel"), QStringLiteral("0"));
    Poll();
    const std::string crown = Decoration(0, 0)->GetComponentFile();
    const std::string applause = Decoration(0, 1)->GetComponentFile();
    // Copied now, so that the comparison after the cancel is with the sound as it was.
    const std::vector<uint8_t> sound = Decoration(0, 1)->GetSoundBytes();
    page_->UseRecordingClock([this] { return now_; });
    Press(CDecorateAlbumTab::kVoiceModeId);
    RecordWith(CDecorateAlbumTab::kRecordNewVoiceId, {.cancel = true});
    EXPECT_EQ(document_->CountPhotoDecorations(0), 2);
    EXPECT_EQ(Decoration(0, 0)->GetComponentFile(), crown);
    EXPECT_EQ(Decoration(0, 1)->GetComponentFile(), applause);
    EXPECT_EQ(Decoration(0, 1)->GetSoundBytes(), sound);
    EXPECT_EQ(Variable("_root.kvcsel"), "0");
    EXPECT_FALSE(ScratchHolds("voice.qvc"));
}

// A voice that is not kept gets the plain name "voice". The second take is shorter and has another
// pitch, so both the bytes and the length prove that the sound was replaced in place and not added
// as a second decoration.
TEST_F(DecorateVoicesTest, RecordingAVoiceAgainReplacesItsSoundAndCancelChangesNothing) {
    OpenInVoiceMode(1);
    RecordWith(CDecorateAlbumTab::kRecordNewVoiceId, {});
    ASSERT_TRUE(Visible(CDecorateAlbumTab::kRecordId));
    const std::vector<uint8_t> first = Decoration(0, 0)->GetSoundBytes();
    EXPECT_EQ(Decoration(0, 0)->GetDisplayName(), "voice");

    // Rewriting the file changes what the next take records. It is done between takes, when no
    // capture is reading it.
    test::WriteTestFile(CapturePath(), VoicePageToneBytes(0.5, 880));
    RecordWith(CDecorateAlbumTab::kRecordId, {});
    ASSERT_EQ(document_->CountPhotoDecorations(0), 1);
    const std::vector<uint8_t> second = Decoration(0, 0)->GetSoundBytes();
    EXPECT_NE(second, first);
    EXPECT_NEAR(Mp3Seconds(second, (environment_.Root() / "again.mp3").string()), 0.5, 0.2);
    EXPECT_EQ(Variable("_root.kvcsel"), "0");

    RecordWith(CDecorateAlbumTab::kRecordId, {.cancel = true});
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
    EXPECT_EQ(Decoration(0, 0)->GetSoundBytes(), second);
    EXPECT_FALSE(ScratchHolds("voice.wav"));
}

// A photo takes ten decorations. Filling it directly through the page is enough, because the limit
// is checked when Import is pressed, before a file is chosen.
TEST_F(DecorateVoicesTest, ImportOnAFullPhotoShowsTheMessageBeforeAnyFileDialog) {
    OpenInVoiceMode(1);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(page_->AddDecorationToPhoto(test::ClipFile("Facial Fun", "Crown"), 0, 100 + i * 20, 200, true));
    }
    bool opened = false;
    test::WhenModalOpens([&opened](QWidget& modal) {
        opened = true;
        static_cast<QDialog&>(modal).reject();
    });
    Press(CDecorateAlbumTab::kImportId);
    EXPECT_EQ(Prompts().back(), "Cannot insert more than 10 cliparts per photo!");
    EXPECT_FALSE(opened);
    EXPECT_EQ(document_->CountPhotoDecorations(0), 10);
}

// The crown is there so that taking the failed import out again can be told from taking out the
// wrong decoration. The list of prompts is compared as a whole, which also proves that the
// question about the collection was not asked.
TEST_F(DecorateVoicesTest, AFileThatIsNoWavIsTakenOutAgainWithoutAQuestion) {
    OpenInVoiceMode(1);
    ASSERT_TRUE(Insert(test::ClipFile("Facial Fun", "Crown"), 200, 200));
    const fs::path text = environment_.DocumentsFolder() / "x.wav";
    test::WriteTestFile(text, std::string("not a sound at all"));
    WhenFileDialogOpens(text.string());
    Press(CDecorateAlbumTab::kImportId);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Cannot read WAV file."});
    ReadyMovie();
    Poll();
    EXPECT_EQ(document_->CountPhotoDecorations(0), 1);
    EXPECT_EQ(Decoration(0, 0)->GetDisplayName(), "Crown");
    EXPECT_FALSE(ScratchHolds("x.qvc"));
}

// The first import says Yes to the collection by default, and the voice is named after the file
// without its extension. The chosen file's folder is remembered in the profile for the next
// import.
TEST_F(DecorateVoicesTest, AnImportedWavIsNamedAfterItsFileAndAnExistingVoiceIsOnlyReplacedWhenAsked) {
    auto prompts = UsePrompts();
    OpenInVoiceMode(1);
    const std::string wav = WriteWavFile("Birthday wish.wav", 0.8);
    WhenFileDialogOpens(wav);
    Press(CDecorateAlbumTab::kImportId);
    EXPECT_EQ(prompts->texts, std::vector<std::string>{"Do you want to save this sound as part of the collection?"});
    ReadyMovie();
    Poll();
    ASSERT_EQ(document_->CountPhotoDecorations(0), 1);
    EXPECT_EQ(Decoration(0, 0)->GetDisplayName(), "Birthday wish");
    EXPECT_EQ(Decoration(0, 0)->GetSubKind(), DecorationSubKind::Voice);
    EXPECT_NEAR(Mp3Seconds(Decoration(0, 0)->GetSoundBytes(), (environment_.Root() / "wish.mp3").string()), 0.8, 0.2);
    const std::string saved = SavedVoicePath("Birthday wish");
    const std::optional<ClipBundle> kept = ClipBundle::Load(saved);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(static_cast<int>(kept->header.clipKind), 3);
    EXPECT_GE(GalleryIndexOf("Birthday wish"), 0);
    EXPECT_EQ(AppProfile().GetString("WAVMusic", "Path", ""), fs::path(wav).parent_path().string());
    EXPECT_FALSE(ScratchHolds("Birthday wish.qvc"));

    // The same name again: the overwrite question comes first, and No keeps the old file.
    const std::optional<std::vector<uint8_t>> before = ReadFileBytes(saved);
    prompts->texts.clear();
    // Keyed by the exact text, so the other question still gets the default Yes and the second one
    // is reached.
    prompts->answers["A recorded voice with the same name already exist. Overwrite?"] = PromptAnswer::No;
    WhenFileDialogOpens(wav);
    Press(CDecorateAlbumTab::kImportId);
    EXPECT_EQ(prompts->texts, (std::vector<std::string>{"Do you want to save this sound as part of the collection?",
                                                        "A recorded voice with the same name already exist. Overwrite?"}));
    EXPECT_EQ(ReadFileBytes(saved), before);
    // No refers to the file in the collection alone: the imported voice is still placed on the
    // photo, which now has two.
    EXPECT_EQ(document_->CountPhotoDecorations(0), 2);
}

// The three cases are no remembered folder, one that no longer exists and one that does. Each
// dialog is rejected, so nothing may be inserted at the end.
TEST_F(DecorateVoicesTest, TheImportDialogStartsInTheLastFolderOrTheDocuments) {
    OpenInVoiceMode(1);
    const std::string wav = WriteWavFile("a.wav", 0.2);
    const struct {
        std::string remembered;
        std::string expected;
    } cases[] = {{"", environment_.DocumentsFolder().string()},
                 {(environment_.Root() / "gone").string(), environment_.DocumentsFolder().string()},
                 {fs::path(wav).parent_path().string(), fs::path(wav).parent_path().string()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remembered);
        AppProfile().SetString("WAVMusic", "Path", c.remembered);
        std::string shown;
        test::WhenModalOpens([&shown](QWidget& modal) {
            auto& files = dynamic_cast<QFileDialog&>(modal);
            shown = files.directory().absolutePath().toStdString();
            files.reject();
        });
        Press(CDecorateAlbumTab::kImportId);
        // Both paths are resolved before comparing, so a temporary folder reached through a
        // symbolic link does not fail the test.
        EXPECT_EQ(fs::weakly_canonical(shown), fs::weakly_canonical(c.expected));
    }
    EXPECT_EQ(document_->CountPhotoDecorations(0), 0);
}

TEST_F(DecorateVoicesTest, ASavedShowCarriesTheVoiceInItsMovie) {
    OpenInVoiceMode(1);
    RecordWith(CDecorateAlbumTab::kRecordNewVoiceId, {});
    Press(CDecorateAlbumTab::kSaveId);
    ASSERT_FALSE(document_->IsModified());
    // Loads the show into a second document, so the checks see what was written to disk and not
    // what the open page still holds in memory. "1 0" is photo 1, place 0: photos count from 1 in
    // these names and places from 0.
    QuintaloeDoc saved;
    ASSERT_TRUE(saved.Load(document_->GetFilePath()));
    const DecorationItem* voice = saved.FindDecorationByName("1 0");
    ASSERT_NE(voice, nullptr);
    ASSERT_EQ(voice->GetSubKind(), DecorationSubKind::Voice);
    const std::vector<uint8_t>& mp3 = voice->GetSoundBytes();
    // The search below uses the bytes from 64 up to 256 of the sound, so a shorter one has to stop
    // the test here.
    ASSERT_GT(mp3.size(), 256u);
    EXPECT_EQ(mp3, Decoration(0, 0)->GetSoundBytes());
    const std::string moviePath = (environment_.Root() / "show.swf").string();
    ASSERT_TRUE(saved.ExtractMovie(moviePath));
    std::optional<std::vector<uint8_t>> movie = ReadFileBytes(moviePath);
    ASSERT_TRUE(movie.has_value());
    if (IsCompressedSwf(*movie)) {
        // Unpacks in place. The tag offsets taken afterwards refer to the unpacked bytes, so this
        // has to come first.
        ASSERT_TRUE(UnCompressSWF(*movie));
    }
    // The sound definitions of the main timeline and of every sprite on it.
    std::vector<test::TagPlace> tags = test::MovieTags(*movie);
    // Walks a fresh list because the loop adds to tags, and growing a vector while iterating over
    // it would invalidate the iterators. One level is enough, as SWF does not allow a sprite
    // definition inside a sprite.
    for (const test::TagPlace& tag : test::MovieTags(*movie)) {
        if (tag.code == SwfTagCode::DefineSprite) {
            const std::vector<test::TagPlace> inner = test::SpriteTags(*movie, tag);
            tags.insert(tags.end(), inner.begin(), inner.end());
        }
    }
    bool found = false;
    for (const test::TagPlace& tag : tags) {
        if (tag.code == SwfTagCode::DefineSound) {
            const auto body = std::span(*movie).subspan(tag.bodyStart, tag.end - tag.bodyStart);
            // Looks for a stretch of the sound inside the tag's body instead of comparing the
            // whole, since the body begins with the tag's own fields before the MP3 data.
            found = found || std::search(body.begin(), body.end(), mp3.begin() + 64, mp3.begin() + 256) != body.end();
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace tarveny
