/*
 * Runs a voice recorder whose flags recording_, coolingDown_, playing_ and recordingExists_ decide
 * what the user may do. Recording, playing and timer events change the flags and then call
 * UpdateControls, which derives the enabled controls from them. A take goes from StartTake through
 * the seconds timer to StopTake, then through a short cool-down before the other actions open
 * again. Saving and cancelling both leave through Close, which stops sound and timers before the
 * dialog ends. The end of a playback is queued to the interface thread, so the worker does not
 * change the flags itself.
 */
#include "editing/decorate/record_voice_dlg.h"

#include <QLineEdit>
#include <QMetaObject>

#include <chrono>
#include <filesystem>

#include "core/text/file_names.h"
#include "editing/decorate/voice_collection.h"
#include "media/recording_mixer.h"
#include "media/wav_readers.h"
#include "platform/drawing/cdc.h"
#include "platform/prompt_service.h"
#include "platform/thread_hand_off.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/theme.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kRecordVoiceBackground = 0xFFFFFF;
constexpr uint32_t kRecordVoiceNameBoxColor = 0xFBF8F3;
constexpr int32_t kRecordVoiceNameBoxMargin = 4;
constexpr int32_t kRecordVoiceSkin = 169;
constexpr int32_t kRecordVoiceCheckStrip = 407;
constexpr int32_t kRecordVoiceStyledLabels[] = {CRecordVoiceDlg::kNameLabelId, CRecordVoiceDlg::kSaveForLaterLabelId,
                                                CRecordVoiceDlg::kTimeLabelId};
constexpr HoverButtonLook kRecordVoiceStartLook = {CRecordVoiceDlg::kRecordId, 414, "Start recording"};
constexpr HoverButtonLook kRecordVoiceStopLook = {CRecordVoiceDlg::kRecordId, 164, "Stop recording"};
constexpr HoverButtonLook kRecordVoicePlayLook = {CRecordVoiceDlg::kPlayId, 163, "Play"};
constexpr HoverButtonLook kRecordVoicePlayingLook = {CRecordVoiceDlg::kPlayId, 164, "Play"};
constexpr HoverButtonLook kRecordVoiceButtons[] = {
    kRecordVoiceStartLook,
    kRecordVoicePlayLook,
    {CRecordVoiceDlg::kSaveId, 415, "Save this recording"},
    {IDCANCEL, 260, "Cancel"},
};

// Our recorder writes the header before any sound, so a file that merely exists proves
// nothing: a take counts once it holds a sample frame.
bool RecordingHasSound(const std::string& path) {
    WavHeader header;
    return ReadWavHeader(path, header) && header.frames > 0;
}

std::string RecordingTimeText(int64_t seconds) {
    return "Recording time: " + std::to_string(seconds) + " seconds";
}

}  // namespace

CRecordVoiceDlg::MillisecondClock CRecordVoiceDlg::SteadyClock() {
    // steady_clock does not jump when the system time is set, so the elapsed time of a take cannot
    // leap or turn negative.
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

CRecordVoiceDlg::CRecordVoiceDlg(QWidget* parent, std::shared_ptr<AudioBackend> backend, MillisecondClock clock)
    : CAppDialog(kTemplateId, parent, kRecordVoiceBackground),
      VoiceRecorder(std::move(backend)),
      clock_(std::move(clock)) {
    SetCaption("Recording voice");
}

CRecordVoiceDlg::~CRecordVoiceDlg() {
    // Close has already done this on the usual way out, but a dialog destroyed without it would
    // otherwise leave a take or the timers running.
    OnDestroy();
}

bool CRecordVoiceDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SelectMicrophoneSource();
    SetSkinBitmap(kRecordVoiceSkin);
    if (QWidget* edit = GetDlgItem(kNameEditId)) {
        edit->setFont(font());
    }
    for (int32_t id : kRecordVoiceStyledLabels) {
        AttachLabel(id, 3);
    }
    AttachHoverButtons(kRecordVoiceButtons);
    saveForLaterCheck_ = Attach(kSaveForLaterCheckId, new CPictureCheck(kRecordVoiceCheckStrip));
    UpdateControls();
    return true;
}

void CRecordVoiceDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kNameEditId, name_);
}

void CRecordVoiceDlg::Apply() {
    // Fills name_ from the edit through DoDataExchange, so the cleaning below works on what the
    // user typed last.
    UpdateData(true);
    name_ = MakeValidFileName(name_, BlankRule::Keep);
    UpdateControls();
}

