/*
 * Plays a movie into a raw sound file and measures how loud the result is. The constructor
 * connects the player to a file device, Advance steps the movie and waits for the device after
 * each frame, and Channel reads the file back as the samples of one side. FirstLoud, LastLoud and
 * Peak work on such samples, so a test advances first and measures afterwards.
 */
#include "tests/flash/flash_sound_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "tests/flash/flash_test_movies.h"

namespace tarveny::test {

// The backend's paths come from folder_, so the header must declare folder_ before backend_.
SoundRun::SoundRun(std::vector<uint8_t> movie)
    : backend_(std::make_shared<FileAudioBackend>(folder_.File("playback.raw"), folder_.File("capture.raw"))),
      player_(PlayerOf(std::move(movie))) {
    player_->EnableSoundOutput(backend_);
}

void SoundRun::Advance(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        player_->Advance();
        // A failed wait leaves only Advance; the calling test goes on.
        ASSERT_TRUE(player_->WaitForSoundOutput(std::chrono::seconds(10)));
    }
}

std::vector<int16_t> SoundRun::Channel(int channel) const {
    const std::vector<uint8_t> bytes = ReadTestFile(folder_.File("playback.raw"));
    // One stereo frame takes 4 bytes, two samples of 16 bits. Sample 3 of channel 1 is at byte 3 *
    // 4 + 1 * 2 = 14.
    std::vector<int16_t> samples(bytes.size() / 4);
    for (std::size_t index = 0; index < samples.size(); ++index) {
        std::memcpy(&samples[index], bytes.data() + index * 4 + channel * 2, 2);
    }
    return samples;
}

int64_t FirstLoud(const std::vector<int16_t>& samples, int64_t from) {
    // A start at or past the end gives -1.
    for (auto index = static_cast<std::size_t>(from); index < samples.size(); ++index) {
        if (std::abs(samples[index]) >= kLoudSample) {
            return static_cast<int64_t>(index);
        }
    }
    return -1;
}

int64_t LastLoud(const std::vector<int16_t>& samples) {
    // The index is signed so that it can fall below zero; empty samples start at -1 and skip the
    // loop.
    for (auto index = static_cast<int64_t>(samples.size()) - 1; index >= 0; --index) {
        if (std::abs(samples[static_cast<std::size_t>(index)]) >= kLoudSample) {
            return index;
        }
    }
    return -1;
}

int Peak(const std::vector<int16_t>& samples, int64_t from, int64_t count) {
    int peak = 0;
    // The range is cut at the end of the samples, and an empty one gives 0; from must not be
    // negative.
    for (int64_t index = from; index < from + count && index < std::ssize(samples); ++index) {
        peak = std::max(peak, std::abs(int{samples[static_cast<std::size_t>(index)]}));
    }
    return peak;
}

}  // namespace tarveny::test
