// CompressWavFile on any file, down to mono 11025 Hz with a cut and a fade, and to stereo
// 44100 Hz with a higher rate allowed: whatever it accepts it writes as a WAV whose header
// holds its true sizes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "core/bytes/byte_order.h"
#include "core/files/file_bytes.h"
#include "fuzz/media/wav_seeds.h"
#include "fuzz/support/fuzz_support.h"
#include "media/wav_compression.h"
#include "media/wav_readers.h"

namespace {

using tarveny::fuzz::Require;

constexpr uint64_t kHeaderBytes = 46;

void CheckConversion(const std::string& input, int channels, int sampleRate, int maxSeconds,
                     tarveny::RateLimit rateLimit) {
    const std::string output = tarveny::fuzz::ScratchFolder() + "/output.wav";
    std::filesystem::remove(output);
    tarveny::WavHeader source;
    const bool sourceRead = tarveny::ReadWavHeader(input, source);
    if (!tarveny::CompressWavFile(input, output, channels, sampleRate, maxSeconds, 1, nullptr,
                                  rateLimit)) {
        return;
    }
    Require(sourceRead && source.bytesPerSample == 2 && source.channels <= 2,
            "only 16-bit mono or stereo sources convert");
    const auto bytes = tarveny::ReadFileBytes(output);
    tarveny::WavHeader header;
    Require(bytes && bytes->size() >= kHeaderBytes && tarveny::ReadWavHeader(output, header),
            "the output is a WAV file");
    Require(header.bytesPerSample == 2 && header.channels == std::min(channels, source.channels),
            "the output has the asked channels in 16 bits");
    // The data chunk of odd size is followed by its pad byte.
    const uint64_t padded = header.dataSize + (header.dataSize & 1u);
    Require(tarveny::ReadLittleEndian32(&(*bytes)[4]) == bytes->size() - 8 &&
                padded + kHeaderBytes == bytes->size(),
            "the header holds the true sizes");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::fuzz::MakeWavSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input = tarveny::fuzz::WriteScratchFile("input.wav", std::span(data, size));
    CheckConversion(input, 1, 11025, 2, tarveny::RateLimit::AtMostSourceRate);
    CheckConversion(input, 2, 44100, -1, tarveny::RateLimit::AllowHigher);
    return 0;
}
