#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarveny::test {

// Every file below the folder by its relative path, with its bytes.
std::map<std::string, std::vector<uint8_t>> FilesBelow(const std::filesystem::path& folder);

// The names in the folder itself, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

}  // namespace tarveny::test
