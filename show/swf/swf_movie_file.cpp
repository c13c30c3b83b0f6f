/*
 * Measures files and reads them whole, reporting failure through the return value rather than a
 * filesystem exception.
 */
#include "show/swf/swf_movie_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tarveny {

uint64_t GetFileSize64(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return 0;
    }
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<uint64_t>(size);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t maxBytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // Checked before the buffer is made, so maxBytes also bounds the memory taken.
    if (error || size > maxBytes) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The size was taken separately from the reading; a file that yields fewer bytes is refused
    // rather than returned with a zero-filled tail.
    if (static_cast<uint64_t>(file.gcount()) != size) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tarveny
