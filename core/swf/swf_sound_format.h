#pragma once

#include <cstdint>

namespace tarveny {

// The sound format codes, in the upper four bits of a sound's flags byte.
inline constexpr uint8_t kSwfSoundFormatUncompressed = 0;  // native order, taken as little-endian
inline constexpr uint8_t kSwfSoundFormatAdpcm = 1;
inline constexpr uint8_t kSwfSoundFormatMp3 = 2;
inline constexpr uint8_t kSwfSoundFormatUncompressedLittleEndian = 3;
inline constexpr uint8_t kSwfSoundFormatNellymoser16kHz = 4;  // mono at 16 kHz, whatever the flags say
inline constexpr uint8_t kSwfSoundFormatNellymoser8kHz = 5;   // mono at 8 kHz
inline constexpr uint8_t kSwfSoundFormatNellymoser = 6;       // mono at the flags' rate
inline constexpr uint8_t kSwfSoundFormatSpeex = 11;           // mono wideband at 16 kHz

// How the samples of an MP3 sound are laid out.
struct SwfSoundFormat {
    int32_t sampleRate = 0;  // in Hz
    bool stereo = false;
    bool sixteenBit = false;
};

// A sound's flags byte taken apart: the format code, the rate (5512, 11025, 22050 or
// 44100 Hz), 16-bit or 8-bit samples, stereo or mono.
struct SwfSoundFlags {
    uint8_t formatCode = 0;
    SwfSoundFormat format;
};

SwfSoundFlags ReadSwfSoundFlags(uint8_t flags);

// The flags byte of a format code at the nearest of the format's rates.
uint8_t MakeSwfSoundFlags(uint8_t formatCode, const SwfSoundFormat& format);

// The flags byte of uncompressed little-endian PCM (format 3) at the nearest rate.
uint8_t UncompressedSoundFlags(const SwfSoundFormat& format);

// True for the MP3 rates a movie's sound can name exactly: 11025, 22050 and 44100 Hz.
bool IsSwfMp3SampleRate(int32_t sampleRate);

// The index 0-3 of the nearest of the format's rates 5512, 11025, 22050 and 44100 Hz;
// on a tie the lower index.
int NearestSoundRateIndex(int32_t sampleRate);

// The flags byte of an MP3 DefineSound (and the stream byte of a SoundStreamHead): format
// 2 in the upper four bits, then the rate index, the 16-bit bit and the stereo bit.
uint8_t Mp3SoundFlags(const SwfSoundFormat& format);

}  // namespace tarveny
