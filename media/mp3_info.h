#pragma once

#include <cstdint>
#include <span>

namespace tarveny {

// The measures of an MP3 sound held in memory.
struct Mp3Info {
    int channels = 0;
    int64_t totalSamples = 0;  // per channel
    int sampleRate = 0;
    int64_t audioBytes = 0;    // from the first frame to the end of the last whole frame
};

// Recognises the stream (OpenMp3Input) and walks its frames. False for a stream that is
// not recognised, a rate other than 11025, 22050 or 44100 Hz, or no whole frame.
bool GetMp3Info(std::span<const uint8_t> bytes, Mp3Info& info);

}  // namespace tarveny
