#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "media/sound_in.h"
#include "media/sound_out_thread.h"
#include "media/wave_file.h"

namespace tarveny {

// Records the user's voice into a WAV file and plays a WAV file back; dialogs with a
// voice or sound feature inherit it. The file is used only under a lock, by the recording
// worker (writes), the playback worker (reads, and closes it at the end of the data) and
// the caller (opens and closes it). Idle, recording or playing: one at a time.
//
// A class that overrides OnPlaybackFinished calls StopPlaying in its own destructor, so
// the worker never calls into a half-destroyed object.
class VoiceRecorder {
public:
    explicit VoiceRecorder(std::shared_ptr<AudioBackend> backend = DefaultAudioBackend());
    virtual ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Starts recording in the recording format (PCM 16-bit 44100 Hz mono) into a
    // temporary file beside the path. False while recording or playing, or when the file
    // cannot be created or the device opened; a file already at the path (an earlier take)
    // is then left as it was.
    bool StartRecording(const std::string& path);
    // Stops recording, keeping everything captured: the WAV file, with its sizes, replaces
    // the file at the path. Nothing when not recording.
    void StopRecording();
    // Plays the WAV file. A file that cannot be read shows its message and then "Unable to
    // open file"; false then, and while recording or playing.
    bool StartPlaying(const std::string& path);
    // Stops playing at once and closes the file. Nothing when not playing.
    void StopPlaying();

    bool IsRecording() const { return recorder_.IsRecording(); }
    bool IsPlaying() const { return player_.IsPlaying(); }

protected:
    // Called once on the playback worker when the data has all been read, without the
    // lock held; it may call StopPlaying.
    virtual void OnPlaybackFinished() {}

private:
    void OnRecordedBuffer(WaveBuffer& buffer);
    void OnPlaybackBufferNeeded(WaveBuffer& buffer);
    // Closes the file when it is open in the mode.
    void CloseFile(WaveFileMode mode);

    std::mutex fileMutex_;
    std::unique_ptr<WaveFile> file_;
    // Destroyed first (recording, then playback), so no worker outlives the file.
    SoundOutThread player_;
    CSoundIn recorder_;
};

}  // namespace tarveny
