/*
 * Builds the starting WAV inputs: two are written through WaveFile and read back as bytes, and the
 * others are edits of the stereo one. The edits rely on fixed offsets into WaveFile's header, so a
 * change to that layout must be followed by the constants here.
 */
#include "fuzz/media/wav_seeds.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/byte_order.h"
#include "core/files/file_bytes.h"
#include "media/wave_file.h"
#include "tests/support/test_tone.h"

namespace tarveny::fuzz {
namespace {

// WaveFile's header: RIFF (12 bytes), "fmt " with its 18-byte record (26), "data" (8).
constexpr size_t kFormatEnd = 38;
constexpr size_t kRiffSizeOffset = 4;
// The size field follows the four letters "data" at kFormatEnd: 38 + 4 = 42.
constexpr size_t kDataSizeOffset = 42;

std::vector<uint8_t> WrittenWav(int channels, int bitsPerSample, int sampleRate,
                                std::span<const uint8_t> data) {
    WaveFormat format;
    format.SetChannels(channels);
    format.SetBitsPerSample(bitsPerSample);
    format.SetSampleRate(sampleRate);
    const std::string path = ScratchFolder() + "/seed.wav";
    {
        WaveFile file(path, format);
        Require(file.Write(data) && file.Close(), "WaveFile writes the seed");
    }
    const auto bytes = ReadFileBytes(path);
    Require(bytes.has_value(), "the seed reads back");
    return *bytes;
}

void AddToRiffSize(std::vector<uint8_t>& wav, uint32_t bytes) {
    PutLittleEndian32(&wav[kRiffSizeOffset], ReadLittleEndian32(&wav[kRiffSizeOffset]) + bytes);
}

}  // namespace

Seeds MakeWavSeeds() {
    const std::vector<int16_t> tone = test::MakeTestTone(11025, 2, 0.02);
    const std::span<const uint8_t> toneBytes(reinterpret_cast<const uint8_t*>(tone.data()),
                                             tone.size() * sizeof(int16_t));
    const std::vector<uint8_t> stereo = WrittenWav(2, 16, 11025, toneBytes);
    // The odd count of one-byte samples is what calls for a pad byte.
    const std::vector<uint8_t> eightBit = WrittenWav(1, 8, 8000, toneBytes.first(101));

    std::vector<uint8_t> withList = stereo;
    // The explicit length keeps the zero bytes in the string. The chunk size 0x12 is 18, for INFO
    // (4), the ICMT header (8) and its text (6); with the 8-byte LIST header that makes 26.
    const std::string list("LIST\x12\0\0\0INFOICMT\x06\0\0\0data!\0", 26);
    withList.insert(withList.begin() + kFormatEnd, list.begin(), list.end());
    AddToRiffSize(withList, static_cast<uint32_t>(list.size()));

    std::vector<uint8_t> pastTheEnd = stereo;
    PutLittleEndian32(&pastTheEnd[kDataSizeOffset], 0x7FFFFFF0);

    std::vector<uint8_t> cutFormat = stereo;
    // The format record starts at byte 20, so a cut at 30 keeps 10 of its 18 bytes.
    cutFormat.resize(30);
    return {stereo, eightBit, withList, pastTheEnd, cutFormat};
}

}  // namespace tarveny::fuzz
