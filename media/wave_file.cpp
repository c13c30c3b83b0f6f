/*
 * Reads and writes WAV files with a fixed 46-byte header, and builds the same bytes in memory. The
 * constructor chosen decides the mode, which Read, Write, Close and Discard check first. A file
 * being written starts with zero sizes, which Close fills in before it commits. One counter serves
 * both modes: it goes up with the bytes written and down with the bytes still to be read.
 */
#include "media/wave_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/bytes/byte_order.h"
#include "media/wav_chunks.h"
#include "platform/prompt_service.h"

namespace tarveny {
namespace {

constexpr uint32_t kRiffSizeOffset = 4;
// The data chunk's id stands at 38, after the 12-byte RIFF header, the 8-byte chunk header and the
// 18-byte format record; its size follows 4 bytes later.
constexpr uint32_t kDataSizeOffset = 42;
constexpr uint32_t kHeaderSize = 46;
// The RIFF size counts everything after itself: "WAVE", the format chunk and the data
// chunk's header.
constexpr uint32_t kRiffSizeOverhead = kHeaderSize - 8;
// The 1 leaves room for the pad byte, so the RIFF size always fits 32 bits.
constexpr uint64_t kMaxDataBytes = UINT32_MAX - kRiffSizeOverhead - 1;

// Leaves both size fields at zero; the callers fill them in once the data's length is known.
std::array<uint8_t, kHeaderSize> MakeHeader(const WaveFormatRecord& format) {
    std::array<uint8_t, kHeaderSize> header{};
    std::memcpy(&header[0], "RIFF", 4);
    std::memcpy(&header[8], "WAVEfmt ", 8);
    PutLittleEndian32(&header[16], WaveFormatRecord::kStoredSize);
    PutLittleEndian16(&header[20], format.formatTag);
    PutLittleEndian16(&header[22], format.channels);
    PutLittleEndian32(&header[24], format.sampleRate);
    PutLittleEndian32(&header[28], format.averageBytesPerSecond);
    PutLittleEndian16(&header[32], format.blockAlign);
    PutLittleEndian16(&header[34], format.bitsPerSample);
    PutLittleEndian16(&header[36], format.extraSize);
    std::memcpy(&header[38], "data", 4);
    return header;
}

const char* ReadingFailureText(WavLayoutResult result) {
    switch (result) {
        case WavLayoutResult::NoRiffWave:
            return "Error descending into file";
        case WavLayoutResult::NoFormat:
        case WavLayoutResult::BadFormat:
            return "Error descending in wave file";
        case WavLayoutResult::FormatPastEnd:
            return "Error ascending in File";
        case WavLayoutResult::NoData:
        // Found arrives here when the chunks were fine but the seek to the samples failed.
        case WavLayoutResult::Found:
            break;
    }
    return "error reading data chunk";
}

bool PatchSize(SafeFileWriter& writer, uint32_t offset, uint32_t value) {
    std::array<uint8_t, 4> bytes{};
    PutLittleEndian32(bytes.data(), value);
    return writer.WriteAt(offset, bytes);
}

}  // namespace

WaveFile::WaveFile(std::string path) : path_(std::move(path)) {
    OpenForReading();
}

WaveFile::WaveFile(std::string path, const WaveFormat& format)
    : WaveFormat(format), path_(std::move(path)) {
    auto writer = std::make_unique<SafeFileWriter>(path_);
    // When the header cannot be written, the local writer goes away uncommitted and the mode is
    // not set to writing.
    if (!writer->Write(MakeHeader(GetFormat()))) {
        return;
    }
    writer_ = std::move(writer);
    mode_ = WaveFileMode::Writing;
}

WaveFile::~WaveFile() {
    Close();
}

void WaveFile::OpenForReading() {
    file_ = OpenFileForReading(path_);
    const auto fileSize = file_ ? StdioFileSize(file_.get()) : std::nullopt;
    WavLayout layout;
    const WavLayoutResult result =
        fileSize ? WalkWavChunks(file_.get(), *fileSize, layout) : WavLayoutResult::NoRiffWave;
    if (result != WavLayoutResult::Found || !SeekStdioFile(file_.get(), layout.dataOffset)) {
        file_.reset();
        WarningBox(ReadingFailureText(result));
        return;
    }
    SetFormat(layout.format);
    dataBytes_ = layout.dataSize;
    mode_ = WaveFileMode::Reading;
}

bool WaveFile::Write(std::span<const uint8_t> bytes) {
    // The count never exceeds the limit, so the subtraction cannot wrap. A refused write leaves
    // the count unchanged.
    if (mode_ != WaveFileMode::Writing || bytes.size() > kMaxDataBytes - dataBytes_ ||
        !writer_->Write(bytes)) {
        return false;
    }
    dataBytes_ += bytes.size();
    return true;
}

bool WaveFile::Read(WaveBuffer& buffer, int64_t count) {
    if (mode_ != WaveFileMode::Reading) {
        buffer.SetSize(0);
        return false;
    }
    // A negative count asks for the buffer's current size, any other for at most its capacity.
    // With 1000 bytes left and 4096 wanted, the call reads 1000 and sets that size; the next one
    // sets 0 and returns false.
    const int64_t wanted = count < 0 ? buffer.GetSize() : std::min<int64_t>(count, buffer.GetCapacity());
    const auto toRead = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(wanted), dataBytes_));
    buffer.SetSize(buffer.GetCapacity());
    const size_t got = std::fread(buffer.GetData(), 1, toRead, file_.get());
    dataBytes_ -= got;
    buffer.SetSize(static_cast<int32_t>(got));
    return got > 0;
}

