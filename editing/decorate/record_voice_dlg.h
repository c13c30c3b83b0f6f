#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/voice_recorder.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;

// "Recording voice": records the user's voice from the selected microphone into the
// scratch "voice.wav", plays it back, and names it when the user keeps it for later use.
// The caller runs it modally and, on IDOK, takes the recording from ScratchVoicePath()
// and reads GetSaveForLater() and GetName(); the dialog changes nothing else.
//
// States: idle -> recording (timer 1 counts the seconds; stop is offered after the first
// second) -> cooling down (timer 15, 500 ms, every button disabled) -> idle with a
// recording. A new take replaces "voice.wav" only when it stops.
class CRecordVoiceDlg final : public CAppDialog, public VoiceRecorder {
public:
    static constexpr int32_t kTemplateId = 376;
    static constexpr int32_t kRecordId = 1573;
    static constexpr int32_t kPlayId = 1706;
    static constexpr int32_t kSaveId = 1572;
    static constexpr int32_t kSaveForLaterCheckId = 1677;
    static constexpr int32_t kSaveForLaterLabelId = 1568;
    static constexpr int32_t kNameLabelId = 1569;
    static constexpr int32_t kNameEditId = 1570;
    static constexpr int32_t kTimeLabelId = 1571;
    static constexpr int32_t kSecondsTimerId = 1;
    static constexpr int32_t kCoolDownTimerId = 15;
    static constexpr int32_t kFirstSecondMilliseconds = 1000;
    static constexpr int32_t kCoolDownMilliseconds = 500;

    // A steady clock in milliseconds.
    using MillisecondClock = std::function<int64_t()>;
    // The monotonic clock.
    static MillisecondClock SteadyClock();

    explicit CRecordVoiceDlg(QWidget* parent, std::shared_ptr<AudioBackend> backend = DefaultAudioBackend(),
                             MillisecondClock clock = SteadyClock());
    ~CRecordVoiceDlg() override;

    // The voice's name, made a valid file name (blanks kept) by Apply.
    const std::string& GetName() const { return name_; }
    bool GetSaveForLater() const { return saveForLater_; }
    void SetSaveForLater(bool save) { saveForLater_ = save; }

    bool IsRecordingTake() const { return recording_; }
    bool IsCoolingDown() const { return coolingDown_; }
    bool HasRecording() const { return recordingExists_; }
    bool IsPlayingTake() const { return playing_; }

    void OnRecord();
    void OnPlay();
    void OnSave();
    void ToggleSaveForLater();
    // Stops the take and the playback and the timers; the destructor calls it too.
    void OnDestroy();

    void OnTimer(int32_t id) override;
    void UpdateControls() override;
    void Apply() override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    // Enter and OK take the same road as "Save this recording".
    void OnOK() override;
    // Nothing while a take runs or cools down, like the disabled Cancel button.
    void OnCancel() override;
    void OnEraseBkgnd(CDC& dc) override;
    // On the playback worker: hands the end over to the interface thread.
    void OnPlaybackFinished() override;

private:
    void StartTake();
    void StopTake();
    void OnPlaybackEnded(int32_t generation);
    void ShowPlayLook();
    bool InFirstSecond() const;
    void Close(int32_t result);

    MillisecondClock clock_;
    std::string name_ = "New voice";
    bool saveForLater_ = false;
    bool recording_ = false;
    int64_t recordingStart_ = 0;
    bool coolingDown_ = false;
    bool recordingExists_ = false;
    bool playing_ = false;
    // Which play the worker's end belongs to: an end that arrives after another play
    // began is ignored.
    std::atomic<int32_t> playGeneration_{0};
    CPictureCheck* saveForLaterCheck_ = nullptr;
};

}  // namespace tarveny
