// DecodeMp3ToWav on any file: it writes a 16-bit WAV of a recognised stream's channels, or
// leaves nothing at the WAV path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "fuzz/core/sound/mp3_seeds.h"
#include "fuzz/support/fuzz_support.h"
#include "media/mp3_file_decoder.h"
#include "media/mp3_input.h"
#include "media/wav_readers.h"

namespace {

using tarveny::fuzz::Require;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::fuzz::MakeMp3Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::string mp3 = tarveny::fuzz::WriteScratchFile("input.mp3", bytes);
    const std::string wav = tarveny::fuzz::ScratchFolder() + "/input.wav";
    // A WAV left at this path by an earlier input would make the check after a failed decoding
    // find a file that this decoding never wrote.
    std::filesystem::remove(wav);
    if (!tarveny::DecodeMp3ToWav(mp3, wav)) {
        Require(!std::filesystem::exists(wav), "a failed decoding leaves no WAV");
        return 0;
    }
    tarveny::Mp3StreamInfo info;
    // Reached only after a successful decoding, so a decoder that accepts bytes OpenMp3Input
    // refuses fails here. The call also fills info, which the WAV header is compared with below.
    Require(tarveny::OpenMp3Input(bytes, info) == 0, "only a recognised stream decodes");
    tarveny::WavHeader header;
    // ReadWavHeader comes first because the other conditions read the header it fills. A WAV
    // without a single frame fails too.
    Require(tarveny::ReadWavHeader(wav, header) && header.bytesPerSample == 2 &&
                header.channels == info.channels && header.sampleRate == info.sampleRate &&
                header.frames > 0,
            "the WAV holds 16-bit samples at the stream's rate and channels");
    return 0;
}
