/*
 * Records to or plays from one WAV file at a time, with file_ shared between the caller and the
 * device threads under fileMutex_. A start opens the file before the device, since the callbacks
 * need it from their first buffer, and a stop halts the device before closing it. While file_ is
 * set no other start succeeds.
 */
#include "media/voice_recorder.h"

#include "platform/prompt_service.h"

namespace tarveny {

VoiceRecorder::VoiceRecorder(std::shared_ptr<AudioBackend> backend) : player_(backend), recorder_(backend) {
    recorder_.SetBufferCallback([this](WaveBuffer& buffer) { OnRecordedBuffer(buffer); });
    player_.SetBufferCallback([this](WaveBuffer& buffer) { OnPlaybackBufferNeeded(buffer); });
}

VoiceRecorder::~VoiceRecorder() {
    // Both callbacks capture this, so the devices stop before the members they use are destroyed.
    recorder_.Stop();
    player_.Stop();
}

bool VoiceRecorder::StartRecording(const std::string& path) {
    {
        std::lock_guard lock(fileMutex_);
        if (file_ || recorder_.IsRecording() || player_.IsPlaying()) {
            return false;
        }
        auto file = std::make_unique<WaveFile>(path, static_cast<const WaveFormat&>(recorder_));
        if (!file->IsOpen()) {
            return false;
        }
        file_ = std::move(file);
    }
    if (recorder_.Start()) {
        return true;
    }
    // The take was going to a temporary file: an earlier take at the path stays as it was.
    std::lock_guard lock(fileMutex_);
    file_->Discard();
    file_.reset();
    return false;
}

void VoiceRecorder::StopRecording() {
    recorder_.Stop();
    CloseFile(WaveFileMode::Writing);
}

bool VoiceRecorder::StartPlaying(const std::string& path) {
    WaveFormat format;
    {
        std::lock_guard lock(fileMutex_);
        if (file_ || recorder_.IsRecording() || player_.IsPlaying()) {
            return false;
        }
        auto file = std::make_unique<WaveFile>(path);
        if (!file->IsOpen()) {
            WarningBox("Unable to open file");
            return false;
        }
        format = *file;
        file_ = std::move(file);
    }
    if (player_.Start(&format)) {
        return true;
    }
    CloseFile(WaveFileMode::Reading);
    return false;
}

void VoiceRecorder::StopPlaying() {
    player_.Stop();
    CloseFile(WaveFileMode::Reading);
}

void VoiceRecorder::CloseFile(WaveFileMode mode) {
    std::lock_guard lock(fileMutex_);
    // The mode check keeps StopRecording from closing a file that is being played, and StopPlaying
    // from closing one being recorded.
    if (file_ && file_->GetMode() == mode) {
        file_.reset();
    }
}

void VoiceRecorder::OnRecordedBuffer(WaveBuffer& buffer) {
    bool written = false;
    {
        std::lock_guard lock(fileMutex_);
        written = file_ && file_->Write(buffer);
    }
    if (!written) {
        // The failed take stays in file_ until StopRecording closes it.
        recorder_.Stop();
    }
}

void VoiceRecorder::OnPlaybackBufferNeeded(WaveBuffer& buffer) {
    {
        std::lock_guard lock(fileMutex_);
        if (!file_ || file_->GetMode() != WaveFileMode::Reading) {
            buffer.SetSize(0);
            return;
        }
        if (file_->Read(buffer)) {
            return;
        }
        file_.reset();
    }
    // Runs on the device thread with fileMutex_ released, so it can call StopPlaying, which locks
    // it again. If the failed read left bytes in the buffer they are still played, and the next
    // call ends the playback with size 0.
    OnPlaybackFinished();
}

}  // namespace tarveny
