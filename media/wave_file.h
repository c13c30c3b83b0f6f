#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/files/safe_file_writer.h"
#include "core/files/stdio_file.h"
#include "media/wave_buffer.h"
#include "media/wave_format.h"

namespace tarveny {

enum class WaveFileMode { Closed = 0, Reading = 1, Writing = 2 };

// A WAV file opened for writing or for reading; its format is the WaveFormat base.
//
// Written files have this layout, sizes filled in by Close:
//   "RIFF" size "WAVE" | "fmt " 18 | the 18-byte format record | "data" size | frames
// Reading walks the chunks to "fmt " and "data" and reads no further than the data.
// One thread at a time.
class WaveFile : public WaveFormat {
public:
    // Opens the file for reading. Each failure shows its message in the warning box and
    // leaves the file closed: "Error descending into file" (not a RIFF WAVE file), "Error
    // descending in wave file" (no usable "fmt " chunk), "Error ascending in File" (the
    // format runs past the end), "error reading data chunk" (no "data" chunk).
    explicit WaveFile(std::string path);
    // Starts a file for writing in the format. The bytes go to a temporary file beside the
    // path, which replaces the file there only when Close() completes it, so an earlier
    // file stays whole until then (and for good after Discard()). A failure leaves the file
    // closed without a message.
    WaveFile(std::string path, const WaveFormat& format);
    ~WaveFile() override;
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    bool IsOpen() const { return mode_ != WaveFileMode::Closed; }
    WaveFileMode GetMode() const { return mode_; }
    const std::string& GetPath() const { return path_; }

    // In write mode appends the bytes to the data; true when all were written.
    bool Write(std::span<const uint8_t> bytes);
    bool Write(const WaveBuffer& buffer) { return Write(buffer.Bytes()); }

    // In read mode reads up to `count` bytes (-1: the buffer's size; never more than its
    // capacity) of the data into the buffer and sets its size to the bytes read; true
    // when at least one byte was read.
    bool Read(WaveBuffer& buffer, int64_t count = -1);
    // A new buffer of one buffer's frames filled by Read; nullptr at the end of the data.
    std::unique_ptr<WaveBuffer> ReadBuffer();

    // Bytes of sample data written so far, or left to read.
    uint64_t GetDataBytes() const { return dataBytes_; }

    // In write mode fills in the chunk sizes and moves the file into place; closes the
    // file. False when the file could not be completed (the old file then stays). The
    // destructor closes a file that is still open.
    bool Close();
    // In write mode drops what was written, leaving the path as it was; closes the file.
    void Discard();

private:
    void OpenForReading();

    std::string path_;
    WaveFileMode mode_ = WaveFileMode::Closed;
    StdioFile file_;                          // reading
    std::unique_ptr<SafeFileWriter> writer_;  // writing
    uint64_t dataBytes_ = 0;
};

// A whole WAV file in memory, laid out as WaveFile writes one; empty when the data is too
// large for the format's sizes.
std::vector<uint8_t> WaveFileBytes(const WaveFormat& format, std::span<const uint8_t> data);
// True for bytes that begin as a RIFF WAVE file.
bool IsWaveFileBytes(std::span<const uint8_t> bytes);

}  // namespace tarveny