// Recording ------------------------------------------------------------------------------------

void CRecordVoiceDlg::OnRecord() {
    if (recording_) {
        StopTake();
    } else {
        StartTake();
    }
    UpdateControls();
}

void CRecordVoiceDlg::StartTake() {
    // A play that is still sounding out its last buffers would keep the device.
    StopPlaying();
    playing_ = false;
    ShowPlayLook();
    if (!StartRecording(ScratchVoicePath())) {
        // An earlier take stays as it was and stays usable.
        recordingExists_ = RecordingHasSound(ScratchVoicePath());
        Prompt({PromptKind::Error, "Unable to record sound!"});
        return;
    }
    recording_ = true;
    // Read only once recording has started, so the time spent starting it counts neither towards
    // the first second nor in the time shown.
    recordingStart_ = clock_();
    SetTimer(kSecondsTimerId, kFirstSecondMilliseconds);
    SetHoverButtonLook(kRecordVoiceStopLook);
    SetDlgItemText(kTimeLabelId, RecordingTimeText(0));
}

void CRecordVoiceDlg::StopTake() {
    KillTimer(kSecondsTimerId);
    recording_ = false;
    // Set before the possible error prompt, so that saving, cancelling and the check box stay
    // refused until the cool-down timer has run.
    coolingDown_ = true;
    StopRecording();
    // Looked at only after StopRecording, because the take replaces "voice.wav" when it stops.
    recordingExists_ = RecordingHasSound(ScratchVoicePath());
    if (!recordingExists_) {
        Prompt({PromptKind::Error, "Unable to record sound. Please check your microphone and sound card"});
    }
    SetHoverButtonLook(kRecordVoiceStartLook);
    SetTimer(kCoolDownTimerId, kCoolDownMilliseconds);
}

void CRecordVoiceDlg::OnTimer(int32_t id) {
    switch (id) {
        case kCoolDownTimerId:
            // Killed on its first tick, which makes the cool-down a single wait of 500 ms.
            KillTimer(kCoolDownTimerId);
            coolingDown_ = false;
            UpdateControls();
            return;
        case kSecondsTimerId:
            // Whole seconds only: 2300 ms since the start shows 2. The refresh that follows also
            // enables the stop button once the first second has passed.
            SetDlgItemText(kTimeLabelId, RecordingTimeText((clock_() - recordingStart_) / 1000));
            UpdateControls();
            return;
        default:
            CAppDialog::OnTimer(id);
            return;
    }
}

bool CRecordVoiceDlg::InFirstSecond() const {
    return recording_ && clock_() - recordingStart_ < kFirstSecondMilliseconds;
}

// Playing --------------------------------------------------------------------------------------

void CRecordVoiceDlg::OnPlay() {
    // Also ends a play that is still sounding out after its data ran out.
    StopPlaying();
    // playing_ still tells the state before StopPlaying, so a click during a play ends it and a
    // click at rest starts one. A failed start leaves the flag false.
    if (playing_) {
        playing_ = false;
    } else {
        // Raised before the play starts, so that a very short play whose end comes at once already
        // carries the new number.
        ++playGeneration_;
        playing_ = StartPlaying(ScratchVoicePath());
    }
    ShowPlayLook();
    UpdateControls();
}

void CRecordVoiceDlg::ShowPlayLook() {
    SetHoverButtonLook(playing_ ? kRecordVoicePlayingLook : kRecordVoicePlayLook);
}

// The generation is read here and travels with the queued call by value. Read later on the
// interface thread, it would always match the current play, and the test in OnPlaybackEnded could
// no longer tell an old end from a new one.
void CRecordVoiceDlg::OnPlaybackFinished() {
    const int32_t generation = playGeneration_;
    QMetaObject::invokeMethod(this, HandedOffCall([this, generation] { OnPlaybackEnded(generation); }),
                              Qt::QueuedConnection);
}

// The device plays out what it holds by itself; only the look and the flag change here.
void CRecordVoiceDlg::OnPlaybackEnded(int32_t generation) {
    // The second test covers a play the user stopped: its number is still the current one, but the
    // look has already been reset.
    if (generation != playGeneration_ || !playing_) {
        return;
    }
    playing_ = false;
    ShowPlayLook();
    UpdateControls();
}

// Saving and closing ---------------------------------------------------------------------------

