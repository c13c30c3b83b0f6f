/*
 * Finds where the audio of an MP3 stream begins and has a decoder confirm it. Files and memory
 * share one path through ByteInput, which counts the bytes taken and lets some be given back. Open
 * skips a leading tag, slides a four-byte window until it looks like a frame header, then feeds
 * the window and the bytes after it to a temporary decoder until that reports the header. The
 * position found is also kept in a process-wide variable, which each later search that gets as far
 * as a possible header overwrites.
 */
#include "media/mp3_input.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "core/sound/mp3_frames.h"
#include "platform/trace.h"

namespace tarveny {
namespace {

// Shared by all threads: the atomic keeps each load and store whole, but a caller may still read
// the position of another thread's search.
std::atomic<int64_t> lastFirstFramePos{-1};

constexpr size_t kFeedPiece = 100;
// The four marker bytes and the two length bytes, both of which the stored length includes.
constexpr size_t kAlbumIdHeaderSize = 6;
constexpr size_t kId3HeaderSize = 10;

// The bytes of a file or of memory, with the count of bytes taken.
class ByteInput {
public:
    virtual ~ByteInput() = default;
    // Reads up to the span's size; returns the count.
    size_t Read(std::span<uint8_t> bytes) {
        // Bytes given back come before new ones from the source, and both count towards the
        // position, so a byte that was unread and read again is counted once.
        const size_t fromPushedBack = std::min(bytes.size(), pushedBack_.size());
        std::copy_n(pushedBack_.begin(), fromPushedBack, bytes.begin());
        pushedBack_.erase(pushedBack_.begin(), pushedBack_.begin() + static_cast<std::ptrdiff_t>(fromPushedBack));
        const size_t got = fromPushedBack + ReadSome(bytes.subspan(fromPushedBack));
        position_ += static_cast<int64_t>(got);
        return got;
    }
    // Gives bytes back to be read again first.
    void Unread(std::span<const uint8_t> bytes) {
        pushedBack_.insert(pushedBack_.begin(), bytes.begin(), bytes.end());
        position_ -= static_cast<int64_t>(bytes.size());
    }
    bool ReadExactly(std::span<uint8_t> bytes) { return Read(bytes) == bytes.size(); }
    // Reads the bytes away instead of seeking, so it works for both kinds of input and notices an
    // end before the count is reached; the bytes up to that end are then gone.
    bool Skip(uint64_t count) {
        std::array<uint8_t, 4096> scratch{};
        while (count > 0) {
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, scratch.size()));
            if (!ReadExactly(std::span(scratch).first(piece))) {
                return false;
            }
            count -= piece;
        }
        return true;
    }
    int64_t Position() const { return position_; }

private:
    virtual size_t ReadSome(std::span<uint8_t> bytes) = 0;
    std::vector<uint8_t> pushedBack_;
    int64_t position_ = 0;
};

class FileInput final : public ByteInput {
public:
    explicit FileInput(std::FILE* file) : file_(file) {}

private:
    size_t ReadSome(std::span<uint8_t> bytes) override {
        return std::fread(bytes.data(), 1, bytes.size(), file_);
    }
    std::FILE* file_;
};

class MemoryInput final : public ByteInput {
public:
    explicit MemoryInput(std::span<const uint8_t> bytes) : bytes_(bytes) {}

private:
    size_t ReadSome(std::span<uint8_t> bytes) override {
        const size_t count = std::min(bytes.size(), bytes_.size() - offset_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_), count, bytes.begin());
        offset_ += count;
        return count;
    }
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

// What LAME's reader takes for a frame header worth trying (Layers I to III).
bool IsPossibleFrameHeader(const std::array<uint8_t, 4>& h) {
    // For FF FB 90 00 this gives version 3 (MPEG-1), layer bits 1 (Layer III), bitrate index 9 and
    // sample rate index 0, which passes. The values refused below are the reserved or invalid
    // ones; bitrate index 0 is free format and is let through.
    const int version = (h[1] >> 3) & 3;
    const int layerBits = (h[1] >> 1) & 3;
    const int bitrateIndex = h[2] >> 4;
    const int sampleRateIndex = (h[2] >> 2) & 3;
    const int mode = (h[3] >> 6) & 3;
    const int emphasis = h[3] & 3;
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0 || version == 1 || layerBits == 0 ||
        bitrateIndex == 15 || sampleRateIndex == 3 || emphasis == 2) {
        return false;
    }
    constexpr int kLayer2Bits = 2;
    constexpr int kMpeg1 = 3;
    constexpr int kMono = 3;
    if (layerBits == kLayer2Bits && version == kMpeg1) {
        // MPEG-1 Layer II allows only some bitrates with each channel mode.
        if (mode == kMono) {
            return bitrateIndex == 0 || bitrateIndex <= 10;
        }
        return bitrateIndex == 0 || bitrateIndex == 4 || bitrateIndex >= 6;
    }
    return true;
}

