/*
 * Opens WAV files for callers who want the header, all the samples, or just the file position of
 * the samples. The three functions rest on LocateWavData, so they also accept files that only its
 * letter scan can read, and they set the caller's results only on success.
 */
#include "media/wav_readers.h"

#include "core/files/stdio_file.h"

namespace tarveny {
namespace {

WavHeader ToHeader(const WavLayout& layout) {
    WavHeader header;
    header.channels = layout.format.channels;
    // Neither division can meet a zero, because a layout that was found has at least one byte per
    // frame. With 16-bit stereo, 4 / 2 gives 2 bytes per sample.
    header.bytesPerSample = static_cast<int>(layout.BytesPerFrame() / layout.format.channels);
    header.sampleRate = static_cast<int>(layout.format.sampleRate);
    header.frames = static_cast<int64_t>(layout.dataSize / layout.BytesPerFrame());
    header.dataSize = layout.dataSize;
    return header;
}

bool OpenAndLocate(const std::string& path, StdioFile& file, WavLayout& layout) {
    file = OpenFileForReading(path);
    return file && LocateWavData(file.get(), layout) == WavLayoutResult::Found;
}

}  // namespace

bool ReadWavHeader(const std::string& path, WavHeader& header) {
    StdioFile file;
    WavLayout layout;
    if (!OpenAndLocate(path, file, layout)) {
        return false;
    }
    header = ToHeader(layout);
    return true;
}

bool ReadWavFile(const std::string& path, WavHeader& header, std::vector<uint8_t>& data) {
    StdioFile file;
    WavLayout layout;
    if (!OpenAndLocate(path, file, layout)) {
        return false;
    }
    // The size was cut to the bytes the file holds, so the allocation is bounded by it.
    std::vector<uint8_t> bytes(static_cast<size_t>(layout.dataSize));
    // Reads on from the first sample byte, where LocateWavData left the file.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return false;
    }
    header = ToHeader(layout);
    data = std::move(bytes);
    return true;
}

bool SeekWavData(std::FILE* file, WavLayout* layout) {
    WavLayout found;
    if (LocateWavData(file, found) != WavLayoutResult::Found) {
        return false;
    }
    if (layout) {
        *layout = found;
    }
    return true;
}

}  // namespace tarveny
