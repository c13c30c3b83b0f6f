/*
 * Converts sound samples to the mixer's form and works out where movie frames fall in the mixed
 * sound. The functions keep no state, so they can be called in any order.
 */
#include "flash/sound/mixed_audio.h"

#include <cmath>

namespace tarveny {

void AppendUncompressedPcm(std::span<const uint8_t> bytes, const SwfSoundFormat& format,
                           std::vector<int16_t>& interleaved) {
    const std::size_t channels = format.stereo ? 2 : 1;
    const std::size_t bytesPerSample = format.sixteenBit ? 2 : 1;
    // Rounds down to whole sample frames: 7 bytes of 16-bit stereo give 7 / 4 * 2 = 2 samples, and
    // the last 3 bytes are left.
    const std::size_t samples = bytes.size() / (bytesPerSample * channels) * channels;
    interleaved.reserve(interleaved.size() + samples);
    for (std::size_t index = 0; index < samples; ++index) {
        if (format.sixteenBit) {
            const auto value = static_cast<uint16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
            interleaved.push_back(static_cast<int16_t>(value));
        } else {
            // Moves the unsigned middle to zero and widens: 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            interleaved.push_back(static_cast<int16_t>((bytes[index] - 128) * 256));
        }
    }
}

std::vector<int16_t> ToStereo(std::span<const int16_t> interleaved, int channels) {
    if (channels == 2) {
        return {interleaved.begin(), interleaved.end()};
    }
    std::vector<int16_t> stereo;
    stereo.reserve(interleaved.size() * 2);
    for (const int16_t sample : interleaved) {
        stereo.push_back(sample);
        stereo.push_back(sample);
    }
    return stereo;
}

// At 24 frames a second, frames 1 and 2 start at 1837 and 3675, so frame lengths alternate between
// 1837 and 1838.
int64_t MixFrameStart(int64_t frame, double frameRate) {
    // The slack keeps a product that lands exactly on a sample from falling just below it.
    return static_cast<int64_t>(std::floor(static_cast<double>(frame) * kMixRate / frameRate + 1e-7));
}

}  // namespace tarveny
