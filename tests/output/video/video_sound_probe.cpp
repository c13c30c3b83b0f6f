/*
 * Turns sound into 16-bit samples so tests can compare what was written and where it begins. A
 * video's audio goes through ffmpeg into a raw file, an MP3 through the decoder into a WAV. Either
 * file is then read back as interleaved stereo, and the MP3's samples are searched for the first
 * loud frame.
 */
#include "tests/output/video/video_sound_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "media/mp3_file_decoder.h"
#include "platform/process.h"

namespace tarveny::test {
namespace {

// 16-bit samples of a file's bytes past `skip` (a WAV header).
std::vector<int16_t> SamplesOfFile(const std::vector<uint8_t>& bytes, std::size_t skip) {
    // The min keeps the subtraction from wrapping when the file is shorter than skip; the division
    // drops an odd last byte.
    std::vector<int16_t> samples((bytes.size() - std::min(skip, bytes.size())) / 2);
    std::memcpy(samples.data(), bytes.data() + skip, samples.size() * 2);
    return samples;
}

}  // namespace

int64_t FirstSoundingSample(const std::vector<int16_t>& stereo, int floor) {
    // Left and right samples alternate, so index 10 is frame 5.
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        if (std::abs(stereo[i]) > floor) {
            return static_cast<int64_t>(i / 2);
        }
    }
    return -1;
}

std::vector<int16_t> SoundOf(const std::string& video, const std::string& rawPath) {
    ProcessRequest request;
    request.program = "ffmpeg";
    request.arguments = {"-nostdin", "-v", "error", "-i", video, "-map", "0:a", "-f", "s16le",
                         "-ac", "2", "-ar", "44100", "-y", rawPath};
    EXPECT_EQ(RunProcess(request).exitCode, 0);
    return SamplesOfFile(ReadTestFile(rawPath), 0);
}

int64_t LeadingSilenceOf(const std::vector<uint8_t>& mp3, const TempFolder& folder) {
    const std::string mp3Path = folder.File("leading.mp3");
    const std::string wavPath = folder.File("leading.wav");
    WriteTestFile(mp3Path, mp3);
    EXPECT_TRUE(DecodeMp3ToWav(mp3Path, wavPath));
    return FirstSoundingSample(SamplesOfFile(ReadTestFile(wavPath), 44));
}

}  // namespace tarveny::test
