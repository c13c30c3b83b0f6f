// The voice recording dialog on the file and null sound devices, its clock set by hand:
// the states of a take, the playback, the checks of "Save this recording" and closing.
#include "editing/decorate/record_voice_dlg.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>
#include <filesystem>
#include <thread>

#include "core/files/file_bytes.h"
#include "editing/decorate/voice_collection.h"
#include "media/wav_readers.h"
#include "platform/audio/file_audio_backend.h"
#include "platform/audio/null_audio_backend.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_tone.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The tone is made at this rate and the header of the recorded file is checked against it, so a
// dialog that recorded at another rate fails the tests.
constexpr int kRecordVoiceTestRate = 44100;

// 1.5 s of the test tone as the raw little-endian bytes a microphone would give.
std::vector<uint8_t> RecordVoiceToneBytes() {
    std::vector<uint8_t> bytes;
    // At 44100 samples a second, 1.5 s of mono gives 66150 samples, so the result holds 132300
    // bytes.
    for (int16_t sample : test::MakeTestTone(kRecordVoiceTestRate, 1, 1.5)) {
        // Going through the unsigned type makes the shift below bring in zeros, not the sign: -2
        // becomes 0xFFFE and is stored as FE FF.
        const auto value = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    return bytes;
}

// Holds what a test and its dialog share: the clock, the file device and the tone it hands out.
// Timers are delivered by hand and the clock moves only when a test adds to it, so the length of a
// take doesn't depend on the speed of the machine. The real waits are for the device and for
// posted calls.
class RecordVoiceDlgTest : public test::EnvironmentTest {
protected:
    // The member initializers run before this body, so files_ already has its paths when the
    // capture file is written. The file has to be there by the time a take opens the device.
    RecordVoiceDlgTest() {
        tone_ = RecordVoiceToneBytes();
        test::WriteTestFile(CapturePath(), tone_);
    }

    std::string CapturePath() const { return (environment_.Root() / "capture.raw").string(); }
    std::string PlaybackPath() const { return (environment_.Root() / "playback.raw").string(); }
    // The clock function reads now_ through this fixture, so a dialog must not outlive it; the
    // tests keep theirs in local variables. EnsureInitialized prepares the controls without the
    // window being shown, which most tests never do.
    std::unique_ptr<CRecordVoiceDlg> MakeDialog(std::shared_ptr<AudioBackend> backend) {
        auto dialog = std::make_unique<CRecordVoiceDlg>(nullptr, std::move(backend), [this] { return now_; });
        dialog->EnsureInitialized();
        return dialog;
    }
    // Takes whatever files_ points to at the call, so a test that replaces the device must do it
    // first.
    std::unique_ptr<CRecordVoiceDlg> MakeDialog() { return MakeDialog(files_); }
    // The id must belong to a control of the dialog, since the pointer is used unchecked.
    bool Enabled(CRecordVoiceDlg& dialog, int32_t id) { return dialog.GetDlgItem(id)->isEnabled(); }
    // Calls the handler directly, so a disabled button doesn't stop the command. The tests use
    // this to send Cancel, and the second press of Record, while those buttons are disabled.
    void Press(CRecordVoiceDlg& dialog, int32_t id) { dialog.OnCommand(id, BN_CLICKED); }
    // A whole take: start, the capture file handed out, a second passes, stop, cool down.
    void RecordTake(CRecordVoiceDlg& dialog, int captureEnds) {
        Press(dialog, CRecordVoiceDlg::kRecordId);
        // A failed ASSERT here leaves only this helper, not the calling test, which then goes on
        // to its own checks.
        ASSERT_TRUE(dialog.IsRecordingTake());
        // The device counts capture ends over its whole life, not for each take: the second take
        // on the same device must wait for 2. A refused opening adds nothing to the count.
        ASSERT_TRUE(files_->WaitForCaptureEnds(captureEnds, 30s));
        // Past the 1000 ms after which the seconds timer enables the Record button again.
        now_ += 1500;
        dialog.DeliverTimer(CRecordVoiceDlg::kSecondsTimerId);
        Press(dialog, CRecordVoiceDlg::kRecordId);
        // Until this timer arrives the dialog is still cooling down and its buttons stay disabled.
        dialog.DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
    }
    // Runs the posted calls until the condition holds, for at most 30 seconds.
    template <class Condition>
    bool WaitFor(Condition condition) {
        // Real time, not now_: the device works on its own pace and the hand-set clock would never
        // reach a deadline.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            // The end of a play reaches the dialog through the event loop, so sleeping alone would
            // wait out the whole 30 seconds.
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(5ms);
        }
        // Asked once more, so a condition met just as the deadline passed still counts.
        return condition();
    }
    void SetName(CRecordVoiceDlg& dialog, const char* name) {
        // setText works on a disabled edit too, so a name can be given while "save for later" is
        // off.
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(CRecordVoiceDlg::kNameEditId))->setText(QString::fromUtf8(name));
    }

    // What the device hands out, and so what the samples of a finished take must equal byte for
    // byte.
    std::vector<uint8_t> tone_;
    // Milliseconds. As the clock doesn't start at zero, a dialog that showed the reading itself as
    // the elapsed time would say 5 seconds at the start of a take, not 0.
    int64_t now_ = 5000;
    // Shared with the dialog, so a test can make the device refuse or wait for it while the dialog
    // uses it. The paths come from environment_, which the base class has built by then.
    std::shared_ptr<FileAudioBackend> files_ = std::make_shared<FileAudioBackend>(PlaybackPath(), CapturePath());
};

