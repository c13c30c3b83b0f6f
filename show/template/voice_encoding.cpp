/*
 * Turns a recorded voice into the mono MP3 a movie carries, and trims silence from PCM. Encoding
 * runs in a fixed order: check the format, widen to 16 bits, resample with the channels still
 * interleaved, average to mono, then encode. Trimming is a separate step that works in place on
 * 16-bit bytes and is not called by the encoding.
 */
#include "show/template/voice_encoding.h"

#include <algorithm>
#include <cstddef>

#include "core/sound/mp3_encoder.h"
#include "core/sound/pcm_resampler.h"

namespace tarveny {
namespace {

constexpr int32_t kQualityRates[] = {11025, 22050, 44100};
// Longer voices are refused before the resampler allocates for them.
constexpr int64_t kMaxVoiceSeconds = 30 * 60;

// The voice's whole frames as 16-bit samples.
std::vector<int16_t> WidenedSamples(const VoiceRecording& voice) {
    const int64_t bytesPerSample = voice.bytesPerSample == 2 ? 2 : 1;
    const int64_t frameBytes = bytesPerSample * voice.channels;
    // Counts whole frames only and divides by the channel count, which the caller must have
    // checked. Ten bytes of 16-bit stereo hold 10 / 4 = 2 frames, and a negative sample count
    // gives none.
    const int64_t frames = std::clamp<int64_t>(
        voice.sampleCount, 0, static_cast<int64_t>(voice.pcm.size()) / frameBytes);
    std::vector<int16_t> samples(static_cast<std::size_t>(frames * voice.channels));
    for (std::size_t index = 0; index < samples.size(); ++index) {
        if (bytesPerSample == 2) {
            samples[index] = static_cast<int16_t>(voice.pcm[2 * index] | (voice.pcm[2 * index + 1] << 8));
        } else {
            // Spreads a byte over the full 16-bit range: 0 gives -32768, 128 gives 128 and 255
            // gives 32767.
            samples[index] = static_cast<int16_t>(voice.pcm[index] * 257 - 32768);
        }
    }
    return samples;
}

std::vector<int16_t> MixedToMono(const std::vector<int16_t>& stereo) {
    std::vector<int16_t> mono(stereo.size() / 2);
    for (std::size_t index = 0; index < mono.size(); ++index) {
        // The sum is computed as int, so two loud samples cannot overflow 16 bits.
        mono[index] = static_cast<int16_t>((stereo[2 * index] + stereo[2 * index + 1]) / 2);
    }
    return mono;
}

}  // namespace

int32_t SoundQualityRate(int32_t soundQuality) {
    return soundQuality >= 0 && soundQuality < 3 ? kQualityRates[soundQuality] : kQualityRates[0];
}

std::optional<EncodedVoice> EncodeVoiceToMp3(const VoiceRecording& voice, int32_t soundQuality) {
    if (voice.channels < 1 || voice.channels > 2 || voice.sampleRate <= 0) {
        return std::nullopt;
    }
    const std::vector<int16_t> samples = WidenedSamples(voice);
    const int64_t frames = static_cast<int64_t>(samples.size()) / voice.channels;
    const int32_t rate = SoundQualityRate(soundQuality);
    const double factor = static_cast<double>(rate) / voice.sampleRate;
    // Needs 64 bits: at 44100 Hz the product passes the 32-bit range from 48696 frames on. The
    // division rounds down, so 1001 frames at 44100 Hz become 250 at 11025 Hz.
    const int64_t resampledFrames = frames * rate / voice.sampleRate;
    // The upper bound also keeps the count within int32_t for the cast below: at most 1800 x 44100
    // = 79380000 frames.
    if (resampledFrames < 1 || resampledFrames > kMaxVoiceSeconds * rate ||
        factor < PcmResampler::kMinFactor || factor > PcmResampler::kMaxFactor) {
        return std::nullopt;
    }
    std::vector<int16_t> resampled(static_cast<std::size_t>(resampledFrames * voice.channels));
    ResamplePcm16(factor, samples, resampled, voice.channels);
    if (voice.channels == 2) {
        resampled = MixedToMono(resampled);
    }

    Mp3Encoder encoder;
    EncodedVoice encoded;
    if (!encoder.Open(rate, Mp3ChannelMode::Mono) || !encoder.Encode(resampled, encoded.mp3) ||
        !encoder.Finish(encoded.mp3)) {
        return std::nullopt;
    }
    encoded.sampleCount = static_cast<int32_t>(resampledFrames);
    return encoded;
}

void TrimPcmSilence(std::vector<uint8_t>& pcm16, int32_t& sampleCount) {
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(sampleCount, 0)), pcm16.size() / 2);
    const auto isSilent = [&](std::size_t index) {
        return pcm16[2 * index] == 0 && pcm16[2 * index + 1] == 0;
    };
    std::size_t first = 0;
    while (first < count && isSilent(first)) {
        ++first;
    }
    if (first == count) {
        pcm16.clear();
        sampleCount = 0;
        return;
    }
    std::size_t last = count - 1;
    // Needs no lower bound, since the sample at first is known not to be silent and stops the
    // loop.
    while (isSilent(last)) {
        --last;
    }
    if (first == 0 && last == count - 1) {
        return;
    }
    // Samples 0, 0, 5, 0, 7, 0 give first 2 and last 4, so bytes 4 up to 10 are kept and the count
    // becomes 3. The zero between 5 and 7 stays.
    pcm16 = std::vector<uint8_t>(pcm16.begin() + static_cast<std::ptrdiff_t>(2 * first),
                                 pcm16.begin() + static_cast<std::ptrdiff_t>(2 * (last + 1)));
    sampleCount = static_cast<int32_t>(last - first + 1);
}

}  // namespace tarveny
