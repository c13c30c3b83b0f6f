/*
 * Finds the format record and the sample bytes of a WAV file and fills one WavLayout with them.
 * LocateWavData tries the strict walk over chunk sizes first and falls back to the letter scan,
 * and both hand the format body to ReadFormat and the sample range to SetData. The format must be
 * accepted before SetData runs, because the data size is rounded with the frame size that the
 * format gives. The functions share the file position, so each one seeks or reads on from where
 * the step before it stopped.
 */
#include "media/wav_chunks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "core/bytes/byte_order.h"
#include "core/files/stdio_file.h"

namespace tarveny {
namespace {

constexpr uint64_t kRiffHeaderSize = 12;
constexpr uint64_t kChunkHeaderSize = 8;
constexpr uint32_t kMinFormatSize = 16;

bool IsId(const uint8_t* bytes, std::string_view id) {
    return std::memcmp(bytes, id.data(), 4) == 0;
}

// Reads the "fmt " body at the file's position: at most the 18 bytes of the record, so a
// larger size in the file never decides how much is read.
WavLayoutResult ReadFormat(std::FILE* file, uint32_t size, WavLayout& layout) {
    // The sixteen bytes up to the bits per sample are read below without further checks, so a
    // shorter body is refused here.
    if (size < kMinFormatSize) {
        return WavLayoutResult::BadFormat;
    }
    std::array<uint8_t, WaveFormatRecord::kStoredSize> bytes{};
    const size_t wanted = std::min<size_t>(size, bytes.size());
    if (std::fread(bytes.data(), 1, wanted, file) != wanted) {
        return WavLayoutResult::FormatPastEnd;
    }
    // A reference into the layout, so that BytesPerFrame() below already works on the values just
    // read. A refused format therefore leaves its values behind in the layout.
    WaveFormatRecord& format = layout.format;
    format.formatTag = ReadLittleEndian16(&bytes[0]);
    format.channels = ReadLittleEndian16(&bytes[2]);
    format.sampleRate = ReadLittleEndian32(&bytes[4]);
    format.averageBytesPerSecond = ReadLittleEndian32(&bytes[8]);
    format.blockAlign = ReadLittleEndian16(&bytes[12]);
    format.bitsPerSample = ReadLittleEndian16(&bytes[14]);
    // A body of 16 or 17 bytes has no complete extra size field, and it counts as 0.
    format.extraSize = wanted == bytes.size() ? ReadLittleEndian16(&bytes[16]) : 0;
    // Zero bytes per frame must be refused here, since SetData and the readers divide by that
    // number. The upper limit lets the value fit the 16-bit block align.
    if (format.formatTag != WaveFormatRecord::kPcm || layout.BytesPerFrame() == 0 ||
        layout.BytesPerFrame() > UINT16_MAX || format.sampleRate == 0 ||
        format.sampleRate > static_cast<uint32_t>(INT32_MAX)) {
        return WavLayoutResult::BadFormat;
    }
    // The data is measured in frames of the channels' samples; a block align that says
    // otherwise (0 in some files) would size the player's buffers wrongly or not at all.
    format.blockAlign = static_cast<uint16_t>(layout.BytesPerFrame());
    return WavLayoutResult::Found;
}

void SetData(uint64_t offset, uint32_t size, uint64_t fileSize, WavLayout& layout) {
    // The inner minimum keeps the subtraction from wrapping when the offset lies past the end;
    // nothing is present then. With 4-byte frames, a stated size of 1000 at offset 44 in a file of
    // 546 bytes leaves 502 bytes, cut to 500.
    const uint64_t present = std::min<uint64_t>(size, fileSize - std::min(offset, fileSize));
    layout.dataOffset = offset;
    layout.dataSize = present / layout.BytesPerFrame() * layout.BytesPerFrame();
}

// Slides the window one byte at a time until it holds the id; false at the end.
bool ScanTo(std::FILE* file, std::string_view id) {
    std::array<uint8_t, 4> window{};
    size_t filled = 0;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        std::copy(window.begin() + 1, window.end(), window.begin());
        window[3] = static_cast<uint8_t>(c);
        // No match is possible before four bytes have been read. After a match the file stands
        // just past the id, where the callers read the chunk size.
        filled = std::min<size_t>(filled + 1, 4);
        if (filled == 4 && IsId(window.data(), id)) {
            return true;
        }
    }
    return false;
}

}  // namespace

uint32_t WavLayout::BytesPerFrame() const {
    // Rounds the bits up to whole bytes: 12 bits take 2 bytes, so a stereo frame takes 4.
    return uint32_t{format.channels} * ((format.bitsPerSample + 7u) / 8u);
}