TEST_F(RecordVoiceDlgTest, ATakeRunsFromIdleThroughRecordingAndCoolingDownToARecording) {
    auto dialog = MakeDialog();
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kPlayId));
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kSaveId));
    EXPECT_TRUE(Enabled(*dialog, CRecordVoiceDlg::kRecordId));
    // The dialog isn't shown, so isVisible would be false for any child; isHidden tells whether
    // the label itself was hidden.
    EXPECT_TRUE(dialog->GetDlgItem(CRecordVoiceDlg::kTimeLabelId)->isHidden());

    Press(*dialog, CRecordVoiceDlg::kRecordId);
    ASSERT_TRUE(dialog->IsRecordingTake());
    EXPECT_FALSE(dialog->GetDlgItem(CRecordVoiceDlg::kTimeLabelId)->isHidden());
    EXPECT_EQ(dialog->GetDlgItemText(CRecordVoiceDlg::kTimeLabelId), "Recording time: 0 seconds");
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kRecordId));
    EXPECT_FALSE(Enabled(*dialog, IDCANCEL));
    // The limit is tested from both sides: at 5999 the take is 999 ms old and can't be stopped
    // yet, at 6000 it is a full second old and can.
    now_ += 999;
    dialog->DeliverTimer(CRecordVoiceDlg::kSecondsTimerId);
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kRecordId));
    now_ += 1;
    dialog->DeliverTimer(CRecordVoiceDlg::kSecondsTimerId);
    EXPECT_TRUE(Enabled(*dialog, CRecordVoiceDlg::kRecordId));
    EXPECT_EQ(dialog->GetDlgItemText(CRecordVoiceDlg::kTimeLabelId), "Recording time: 1 seconds");

    // Without this wait the stop could come before the whole file was handed out, and the samples
    // would fall short of tone_.
    ASSERT_TRUE(files_->WaitForCaptureEnds(1, 30s));
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    EXPECT_TRUE(dialog->IsCoolingDown());
    // Cancel is among them: while it cools down, the dialog can't be left either.
    for (int32_t id : {CRecordVoiceDlg::kRecordId, CRecordVoiceDlg::kPlayId, CRecordVoiceDlg::kSaveId, IDCANCEL}) {
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    }
    EXPECT_TRUE(dialog->GetDlgItem(CRecordVoiceDlg::kTimeLabelId)->isHidden());
    ASSERT_TRUE(dialog->HasTimer(CRecordVoiceDlg::kCoolDownTimerId));
    dialog->DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
    // The timer is good for one delivery; the dialog removes it while handling it.
    EXPECT_FALSE(dialog->HasTimer(CRecordVoiceDlg::kCoolDownTimerId));
    for (int32_t id : {CRecordVoiceDlg::kRecordId, CRecordVoiceDlg::kPlayId, CRecordVoiceDlg::kSaveId, IDCANCEL}) {
        EXPECT_TRUE(Enabled(*dialog, id)) << id;
    }
    EXPECT_TRUE(dialog->HasRecording());
    WavHeader header;
    std::vector<uint8_t> samples;
    // Read back from disk, so this also shows that the file is complete by the end of the cooling
    // down.
    ASSERT_TRUE(ReadWavFile(ScratchVoicePath(), header, samples));
    EXPECT_EQ(header.sampleRate, kRecordVoiceTestRate);
    EXPECT_EQ(header.channels, 1);
    EXPECT_EQ(samples, tone_);
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(RecordVoiceDlgTest, AnEmptyCaptureGivesTheMicrophoneMessageAndNoRecording) {
    // Replaces the tone that the constructor wrote, before any take opens the file.
    test::WriteTestFile(CapturePath(), std::vector<uint8_t>{});
    auto dialog = MakeDialog();
    // An empty file still opens and still reports its end, so the take starts as usual and the
    // failure shows only once it has been stopped. A refused opening fails at the press, with
    // another message.
    RecordTake(*dialog, 1);
    EXPECT_FALSE(dialog->HasRecording());
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kPlayId));
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kSaveId));
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(environment_.Prompts().Texts(),
              std::vector<std::string>{"Unable to record sound. Please check your microphone and sound card"});
}

