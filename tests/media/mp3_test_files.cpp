/*
 * Runs samples through the encoder and collects the whole MP3 stream in one vector.
 */
#include "tests/media/mp3_test_files.h"

#include <gtest/gtest.h>

#include "core/sound/mp3_encoder.h"

namespace tarveny::test {

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int sampleRate, int channels) {
    Mp3Encoder encoder;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(encoder.Open(sampleRate, channels == 2 ? Mp3ChannelMode::Stereo : Mp3ChannelMode::Mono));
    EXPECT_TRUE(encoder.Encode(samples, bytes));
    // Finish comes last and appends what the encoder still holds back.
    EXPECT_TRUE(encoder.Finish(bytes));
    return bytes;
}

}  // namespace tarveny::test
