/*
 * Loads a file in a single read, sized by fstat on the handle already open, so a rename of the
 * path meanwhile cannot mix two files.
 */
#include "core/files/file_bytes.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/files/stdio_file.h"

namespace tarveny {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxBytes) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytesInto(path, bytes, maxBytes)) {
        return std::nullopt;
    }
    return bytes;
}

bool ReadFileBytesInto(const std::string& path, std::vector<uint8_t>& bytes, uint64_t maxBytes) {
    const StdioFile file = OpenFileForReading(path);
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0) {
        return false;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    // Tested before the resize, so a file over the limit costs no allocation; a size equal to
    // maxBytes passes.
    if (size > maxBytes) {
        return false;
    }
    bytes.resize(size);
    // A file that shrank since fstat gives a short read and fails here.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return false;
    }
    // A file that grew while it was read would otherwise be cut without notice.
    return std::fgetc(file.get()) == EOF;
}

}  // namespace tarveny