TEST_F(RecordVoiceDlgTest, ARefusedTakeLeavesTheEarlierOneUsable) {
    auto dialog = MakeDialog();
    // First a refusal with nothing recorded yet, then below one with a finished take that could be
    // lost.
    files_->SetRefuseToOpen(true);
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    EXPECT_FALSE(dialog->IsRecordingTake());
    EXPECT_FALSE(dialog->HasRecording());
    EXPECT_EQ(environment_.Prompts().Texts(), std::vector<std::string>{"Unable to record sound!"});

    files_->SetRefuseToOpen(false);
    RecordTake(*dialog, 1);
    ASSERT_TRUE(dialog->HasRecording());
    // The bytes before the refused take, to compare with the file after it.
    const std::optional<std::vector<uint8_t>> take = ReadFileBytes(ScratchVoicePath());
    files_->SetRefuseToOpen(true);
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    EXPECT_FALSE(dialog->IsRecordingTake());
    // Messages pile up over the test, so the newest is the last one.
    EXPECT_EQ(environment_.Prompts().Texts().back(), "Unable to record sound!");
    // A take that can't open the device must leave the file of the earlier take untouched.
    EXPECT_EQ(ReadFileBytes(ScratchVoicePath()), take);
    EXPECT_TRUE(dialog->HasRecording());
    EXPECT_TRUE(Enabled(*dialog, CRecordVoiceDlg::kPlayId));
}

TEST_F(RecordVoiceDlgTest, PlayingSendsTheTakeToTheDeviceAndTheEndEnablesRecordingAgain) {
    auto dialog = MakeDialog();
    RecordTake(*dialog, 1);
    Press(*dialog, CRecordVoiceDlg::kPlayId);
    EXPECT_TRUE(dialog->IsPlayingTake());
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kRecordId));
    // IsPlayingTake turns false only after the posted end of the play has run, which WaitFor lets
    // happen.
    ASSERT_TRUE(WaitFor([&] { return !dialog->IsPlayingTake(); }));
    EXPECT_TRUE(Enabled(*dialog, CRecordVoiceDlg::kRecordId));
    EXPECT_EQ(dialog->GetDlgItem(CRecordVoiceDlg::kPlayId)->toolTip(), "Play");
    const std::optional<std::vector<uint8_t>> played = ReadFileBytes(PlaybackPath());
    ASSERT_TRUE(played.has_value());
    // The device may get more bytes than the take holds, so only the beginning is compared. This
    // must be an ASSERT: with fewer bytes, std::equal would read past the end of played.
    ASSERT_GE(played->size(), tone_.size());
    EXPECT_TRUE(std::equal(tone_.begin(), tone_.end(), played->begin()));
    // A second take after the play is recorded as the first was.
    RecordTake(*dialog, 2);
    EXPECT_TRUE(dialog->HasRecording());
    EXPECT_TRUE(environment_.Prompts().Texts().empty());
}

