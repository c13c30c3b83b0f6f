#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace tarveny {

// Writes a file the user owns so that a failure never damages the old one: the bytes go
// to a temporary file in the same folder, which replaces the target only in Commit().
// Without a successful Commit() the temporary file is removed and the target untouched.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False when the temporary file could not be created; writes then fail.
    bool IsOpen() const { return file_ != nullptr; }
    bool Write(std::span<const uint8_t> bytes);
    bool Write(std::string_view text);
    // Flushes the bytes to the disc and moves the file over the target. False when any
    // write failed or the file could not be moved; the target then keeps its old content.
    bool Commit();

private:
    void Discard();

    std::string path_;
    std::string temporaryPath_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// Writes all bytes to the file through a SafeFileWriter.
bool WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tarveny