// The size bytes carry seven bits each, so a set top bit rules out a tag, as does 0xFF in either
// version byte.
bool IsId3v2Header(const std::array<uint8_t, kId3HeaderSize>& h) {
    return std::memcmp(h.data(), "ID3", 3) == 0 && h[3] != 0xFF && h[4] != 0xFF &&
           h[6] < 0x80 && h[7] < 0x80 && h[8] < 0x80 && h[9] < 0x80;
}

void TraceLength(const char* what, uint64_t length) {
    Trace(std::string(what) + "  length=" + std::to_string(length) + " \n");
}

// Skips an album header or an ID3v2 tag and fills the window with the four bytes after
// it, or with the first four bytes when there is neither; false when the input ends.
bool SkipLeadingTag(ByteInput& input, std::array<uint8_t, 4>& window) {
    if (!input.ReadExactly(window)) {
        return false;
    }
    if (std::memcmp(window.data(), "AiD\1", 4) == 0) {
        std::array<uint8_t, 2> length{};
        if (!input.ReadExactly(length)) {
            return false;
        }
        // Little-endian, and counted from the marker on: the bytes 0A 00 mean 10, of which 6 have
        // been read and 4 remain to be skipped. The check against the minimum must come before the
        // subtraction, which would otherwise wrap around to a huge count.
        const size_t headerLength = length[0] | length[1] << 8;
        TraceLength("Album ID found.", headerLength);
        return headerLength >= kAlbumIdHeaderSize && input.Skip(headerLength - kAlbumIdHeaderSize) &&
               input.ReadExactly(window);
    }
    if (std::memcmp(window.data(), "ID3", 3) != 0) {
        return true;
    }
    std::array<uint8_t, kId3HeaderSize> header{};
    std::copy(window.begin(), window.end(), header.begin());
    const size_t got = input.Read(std::span(header).subspan(4));
    if (got == kId3HeaderSize - 4 && IsId3v2Header(header)) {
        // Seven bits per byte, highest first: 00 00 02 01 is 2 * 128 + 1 = 257. The ten header
        // bytes are not part of this size and have already been read.
        const uint64_t tagSize = uint64_t{header[6]} << 21 | uint64_t{header[7]} << 14 |
                                 uint64_t{header[8]} << 7 | header[9];
        TraceLength("ID3v2 tag found.", tagSize);
        return input.Skip(tagSize) && input.ReadExactly(window);
    }
    // Not a tag after all: the sync search goes on from the first four bytes.
    input.Unread(std::span(header).subspan(4, got));
    return true;
}

int Open(ByteInput& input, Mp3StreamInfo& info, int64_t* firstFramePos) {
    info = Mp3StreamInfo{};
    Mp3Decoder decoder;
    std::array<uint8_t, 4> window{};
    if (!decoder.IsValid() || !SkipLeadingTag(input, window)) {
        return -1;
    }
    // Moves on one byte at a time, so a header is found at any offset; the input ending first
    // means there is no stream.
    while (!IsPossibleFrameHeader(window)) {
        std::copy(window.begin() + 1, window.end(), window.begin());
        if (input.Read(std::span(window).last(1)) != 1) {
            return -1;
        }
    }
    // The window's four bytes are already counted here. With a 257-byte ID3v2 tag directly
    // followed by a frame the position is 10 + 257 + 4 = 271, and the frame starts at 267.
    const int64_t position = input.Position();
    // Stored before the decoder has confirmed the header, so a call that goes on to return -1 can
    // change it too.
    lastFirstFramePos = position;
    if (firstFramePos) {
        *firstFramePos = position;
    }
    if ((window[2] >> 4) == 0) {
        Trace("Input file is freeformat.\n");
    }
    Mp3PcmFrame frame;
    std::array<uint8_t, kFeedPiece> piece{};
    // The header bytes have left the input, so the decoder must get them from the window before
    // the pieces that follow.
    std::span<const uint8_t> bytes = window;
    while (true) {
        if (decoder.DecodeFrame(bytes, frame, info) < 0) {
            return -1;
        }
        // Any samples decoded up to here are dropped with the local decoder; a caller that wants
        // them starts again at the first frame.
        if (info.headerParsed != 0) {
            return 0;
        }
        const size_t got = input.Read(piece);
        if (got == 0) {
            return -1;
        }
        bytes = std::span(piece).first(got);
    }
}

}  // namespace

int OpenMp3Input(std::FILE* file, Mp3StreamInfo& info, int64_t* firstFramePos) {
    FileInput input(file);
    return Open(input, info, firstFramePos);
}

int OpenMp3Input(std::span<const uint8_t> bytes, Mp3StreamInfo& info, int64_t* firstFramePos) {
    MemoryInput input(bytes);
    return Open(input, info, firstFramePos);
}

int64_t Mp3FirstFrameStart(int64_t firstFramePos) {
    return firstFramePos - static_cast<int64_t>(kMp3FrameHeaderBytes);
}

int64_t GetMp3FirstFramePos() {
    return lastFirstFramePos;
}

}  // namespace tarveny