TEST_F(RecordVoiceDlgTest, WithoutSaveForLaterSaveClosesWithOkWhateverTheName) {
    // "a_b" is also the cleaned form of a voice that is already kept: not kept now, it
    // asks nothing.
    fs::create_directories(fs::path(SavedVoicePath("a_b")).parent_path());
    test::WriteTestFile(SavedVoicePath("a_b"), std::vector<uint8_t>{1, 2, 3});
    // An empty name, a blank one, one with a slash, one already taken and one that climbs out of
    // the folder: each would matter if the voice were kept under its name.
    for (const char* name : {"", "   ", "a/b", "a_b", "../x"}) {
        SCOPED_TRACE(name);
        // A new device for each round starts the count of capture ends at zero, which
        // RecordTake(*dialog, 1) relies on. It must come before MakeDialog.
        files_ = std::make_shared<FileAudioBackend>(PlaybackPath(), CapturePath());
        auto dialog = MakeDialog();
        // Neither IDOK nor IDCANCEL, so a result that differs afterwards was set by closing.
        dialog->setResult(-1);
        RecordTake(*dialog, 1);
        SetName(*dialog, name);
        Press(*dialog, CRecordVoiceDlg::kSaveId);
        EXPECT_EQ(dialog->result(), IDOK);
        EXPECT_FALSE(dialog->GetSaveForLater());
        EXPECT_TRUE(environment_.Prompts().Texts().empty());
    }
}

TEST_F(RecordVoiceDlgTest, SaveForLaterChecksTheCleanedName) {
    auto dialog = MakeDialog();
    RecordTake(*dialog, 1);
    EXPECT_FALSE(Enabled(*dialog, CRecordVoiceDlg::kNameEditId));
    // A click on the label turns the choice on, just as one on its box would.
    dialog->OnCommand(CRecordVoiceDlg::kSaveForLaterLabelId, STN_CLICKED);
    ASSERT_TRUE(dialog->GetSaveForLater());
    EXPECT_TRUE(Enabled(*dialog, CRecordVoiceDlg::kNameEditId));

    // Spaces alone count as no name, and the dialog stays open for another try.
    SetName(*dialog, "   ");
    Press(*dialog, CRecordVoiceDlg::kSaveId);
    EXPECT_EQ(environment_.Prompts().Texts(), std::vector<std::string>{"Please specify name for this recorded voice"});
    EXPECT_NE(dialog->result(), IDOK);

    // An existing voice of the cleaned name is asked about; No keeps the dialog open.
    fs::create_directories(fs::path(SavedVoicePath("a_b")).parent_path());
    test::WriteTestFile(SavedVoicePath("a_b"), std::vector<uint8_t>{1, 2, 3});
    environment_.Prompts().SetAnswer(PromptAnswer::No);
    // Cleaning turns the slash into an underscore, so "a/b" meets the kept "a_b". A check of the
    // name as typed would miss it.
    SetName(*dialog, "a/b");
    Press(*dialog, CRecordVoiceDlg::kSaveId);
    EXPECT_EQ(dialog->GetName(), "a_b");
    EXPECT_EQ(environment_.Prompts().Texts().back(), "A recorded voice with the same name already exist. Overwrite?");
    EXPECT_NE(dialog->result(), IDOK);
    environment_.Prompts().SetAnswer(PromptAnswer::Yes);
    // The name is not entered again: after a No the dialog still holds it, and only the answer
    // differs this time.
    Press(*dialog, CRecordVoiceDlg::kSaveId);
    EXPECT_EQ(dialog->result(), IDOK);
    EXPECT_EQ(dialog->GetName(), "a_b");
}

