#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarveny {

// Reads a whole regular file. Nothing (std::nullopt) when it cannot be opened, is not a
// regular file, is larger than maxBytes or cannot be read in full.
std::optional<std::vector<uint8_t>> ReadFileBytes(
    const std::string& path, uint64_t maxBytes = std::numeric_limits<uint64_t>::max());

// The same into `bytes`, which takes the file's size: a buffer kept for file after file of
// one size is neither allocated nor cleared again. False, `bytes` then unspecified, where
// ReadFileBytes gives nothing.
bool ReadFileBytesInto(const std::string& path, std::vector<uint8_t>& bytes,
                       uint64_t maxBytes = std::numeric_limits<uint64_t>::max());

}  // namespace tarveny
