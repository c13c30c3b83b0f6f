/*
 * Checks the steps that take a recorded voice to MP3: trimming silence from 16-bit samples,
 * choosing a rate for a quality, and encoding with the sample count that fits the new rate.
 * Recordings that can't be encoded must give an empty result.
 */
#include "show/template/voice_encoding.h"

#include <gtest/gtest.h>

#include "tests/support/test_tone.h"

namespace tarveny {
namespace {

// Low byte first, whatever the machine's own order: -3 is 0xFFFD and becomes FD FF.
std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (const int16_t sample : samples) {
        bytes.push_back(static_cast<uint8_t>(sample));
        bytes.push_back(static_cast<uint8_t>(sample >> 8));
    }
    return bytes;
}

TEST(VoiceEncodingTest, TrimPcmSilenceKeepsTheSoundBetweenTheZeros) {
    struct TrimCase {
        const char* name;
        std::vector<int16_t> samples;
        int32_t count;
        std::vector<int16_t> expected;
        int32_t expectedCount;
    };
    // The count is in samples and is both read and rewritten. Only samples within it are looked
    // at, so with 3 of {0, 9, 0, 8} the 8 is dropped and 9 remains; a count of 50 is held to the
    // two samples present. Zeros between sounds stay.
    const TrimCase cases[] = {
        {"zeros around", {0, 0, 5, 7, 0}, 5, {5, 7}, 2},
        {"all zero", {0, 0, 0}, 3, {}, 0},
        {"no silence", {-3, 0, 4}, 3, {-3, 0, 4}, 3},
        {"count below the bytes", {0, 9, 0, 8}, 3, {9}, 1},
        {"count past the bytes", {0, 2}, 50, {2}, 1},
    };
    for (const TrimCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        std::vector<uint8_t> pcm = Pcm16(entry.samples);
        int32_t count = entry.count;
        TrimPcmSilence(pcm, count);
        EXPECT_EQ(pcm, Pcm16(entry.expected));
        EXPECT_EQ(count, entry.expectedCount);
    }
}

TEST(VoiceEncodingTest, QualitiesGiveTheirRates) {
    EXPECT_EQ(SoundQualityRate(0), 11025);
    EXPECT_EQ(SoundQualityRate(1), 22050);
    EXPECT_EQ(SoundQualityRate(2), 44100);
    // Qualities outside 0 to 2 get the lowest rate.
    EXPECT_EQ(SoundQualityRate(7), 11025);
    EXPECT_EQ(SoundQualityRate(-1), 11025);
}

TEST(VoiceEncodingTest, EncodesAtTheQualityRateWithTheResampledCount) {
    const std::vector<int16_t> tone = test::MakeTestTone(44100, 1, 0.5);
    const VoiceRecording voice{1, 2, 44100, static_cast<int32_t>(tone.size()), Pcm16(tone)};
    const auto encoded = EncodeVoiceToMp3(voice, 1);
    ASSERT_TRUE(encoded);
    // Quality 1 means 22050 Hz, half the recording's 44100, so half the samples remain.
    EXPECT_EQ(encoded->sampleCount, static_cast<int32_t>(tone.size() / 2));
    EXPECT_GT(encoded->mp3.size(), 100u);
}

TEST(VoiceEncodingTest, RefusesVoicesItCannotEncode) {
    const std::vector<uint8_t> pcm = Pcm16(test::MakeTestTone(22050, 1, 0.1));
    const int32_t count = static_cast<int32_t>(pcm.size() / 2);
    struct RefusedCase {
        const char* name;
        VoiceRecording voice;
    };
    // All but the last spoil one value of a usable recording. The last claims 2,000,000 seconds at
    // 1000 Hz, and its bytes alone, at one per sample, would make 50 minutes.
    const RefusedCase cases[] = {
        {"no channels", {0, 2, 22050, count, pcm}},
        {"three channels", {3, 2, 22050, count, pcm}},
        {"no rate", {1, 2, 0, count, pcm}},
        {"no samples", {1, 2, 22050, 0, pcm}},
        {"no bytes", {1, 2, 22050, count, {}}},
        {"a rate the resampler cannot reach", {1, 2, 400, count, pcm}},
        {"more than half an hour", {1, 1, 1000, 2'000'000'000, std::vector<uint8_t>(3'000'000)}},
    };
    for (const RefusedCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(EncodeVoiceToMp3(entry.voice, 0));
    }
}

}  // namespace
}  // namespace tarveny