TEST_F(RecordVoiceDlgTest, EscapeAndCancelDoNothingWhileATakeRuns) {
    auto dialog = MakeDialog();
    dialog->setResult(-1);
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    ASSERT_TRUE(dialog->IsRecordingTake());
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack.
    // QDialog turns the Escape key into reject().
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.get(), &escape);
    // reject is virtual, so the call through the base class still reaches the dialog's own
    // handling.
    static_cast<QDialog&>(*dialog).reject();
    Press(*dialog, IDCANCEL);
    EXPECT_TRUE(dialog->IsRecordingTake());
    EXPECT_EQ(dialog->result(), -1);
    now_ += 1000;
    // The seconds timer wasn't delivered, so nothing has enabled the button again; the direct
    // command stops the take all the same.
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    static_cast<QDialog&>(*dialog).reject();
    // Cooling down refuses as recording did. Only after its timer does the same call close the
    // dialog.
    EXPECT_EQ(dialog->result(), -1);
    dialog->DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
    static_cast<QDialog&>(*dialog).reject();
    EXPECT_EQ(dialog->result(), IDCANCEL);
}

TEST_F(RecordVoiceDlgTest, TheCloseBoxLeavesTheDialogOpenWhileATakeRunsOrCoolsDown) {
    auto dialog = MakeDialog();
    dialog->setResult(-1);
    // Needed for the isVisible checks, which could not tell a closed dialog from one that was
    // never shown.
    dialog->show();
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    ASSERT_TRUE(dialog->IsRecordingTake());
    // close() returns false when the close event was ignored.
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->IsRecordingTake());

    now_ += 1000;
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    ASSERT_TRUE(dialog->IsCoolingDown());
    EXPECT_FALSE(dialog->close());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), -1);

    dialog->DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->isVisible());
    // Closing by the box gives the same result as Cancel.
    EXPECT_EQ(dialog->result(), IDCANCEL);
}

TEST_F(RecordVoiceDlgTest, OnTheNullDeviceARecordingOfSilencePlaysToItsEnd) {
    auto null = std::make_shared<NullAudioBackend>();
    auto dialog = MakeDialog(null);
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    ASSERT_TRUE(dialog->IsRecordingTake());
    // The null microphone hands out silence in real time.
    std::this_thread::sleep_for(200ms);
    // Two clocks run here: the real 200 ms fill the take with samples, the hand-set second is what
    // the dialog measures.
    now_ += 1000;
    Press(*dialog, CRecordVoiceDlg::kRecordId);
    dialog->DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
    ASSERT_TRUE(dialog->HasRecording());
    WavHeader header;
    std::vector<uint8_t> samples;
    ASSERT_TRUE(ReadWavFile(ScratchVoicePath(), header, samples));
    // Needed beside the next check, as all_of is also true for no samples at all.
    EXPECT_GT(header.frames, 0);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](uint8_t b) { return b == 0; }));
    Press(*dialog, CRecordVoiceDlg::kPlayId);
    EXPECT_TRUE(dialog->IsPlayingTake());
    EXPECT_TRUE(WaitFor([&] { return !dialog->IsPlayingTake(); }));
}

TEST_F(RecordVoiceDlgTest, DestroyingTheDialogStopsATakeOrAPlay) {
    auto null = std::make_shared<NullAudioBackend>();
    {
        auto dialog = MakeDialog(null);
        Press(*dialog, CRecordVoiceDlg::kRecordId);
        ASSERT_TRUE(dialog->IsRecording());
        // Time for the null microphone to hand out some silence before the end of the block
        // destroys the dialog in the middle of its take.
        std::this_thread::sleep_for(50ms);
    }
    // The take was stopped, not abandoned: its sizes were written and it replaced the file.
    WavHeader header;
    ASSERT_TRUE(ReadWavHeader(ScratchVoicePath(), header));
    EXPECT_EQ(header.sampleRate, kRecordVoiceTestRate);
    {
        auto dialog = MakeDialog(null);
        Press(*dialog, CRecordVoiceDlg::kRecordId);
        now_ += 1000;
        std::this_thread::sleep_for(100ms);
        Press(*dialog, CRecordVoiceDlg::kRecordId);
        dialog->DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
        Press(*dialog, CRecordVoiceDlg::kPlayId);
        // The block ends here with the play still running. Nothing is checked afterwards; the
        // destructor has to stop the play and return.
        ASSERT_TRUE(dialog->IsPlaying());
    }
}

}  // namespace
}  // namespace tarveny
