#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/unique_descriptor.h"

namespace tarveny {

// A file written under a hidden temporary name in the folder of its final path and renamed
// over that path only once it is complete, so that a failed or cancelled write never leaves
// half a file under the user's name and an older file stays whole until the new one is done.
class TemporaryOutputFile {
  public:
    TemporaryOutputFile() = default;
    // Removes the temporary file unless it was committed.
    ~TemporaryOutputFile();
    TemporaryOutputFile(const TemporaryOutputFile&) = delete;
    TemporaryOutputFile& operator=(const TemporaryOutputFile&) = delete;

    // Creates the temporary file beside `finalPath`; false when it cannot be made.
    // `failAfterBytes` >= 0 makes writes past that many bytes fail as on a full disc (tests).
    bool Create(const std::string& finalPath, int64_t failAfterBytes = -1);

    // Writes at the current position; false on a failed write, whose errno is kept.
    bool Write(std::span<const uint8_t> bytes);
    // Moves the position (SEEK_SET, SEEK_CUR, SEEK_END); the new position, or -1.
    int64_t Seek(int64_t offset, int whence);
    int64_t Size() const;

    // Flushes and closes the file and renames it over the final path; false (and the
    // temporary file removed) when any of that fails.
    bool Commit();
    // Removes the temporary file; nothing when there is none.
    void Discard();

    // A write failed because the disc or the user's quota is full (ENOSPC, EDQUOT).
    bool DiscFull() const { return discFull_; }

  private:
    void NoteError(int error);

    std::string finalPath_;
    std::string temporaryPath_;
    UniqueDescriptor descriptor_;
    int64_t failAfterBytes_ = -1;
    int64_t position_ = 0;
    int64_t size_ = 0;
    bool discFull_ = false;
};

}  // namespace tarveny
