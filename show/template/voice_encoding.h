#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tarveny {

// A recorded voice as PCM, interleaved.
struct VoiceRecording {
    int32_t channels = 0;
    int32_t bytesPerSample = 0;  // 2 for 16-bit samples; anything else means 8-bit
    int32_t sampleRate = 0;      // Hz
    int32_t sampleCount = 0;     // per channel
    std::vector<uint8_t> pcm;

    bool operator==(const VoiceRecording&) const = default;
};

// A voice encoded for a movie: mono MP3 at the sound quality's rate.
struct EncodedVoice {
    std::vector<uint8_t> mp3;
    int32_t sampleCount = 0;  // of the resampled, mono samples
};

// The sample rate of a sound quality: 0 11025 Hz, 1 22050 Hz, 2 44100 Hz; any other
// value 11025 Hz.
int32_t SoundQualityRate(int32_t soundQuality);

// Encodes the voice as a mono MP3 at the sound quality's rate: 8-bit samples widened to
// 16 bits (v x 257 - 32768), resampled to the rate (the count becoming sample count x rate
// / voice rate), two channels averaged into one. Nothing for a voice without samples, with
// a channel count other than 1 or 2, a rate that cannot be resampled, more than half an
// hour of sound, or when the encoder fails. Samples the PCM does not hold are left out.
std::optional<EncodedVoice> EncodeVoiceToMp3(const VoiceRecording& voice, int32_t soundQuality);

// Removes the zero samples at the start and the end of 16-bit PCM (sampleCount samples,
// held to what the bytes hold): the bytes become the samples from the first to the last
// non-zero one and the count their number; without a non-zero sample both become empty.
void TrimPcmSilence(std::vector<uint8_t>& pcm16, int32_t& sampleCount);

}  // namespace tarveny
