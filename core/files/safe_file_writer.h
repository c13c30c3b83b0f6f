#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "core/files/file_durability.h"

namespace tarveny {

// Writes a file the user owns so that a failure never damages the old one: the bytes go
// to a temporary file in the same folder, which replaces the target only in Commit().
// Without a successful Commit() the temporary file is removed and the target untouched.
// A target that is a symbolic link stays one: the file it points to gets the new bytes.
// A new file gets the mode the process's umask gives; a replaced one keeps its mode.
class SafeFileWriter {
public:
    explicit SafeFileWriter(std::string path, FileDurability durability = FileDurability::Synced);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // False when the temporary file could not be created; writes then fail.
    bool IsOpen() const { return file_ != nullptr; }
    bool Write(std::span<const uint8_t> bytes);
    bool Write(std::string_view text);
    // Overwrites bytes written earlier (a size field in a header); the next Write appends
    // again. False, and the writer failed, when they are not all inside what was written.
    bool WriteAt(uint64_t offset, std::span<const uint8_t> bytes);
    // Flushes the bytes to the disc (unless CacheOnly) and moves the file over the target. False when any
    // write failed or the file could not be moved; the target then keeps its old content.
    bool Commit();

private:
    void Discard();

    std::string path_;
    FileDurability durability_;
    std::string temporaryPath_;
    std::vector<char> buffer_;  // stdio's buffer: outlives file_, which Discard closes
    std::FILE* file_ = nullptr;
    uint64_t size_ = 0;
    bool failed_ = false;
};

// Removes from the folder the temporary files that writers left when their process was
// killed half-way: only those of processes that no longer run, untouched for ten minutes.
// Returns how many went.
int RemoveAbandonedTemporaryFiles(const std::string& folder);

// Writes all bytes to the file through a SafeFileWriter.
bool WriteFileSafely(const std::string& path, std::span<const uint8_t> bytes,
                     FileDurability durability = FileDurability::Synced);

// Copies a regular file (OpenFileForReading: never a FIFO or a device) block by block
// through a SafeFileWriter, so the target appears whole or keeps its old content. False
// when the source cannot be read in full or the target cannot be written.
bool CopyFileSafely(const std::string& source, const std::string& target,
                    FileDurability durability = FileDurability::Synced);

}  // namespace tarveny
