// The gallery entries of the voice recording dialog: idle, during a take with its time,
// and with a take and "Save voice for later use" on. The takes come from the file sound
// device over a tone made here, so no microphone is needed. Linked as an object library,
// so that its registration always runs.
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "editing/decorate/record_voice_dlg.h"
#include "platform/audio/file_audio_backend.h"
#include "ui/gallery/gallery_entries.h"
#include "ui/gallery/sample_pictures.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int64_t kRecordVoiceGalleryStart = 10000;

// Half a second of a 440 Hz tone as 16-bit mono samples at 44100 Hz.
std::vector<uint8_t> RecordVoiceGalleryTone() {
    std::vector<uint8_t> bytes;
    for (int frame = 0; frame < 22050; ++frame) {
        const double value = 12000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * frame / 44100.0);
        const auto sample = static_cast<uint16_t>(static_cast<int16_t>(value));
        bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
        bytes.push_back(static_cast<uint8_t>(sample >> 8));
    }
    return bytes;
}

struct RecordVoiceGalleryDevice {
    std::shared_ptr<FileAudioBackend> backend;
    std::shared_ptr<int64_t> now = std::make_shared<int64_t>(kRecordVoiceGalleryStart);
};

// A dialog over the file device whose microphone gives the capture bytes.
std::unique_ptr<CRecordVoiceDlg> RecordVoiceGalleryDialog(const std::string& name, const std::vector<uint8_t>& capture,
                                                          RecordVoiceGalleryDevice& device) {
    device.backend = std::make_shared<FileAudioBackend>(WriteSampleFile(name + "-playback.raw", {}),
                                                        WriteSampleFile(name + "-capture.raw", capture));
    auto dialog = std::make_unique<CRecordVoiceDlg>(nullptr, device.backend, [now = device.now] { return *now; });
    dialog->EnsureInitialized();
    return dialog;
}

std::unique_ptr<QWidget> RecordVoiceIdleEntry() {
    RecordVoiceGalleryDevice device;
    return RecordVoiceGalleryDialog("voice-idle", {}, device);
}

// Three seconds into a take: the time shows and stop is offered.
std::unique_ptr<QWidget> RecordVoiceRecordingEntry() {
    RecordVoiceGalleryDevice device;
    auto dialog = RecordVoiceGalleryDialog("voice-recording", {}, device);
    dialog->OnRecord();
    *device.now += 3000;
    dialog->DeliverTimer(CRecordVoiceDlg::kSecondsTimerId);
    return dialog;
}

std::unique_ptr<QWidget> RecordVoiceRecordedEntry() {
    RecordVoiceGalleryDevice device;
    auto dialog = RecordVoiceGalleryDialog("voice-recorded", RecordVoiceGalleryTone(), device);
    dialog->OnRecord();
    device.backend->WaitForCaptureEnds(1, std::chrono::seconds(30));
    *device.now += 1500;
    dialog->OnRecord();
    dialog->DeliverTimer(CRecordVoiceDlg::kCoolDownTimerId);
    dialog->OnCommand(CRecordVoiceDlg::kSaveForLaterLabelId, STN_CLICKED);
    dialog->SetDlgItemText(CRecordVoiceDlg::kNameEditId, "Happy birthday");
    return dialog;
}

const bool kRecordVoiceRegistered = AddGalleryEntries({
    {"record-voice-idle", RecordVoiceIdleEntry},
    {"record-voice-recording", RecordVoiceRecordingEntry},
    {"record-voice-recorded", RecordVoiceRecordedEntry},
});

}  // namespace
}  // namespace tarveny
