#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// The sound of the videos the job writes, read back as the tests compare it.
namespace tarveny::test {

// The first sample, counted in sample frames, whose left channel is louder than `floor`;
// -1 when none is.
int64_t FirstSoundingSample(const std::vector<int16_t>& stereo, int floor = 300);

// The sound of a video as 44,100 Hz stereo samples, decoded by ffmpeg into rawPath.
std::vector<int16_t> SoundOf(const std::string& video, const std::string& rawPath);

// Where an MP3's sound begins once decoded, in samples: the encoder's own leading silence.
int64_t LeadingSilenceOf(const std::vector<uint8_t>& mp3, const TempFolder& folder);

}  // namespace tarveny::test
