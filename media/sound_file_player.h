#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/files/stdio_file.h"
#include "media/mp3_file_decoder.h"
#include "media/sound_out_thread.h"

namespace tarveny {

// Plays a WAV or MP3 file once, by path, and stops at once: what the pages use to let
// the user hear a sound or a recorded voice.
class SoundFilePlayer {
public:
    explicit SoundFilePlayer(std::shared_ptr<AudioBackend> backend = DefaultAudioBackend());
    ~SoundFilePlayer();
    SoundFilePlayer(const SoundFilePlayer&) = delete;
    SoundFilePlayer& operator=(const SoundFilePlayer&) = delete;

    // Stops what plays and plays the file; false when it is neither a readable WAV nor an
    // MP3, or the device cannot be opened (nothing plays then).
    bool Play(const std::string& path);
    void Stop();
    bool IsPlaying() const { return output_.IsPlaying(); }

private:
    bool OpenWav(const std::string& path, WaveFormat& format);
    bool OpenMp3(const std::string& path, WaveFormat& format);
    void FillBuffer(WaveBuffer& buffer);

    std::mutex sourceMutex_;
    StdioFile wav_;
    uint64_t wavBytesLeft_ = 0;
    std::unique_ptr<Mp3FileDecoder> mp3_;
    std::vector<int16_t> decoded_;
    SoundOutThread output_;  // last: its worker stops before the sources go
};

}  // namespace tarveny
