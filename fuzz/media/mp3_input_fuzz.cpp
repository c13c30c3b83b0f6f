// OpenMp3Input and GetMp3Info on any bytes: the memory and the file forms agree, a found
// first frame lies within the bytes, and an accepted stream is measured within them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/files/stdio_file.h"
#include "fuzz/core/sound/mp3_seeds.h"
#include "fuzz/support/fuzz_support.h"
#include "media/mp3_info.h"
#include "media/mp3_input.h"

namespace {

using tarveny::fuzz::Require;

// The position from OpenMp3Input is taken to lie just past the first frame's header, so position -
// kHeaderBytes is where that frame starts.
constexpr int64_t kHeaderBytes = 4;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::fuzz::MakeMp3Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    tarveny::Mp3StreamInfo info;
    // Starting at -1 makes a recognised stream whose position was never set fail the range check
    // below, which wants at least 4.
    int64_t position = -1;
    const int result = tarveny::OpenMp3Input(bytes, info, &position);
    Require(result == 0 || result == -1, "the result is 0 or -1");

    const std::string path = tarveny::fuzz::WriteScratchFile("input.mp3", bytes);
    const tarveny::StdioFile file = tarveny::OpenStdioFile(path, "rb");
    Require(file != nullptr, "the scratch file opens");
    tarveny::Mp3StreamInfo fileInfo;
    int64_t filePosition = -1;
    Require(tarveny::OpenMp3Input(file.get(), fileInfo, &filePosition) == result,
            "the file form gives the memory form's result");

    tarveny::Mp3Info measures;
    const bool measured = tarveny::GetMp3Info(bytes, measures);
    // For a refused stream the two positions and infos are not compared; it only has to be refused
    // by GetMp3Info as well.
    if (result != 0) {
        Require(!measured, "an unrecognised stream is not measured");
        return 0;
    }
    Require(filePosition == position && fileInfo.sampleRate == info.sampleRate &&
                fileInfo.channels == info.channels,
            "both forms find the same first frame");
    // The lower bound also keeps position - kHeaderBytes from going negative in the size check
    // that follows.
    Require(position >= kHeaderBytes && position <= static_cast<int64_t>(size),
            "the first frame lies within the bytes");
    Require(info.headerParsed == 1 && info.sampleRate > 0 && (info.channels == 1 || info.channels == 2),
            "a recognised stream has a rate and one or two channels");
    // The rule runs one way: a recognised stream may go unmeasured, but a measured one must meet
    // the limits here. With 1000 bytes and position 14, the first frame starts at 10, so at most
    // 990 audio bytes may be reported.
    if (measured) {
        Require(measures.audioBytes > 0 &&
                    measures.audioBytes <= static_cast<int64_t>(size) - (position - kHeaderBytes),
                "the measured frames lie within the bytes");
        Require(measures.sampleRate == 11025 || measures.sampleRate == 22050 ||
                    measures.sampleRate == 44100,
                "only the show rates are measured");
    }
    return 0;
}
