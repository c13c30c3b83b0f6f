#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "flash/player/swf_player.h"
#include "platform/audio/file_audio_backend.h"
#include "tests/support/temp_folder.h"

// A player whose sound goes to a file device, and measures of what it played, for the
// player's sound tests.
namespace tarveny::test {

// The level from which a sample counts as loud.
inline constexpr int kLoudSample = 2000;

// A player on a file device; each Advance waits until the device took the frame, so the
// file holds exactly what was mixed.
class SoundRun {
public:
    explicit SoundRun(std::vector<uint8_t> movie);

    SwfPlayer& Player() { return *player_; }
    FileAudioBackend& Backend() { return *backend_; }

    void Advance(int frames = 1);

    // The output's samples of one channel (0 left, 1 right).
    std::vector<int16_t> Channel(int channel = 0) const;

private:
    TempFolder folder_;
    std::shared_ptr<FileAudioBackend> backend_;
    std::unique_ptr<SwfPlayer> player_;
};

// The first loud sample from a position on, and the last loud sample; -1 for none.
int64_t FirstLoud(const std::vector<int16_t>& samples, int64_t from = 0);
int64_t LastLoud(const std::vector<int16_t>& samples);

// The loudest sample within a range of the output.
int Peak(const std::vector<int16_t>& samples, int64_t from, int64_t count);

}  // namespace tarveny::test
