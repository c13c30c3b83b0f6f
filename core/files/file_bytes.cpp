#include "core/files/file_bytes.h"

#include <sys/stat.h>

#include <cstdio>

#include "core/files/stdio_file.h"

namespace tarveny {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, uint64_t maxBytes) {
    const StdioFile file = OpenFileForReading(path);
    struct stat status {};
    if (!file || ::fstat(::fileno(file.get()), &status) != 0) {
        return std::nullopt;
    }
    const auto size = static_cast<uint64_t>(status.st_size);
    if (size > maxBytes) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(size);
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return std::nullopt;
    }
    // A file that grew while it was read would otherwise be cut without notice.
    if (std::fgetc(file.get()) != EOF) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tarveny