void CRecordVoiceDlg::ToggleSaveForLater() {
    if (recording_ || coolingDown_) {
        return;
    }
    saveForLater_ = !saveForLater_;
    UpdateControls();
}

// The name is cleaned before it is checked, so the check and the caller see the same
// name and no raw text reaches a path.
void CRecordVoiceDlg::OnSave() {
    if (!recordingExists_ || recording_ || coolingDown_) {
        return;
    }
    Apply();
    // A recording for immediate use needs no name, so neither the empty-name test nor the
    // overwrite question applies.
    if (!saveForLater_) {
        Close(IDOK);
        return;
    }
    if (name_.empty()) {
        Prompt({PromptKind::Error, "Please specify name for this recorded voice"});
        return;
    }
    std::error_code error;
    if (std::filesystem::exists(SavedVoicePath(name_), error) &&
        Prompt({PromptKind::Question, "A recorded voice with the same name already exist. Overwrite?",
                PromptButtons::YesNo}) != PromptAnswer::Yes) {
        return;
    }
    Close(IDOK);
}

void CRecordVoiceDlg::OnOK() {
    OnSave();
}

void CRecordVoiceDlg::OnCancel() {
    if (recording_ || coolingDown_) {
        return;
    }
    Close(IDCANCEL);
}

void CRecordVoiceDlg::Close(int32_t result) {
    // Sound and timers are stopped before the caller gets control back and takes the recording
    // from the scratch path.
    OnDestroy();
    EndDialog(result);
}

// Can run twice, from Close and again from the destructor. The first run clears recording_, so the
// second does not stop the take again.
void CRecordVoiceDlg::OnDestroy() {
    if (recording_) {
        KillTimer(kSecondsTimerId);
        StopRecording();
        recording_ = false;
    }
    KillTimer(kCoolDownTimerId);
    coolingDown_ = false;
    StopPlaying();
    playing_ = false;
}

// Controls -------------------------------------------------------------------------------------

void CRecordVoiceDlg::UpdateControls() {
    const bool settled = !recording_ && !coolingDown_;
    ShowDlgItem(kTimeLabelId, recording_);
    // Null until OnInitDialog has attached the control, so an earlier refresh passes over it.
    if (saveForLaterCheck_ != nullptr) {
        saveForLaterCheck_->SetCheck(saveForLater_);
        saveForLaterCheck_->Enable(settled);
    }
    EnableDlgItem(kSaveForLaterLabelId, settled);
    EnableDlgItem(IDCANCEL, settled);
    EnableDlgItem(kNameEditId, saveForLater_ && settled);
    EnableDlgItem(kSaveId, recordingExists_ && settled);
    EnableDlgItem(kPlayId, recordingExists_ && settled);
    // Stays enabled during a take after its first second, since the same button stops it. It is
    // off during a play, which has to end before a new take can begin.
    EnableDlgItem(kRecordId, !playing_ && !coolingDown_ && !InFirstSecond());
    CAppDialog::UpdateControls();
}

void CRecordVoiceDlg::OnCommand(int32_t id, int32_t code) {
    // Buttons report BN_CLICKED and static labels STN_CLICKED, so a click on the label can toggle
    // the option like one on the box.
    if (code == BN_CLICKED || code == STN_CLICKED) {
        switch (id) {
            case kRecordId:
                OnRecord();
                return;
            case kPlayId:
                OnPlay();
                return;
            case kSaveId:
                OnSave();
                return;
            case kSaveForLaterCheckId:
            case kSaveForLaterLabelId:
                ToggleSaveForLater();
                return;
            default:
                break;
        }
    }
    CAppDialog::OnCommand(id, code);
}

void CRecordVoiceDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    const QWidget* edit = GetDlgItem(kNameEditId);
    if (edit == nullptr) {
        return;
    }
    // QRect's right() and bottom() are the last pixels inside, so 1 is added to reach the outer
    // edge: an edit at left 100 and 50 wide has right() 149 and gets a box from 96 to 154.
    const QRect place = edit->geometry();
    DrawRoundBox(dc,
                 {place.left() - kRecordVoiceNameBoxMargin, place.top() - kRecordVoiceNameBoxMargin,
                  place.right() + 1 + kRecordVoiceNameBoxMargin, place.bottom() + 1 + kRecordVoiceNameBoxMargin},
                 2, kRecordVoiceNameBoxColor, true);
}

}  // namespace tarveny
