/*
 * Encodes one PCM buffer to MP3 and gathers the figures that go with it. The constructor checks
 * the settings, and each Encode call opens an encoder of its own, so nothing carries over from one
 * sound to the next.
 */
#include "authoring/swf/swf_mp3_encoder.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/sound/mp3_encoder.h"
#include "core/swf/swf_sound_format.h"

namespace tarveny {

SwfMp3Encoder::SwfMp3Encoder(const SwfMp3Settings& settings) : settings_(settings) {
    if (!IsSwfMp3SampleRate(settings.sampleRate)) {
        throw std::invalid_argument("SwfMp3Encoder: " + std::to_string(settings.sampleRate) +
                                    " Hz is not 11025, 22050 or 44100 Hz");
    }
    // This checks the range alone; settings that Open refuses later surface as std::runtime_error.
    if (settings.bitrateKbps < 8 || settings.bitrateKbps > 320) {
        throw std::invalid_argument("SwfMp3Encoder: the bit rate must lie between 8 and 320 kbit/s");
    }
}

Mp3Audio SwfMp3Encoder::Encode(std::span<const int16_t> pcm) const {
    // The enum values double as channel counts: 4410 stereo values make 2205 samples per channel.
    // Empty input passes the check below with a count of 0.
    const auto channels = static_cast<std::size_t>(settings_.channels);
    if (pcm.size() % channels != 0) {
        throw std::invalid_argument("SwfMp3Encoder: stereo PCM needs a right sample for each left one");
    }
    const std::size_t sampleCount = pcm.size() / channels;
    if (sampleCount > std::numeric_limits<uint32_t>::max()) {
        throw std::invalid_argument("SwfMp3Encoder: too many samples for one sound");
    }

    Mp3Encoder encoder;
    const Mp3ChannelMode mode =
        settings_.channels == Mp3Channels::Mono ? Mp3ChannelMode::Mono : Mp3ChannelMode::JointStereo;
    if (!encoder.Open(settings_.sampleRate, mode, settings_.bitrateKbps)) {
        throw std::runtime_error("SwfMp3Encoder: LAME refused the settings");
    }
    std::vector<uint8_t> bytes;
    // Finish runs only if Encode succeeded, and writes to the same vector.
    if (!encoder.Encode(pcm, bytes) || !encoder.Finish(bytes)) {
        throw std::runtime_error("SwfMp3Encoder: LAME failed to encode");
    }

    Mp3Audio audio;
    // Split before the move below, after which `bytes` no longer reliably holds the stream.
    audio.frames = SplitMp3Frames(bytes);
    audio.bytes = std::move(bytes);
    audio.sampleRate = settings_.sampleRate;
    audio.channels = static_cast<uint8_t>(channels);
    audio.sampleCount = static_cast<uint32_t>(sampleCount);
    audio.samplesPerFrame = static_cast<uint32_t>(encoder.GetSamplesPerFrame());
    audio.encoderDelay = static_cast<uint16_t>(encoder.GetEncoderDelay());
    return audio;
}

}  // namespace tarveny
