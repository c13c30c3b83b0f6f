#include "platform/video/temporary_output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace tarveny {

TemporaryOutputFile::~TemporaryOutputFile() {
    Discard();
}

bool TemporaryOutputFile::Create(const std::string& finalPath, int64_t failAfterBytes) {
    Discard();
    const std::filesystem::path target(finalPath);
    if (!target.has_filename()) {
        return false;
    }
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX"))
                              .string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    descriptor_ = UniqueDescriptor(::mkostemp(name.data(), O_CLOEXEC));
    if (!descriptor_) {
        return false;
    }
    finalPath_ = finalPath;
    temporaryPath_ = name.data();
    failAfterBytes_ = failAfterBytes;
    position_ = 0;
    size_ = 0;
    discFull_ = false;
    return true;
}

void TemporaryOutputFile::NoteError(int error) {
    if (error == ENOSPC || error == EDQUOT) {
        discFull_ = true;
    }
}

bool TemporaryOutputFile::Write(std::span<const uint8_t> bytes) {
    if (!descriptor_) {
        return false;
    }
    if (failAfterBytes_ >= 0 &&
        position_ + static_cast<int64_t>(bytes.size()) > failAfterBytes_) {
        NoteError(ENOSPC);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(descriptor_.Get(), bytes.data() + done,
                                         bytes.size() - done, position_ + done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            NoteError(errno);
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    position_ += static_cast<int64_t>(done);
    size_ = std::max(size_, position_);
    return true;
}

int64_t TemporaryOutputFile::Seek(int64_t offset, int whence) {
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = position_;
    } else if (whence == SEEK_END) {
        base = size_;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    if (offset < -base) {
        return -1;
    }
    position_ = base + offset;
    return position_;
}

int64_t TemporaryOutputFile::Size() const {
    return size_;
}

bool TemporaryOutputFile::Commit() {
    if (!descriptor_) {
        return false;
    }
    const bool synced = ::fdatasync(descriptor_.Get()) == 0 || errno == EINVAL;
    if (!synced) {
        NoteError(errno);
    }
    const int fd = descriptor_.Release();
    const bool closed = ::close(fd) == 0;
    if (!closed) {
        NoteError(errno);
    }
    if (!synced || !closed || std::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
        Discard();
        return false;
    }
    temporaryPath_.clear();
    return true;
}

void TemporaryOutputFile::Discard() {
    descriptor_ = UniqueDescriptor();
    if (!temporaryPath_.empty()) {
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
    }
}

}  // namespace tarveny
