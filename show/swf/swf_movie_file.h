#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarveny {

// The size of a file in bytes; 0 when it does not exist or is not a regular file.
uint64_t GetFileSize64(const std::string& path);

// Reads a whole file. Nothing (std::nullopt) when it cannot be opened, is larger than
// maxBytes or cannot be read in full.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t maxBytes);

}  // namespace tarveny
