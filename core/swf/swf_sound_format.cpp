/*
 * Packs a sound's format code, rate, sample size and channels into one flags byte and unpacks it.
 * Both directions use a position in kSoundRates as the 2-bit rate index, so its order is part of
 * the format.
 */
#include "core/swf/swf_sound_format.h"

#include <array>
#include <cstdlib>

namespace tarveny {
namespace {

// The 64-bit entries keep the rate differences below from overflowing.
constexpr std::array<int64_t, 4> kSoundRates = {5512, 11025, 22050, 44100};

}  // namespace

bool IsSwfMp3SampleRate(int32_t sampleRate) {
    return sampleRate == 11025 || sampleRate == 22050 || sampleRate == 44100;
}

int NearestSoundRateIndex(int32_t sampleRate) {
    int nearest = 0;
    for (int index = 1; index < static_cast<int>(kSoundRates.size()); ++index) {
        // For 32000 Hz, 22050 is 9950 away and 44100 is 12100, so index 2 wins.
        if (std::llabs(sampleRate - kSoundRates[index]) <
            std::llabs(sampleRate - kSoundRates[nearest])) {
            nearest = index;
        }
    }
    return nearest;
}

uint8_t MakeSwfSoundFlags(uint8_t formatCode, const SwfSoundFormat& format) {
    // MP3 at 44100 Hz, 16-bit stereo: 32 + 12 + 2 + 1 = 0x2F.
    return static_cast<uint8_t>(formatCode << 4 | NearestSoundRateIndex(format.sampleRate) << 2 |
                                (format.sixteenBit ? 2 : 0) | (format.stereo ? 1 : 0));
}

SwfSoundFlags ReadSwfSoundFlags(uint8_t flags) {
    SwfSoundFlags read;
    read.formatCode = static_cast<uint8_t>(flags >> 4);
    read.format.sampleRate = static_cast<int32_t>(kSoundRates[(flags >> 2) & 3]);
    read.format.sixteenBit = (flags & 2) != 0;
    read.format.stereo = (flags & 1) != 0;
    return read;
}

uint8_t Mp3SoundFlags(const SwfSoundFormat& format) {
    return MakeSwfSoundFlags(kSwfSoundFormatMp3, format);
}

uint8_t UncompressedSoundFlags(const SwfSoundFormat& format) {
    return MakeSwfSoundFlags(kSwfSoundFormatUncompressedLittleEndian, format);
}

}  // namespace tarveny