std::unique_ptr<WaveBuffer> WaveFile::ReadBuffer() {
    if (mode_ != WaveFileMode::Reading || dataBytes_ == 0) {
        return nullptr;
    }
    // The last buffer of a file may be filled partly; its size then tells how much is valid.
    auto buffer = std::make_unique<WaveBuffer>(GetBlockAlign() * GetFramesPerBuffer());
    if (!Read(*buffer)) {
        return nullptr;
    }
    return buffer;
}

bool WaveFile::Close() {
    const WaveFileMode mode = mode_;
    // Set before any work, so a second call, such as the destructor's, does nothing and returns
    // false.
    mode_ = WaveFileMode::Closed;
    if (mode == WaveFileMode::Reading) {
        return CloseStdioFile(file_);
    }
    if (mode != WaveFileMode::Writing) {
        return false;
    }
    // Moved into a local, so the writer is released on every path, committed or not.
    const std::unique_ptr<SafeFileWriter> writer = std::move(writer_);
    // A chunk of odd size is followed by a pad byte, which the RIFF size counts.
    const uint32_t pad = dataBytes_ & 1u;
    const uint8_t zero = 0;
    // The pad byte is appended first and Commit comes last, so a failed step leaves the file at
    // the path alone. Five data bytes give a pad of 1, a RIFF size of 44, a data size of 5 and a
    // file of 52 bytes.
    return (pad == 0 || writer->Write(std::span(&zero, 1))) &&
           PatchSize(*writer, kRiffSizeOffset,
                     static_cast<uint32_t>(kRiffSizeOverhead + dataBytes_ + pad)) &&
           PatchSize(*writer, kDataSizeOffset, static_cast<uint32_t>(dataBytes_)) &&
           writer->Commit();
}

void WaveFile::Discard() {
    if (mode_ == WaveFileMode::Writing) {
        // Releasing the writer without Commit abandons the output, and the destructor then finds
        // nothing to close. A file open for reading is not affected.
        writer_.reset();
        mode_ = WaveFileMode::Closed;
    }
}

std::vector<uint8_t> WaveFileBytes(const WaveFormat& format, std::span<const uint8_t> data) {
    // An empty result means that the data is too long for the 32-bit sizes; empty data still gives
    // a full header.
    if (data.size() > kMaxDataBytes) {
        return {};
    }
    const auto header = MakeHeader(format.GetFormat());
    const uint32_t pad = data.size() & 1u;
    std::vector<uint8_t> bytes(header.begin(), header.end());
    PutLittleEndian32(&bytes[kRiffSizeOffset], static_cast<uint32_t>(kRiffSizeOverhead + data.size() + pad));
    PutLittleEndian32(&bytes[kDataSizeOffset], static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    bytes.resize(bytes.size() + pad, 0);
    return bytes;
}

bool IsWaveFileBytes(std::span<const uint8_t> bytes) {
    // The length test comes first, as the tags span the first 12 bytes. Only the tags are
    // compared, so a match does not promise a usable format or data chunk.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

}  // namespace tarveny