WavLayoutResult WalkWavChunks(std::FILE* file, uint64_t fileSize, WavLayout& layout) {
    std::array<uint8_t, kRiffHeaderSize> riff{};
    if (!SeekStdioFile(file, 0) || std::fread(riff.data(), 1, riff.size(), file) != riff.size() ||
        !IsId(&riff[0], "RIFF") || !IsId(&riff[8], "WAVE")) {
        return WavLayoutResult::NoRiffWave;
    }
    bool formatFound = false;
    uint64_t offset = kRiffHeaderSize;
    // The first test keeps the subtraction from wrapping for files under 8 bytes. The loop goes on
    // only while a whole chunk header fits.
    while (fileSize >= kChunkHeaderSize && offset <= fileSize - kChunkHeaderSize) {
        std::array<uint8_t, kChunkHeaderSize> header{};
        if (!SeekStdioFile(file, offset) ||
            std::fread(header.data(), 1, header.size(), file) != header.size()) {
            break;
        }
        const uint32_t size = ReadLittleEndian32(&header[4]);
        const uint64_t body = offset + kChunkHeaderSize;
        const uint64_t bodyEnd = body + size;
        // Tested before the end check below, because a data chunk may run past the end and is then
        // cut. A data chunk ahead of the format is skipped like any other chunk.
        if (formatFound && IsId(header.data(), "data")) {
            SetData(body, size, fileSize, layout);
            return WavLayoutResult::Found;
        }
        if (bodyEnd > fileSize) {
            return IsId(header.data(), "fmt ") ? WavLayoutResult::FormatPastEnd
                                               : formatFound ? WavLayoutResult::NoData
                                                             : WavLayoutResult::NoFormat;
        }
        if (!formatFound && IsId(header.data(), "fmt ")) {
            const WavLayoutResult result = ReadFormat(file, size, layout);
            if (result != WavLayoutResult::Found) {
                return result;
            }
            formatFound = true;
        }
        // A chunk at offset 36 with size 5 has its body at 44 and ends at 49, so the next header
        // is read at 50.
        offset = bodyEnd + (size & 1u);
    }
    return formatFound ? WavLayoutResult::NoData : WavLayoutResult::NoFormat;
}

WavLayoutResult ScanWavChunks(std::FILE* file, uint64_t fileSize, WavLayout& layout) {
    if (!SeekStdioFile(file, 0) || !ScanTo(file, "WAVE")) {
        return WavLayoutResult::NoRiffWave;
    }
    if (!ScanTo(file, "fmt ")) {
        return WavLayoutResult::NoFormat;
    }
    const auto formatSize = ReadLittleEndian32FromFile(file);
    const off_t formatStart = ftello(file);
    if (!formatSize || formatStart < 0 ||
        static_cast<uint64_t>(formatStart) + *formatSize > fileSize) {
        return WavLayoutResult::FormatPastEnd;
    }
    const WavLayoutResult result = ReadFormat(file, *formatSize, layout);
    if (result != WavLayoutResult::Found) {
        return result;
    }
    // Jumps over the whole format body, of which ReadFormat reads at most 18 bytes, so letters
    // inside it cannot pass for the data id. A pad byte needs no care, as the scan slides over it.
    if (!SeekStdioFile(file, static_cast<uint64_t>(formatStart) + *formatSize) ||
        !ScanTo(file, "data")) {
        return WavLayoutResult::NoData;
    }
    const auto dataSize = ReadLittleEndian32FromFile(file);
    const off_t dataStart = ftello(file);
    if (!dataSize || dataStart < 0) {
        return WavLayoutResult::NoData;
    }
    SetData(static_cast<uint64_t>(dataStart), *dataSize, fileSize, layout);
    return WavLayoutResult::Found;
}

WavLayoutResult LocateWavData(std::FILE* file, WavLayout& layout) {
    const auto fileSize = StdioFileSize(file);
    if (!fileSize) {
        return WavLayoutResult::NoRiffWave;
    }
    WavLayoutResult result = WalkWavChunks(file, *fileSize, layout);
    if (result != WavLayoutResult::Found) {
        // The failed walk may have filled in a format, which must not mix with what the scan
        // finds.
        layout = WavLayout{};
        result = ScanWavChunks(file, *fileSize, layout);
    }
    if (result == WavLayoutResult::Found && !SeekStdioFile(file, layout.dataOffset)) {
        return WavLayoutResult::NoData;
    }
    return result;
}

}  // namespace tarveny
