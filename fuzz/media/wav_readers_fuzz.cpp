// The WAV readers on any file: ReadWavHeader, ReadWavFile and SeekWavData accept the same
// files, agree on the format and the data's size, and never promise bytes the file lacks.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/files/stdio_file.h"
#include "fuzz/media/wav_seeds.h"
#include "fuzz/support/fuzz_support.h"
#include "media/wav_readers.h"

namespace {

using tarveny::fuzz::Require;

bool SameHeader(const tarveny::WavHeader& a, const tarveny::WavHeader& b) {
    return a.channels == b.channels && a.bytesPerSample == b.bytesPerSample &&
           a.sampleRate == b.sampleRate && a.frames == b.frames && a.dataSize == b.dataSize;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::fuzz::MakeWavSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string path = tarveny::fuzz::WriteScratchFile("input.wav", std::span(data, size));

    tarveny::WavHeader header;
    const bool headerRead = tarveny::ReadWavHeader(path, header);
    tarveny::WavHeader fileHeader;
    std::vector<uint8_t> samples;
    const bool fileRead = tarveny::ReadWavFile(path, fileHeader, samples);
    tarveny::WavLayout layout;
    const tarveny::StdioFile file = tarveny::OpenStdioFile(path, "rb");
    Require(file != nullptr, "the scratch file opens");
    // This handle is used for nothing but the seek, so its position at the end of the test is the
    // one SeekWavData left.
    const bool seeked = tarveny::SeekWavData(file.get(), &layout);
    // Refusals have to agree too: a file that one reader takes and another refuses fails here,
    // before the early return.
    Require(headerRead == fileRead && headerRead == seeked, "the three readers accept the same files");
    if (!headerRead) {
        return 0;
    }
    Require(SameHeader(header, fileHeader), "both readers give the same header");
    // Without this, zero channels would make frameBytes 0, and a data size of 0 would pass the
    // whole-frames check with any frame count.
    Require(header.channels > 0 && header.bytesPerSample > 0, "a frame has bytes");
    // The cast makes the product 64 bits wide before it is compared. Two channels of 2 bytes give
    // 4 bytes a frame, so 100 frames must come with a data size of 400.
    const auto frameBytes = static_cast<uint64_t>(header.channels) * header.bytesPerSample;
    Require(header.dataSize == static_cast<uint64_t>(header.frames) * frameBytes,
            "the data is whole frames");
    Require(samples.size() == header.dataSize, "ReadWavFile gives every data byte");
    // The size in the file's own data chunk may be larger than the file, but the reported one may
    // not: data at offset 46 of a 50-byte file can have at most 4 bytes.
    Require(layout.dataSize == header.dataSize && layout.dataOffset + layout.dataSize <= size,
            "the data lies within the file");
    Require(ftello(file.get()) == static_cast<off_t>(layout.dataOffset),
            "SeekWavData leaves the file at the first sample");
    return 0;
}
