/*
 * Opens, measures, positions, writes and closes C streams, turning failures into nullptr, nullopt
 * or false for the caller. OpenFileForReading examines an opened descriptor before making a stream
 * of it. A writer should end with CloseStdioFile, because the error of the last flush shows only
 * there; the StdioFile deleter drops it.
 */
#include "core/files/stdio_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>

#include "core/bytes/byte_order.h"

namespace tarveny {
namespace {

std::optional<std::array<uint8_t, 4>> ReadFour(std::FILE* file) {
    std::array<uint8_t, 4> bytes{};
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

StdioFile OpenStdioFile(const std::string& path, const char* mode) {
    return StdioFile(std::fopen(path.c_str(), mode));
}

StdioFile OpenFileForReading(const std::string& path) {
    // Non-blocking only for the open itself: a regular file's reads never block anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    const int flags = ::fcntl(fd, F_GETFL);
    // Checked on the open descriptor, not on the path, so the file examined is the one read later,
    // even if the name is replaced in between.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    StdioFile file(::fdopen(fd, "rb"));
    // fdopen takes over the descriptor only when it succeeds; after a failure it is still ours to
    // close.
    if (!file) {
        ::close(fd);
    }
    return file;
}

std::optional<uint64_t> StdioFileSize(std::FILE* file) {
    const off_t position = ftello(file);
    if (position < 0 || fseeko(file, 0, SEEK_END) != 0) {
        return std::nullopt;
    }
    const off_t end = ftello(file);
    // The position is restored before `end` is tested, so the caller keeps its place even when the
    // size is unknown.
    if (fseeko(file, position, SEEK_SET) != 0 || end < 0) {
        return std::nullopt;
    }
    return static_cast<uint64_t>(end);
}

bool SeekStdioFile(std::FILE* file, uint64_t position) {
    return position <= static_cast<uint64_t>(INT64_MAX) &&
           fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

bool WriteAll(std::FILE* file, const void* data, size_t size) {
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

bool CloseStdioFile(StdioFile& file) {
    if (!file) {
        return false;
    }
    // Read before fclose destroys the stream: an earlier write error need not show in fclose's own
    // result.
    const bool ok = std::ferror(file.get()) == 0;
    return std::fclose(file.release()) == 0 && ok;
}

std::optional<uint32_t> ReadBigEndian32FromFile(std::FILE* file) {
    const auto bytes = ReadFour(file);
    return bytes ? std::optional(ReadBigEndian32(bytes->data())) : std::nullopt;
}

std::optional<uint32_t> ReadLittleEndian32FromFile(std::FILE* file) {
    const auto bytes = ReadFour(file);
    return bytes ? std::optional(ReadLittleEndian32(bytes->data())) : std::nullopt;
}

}  // namespace tarveny
