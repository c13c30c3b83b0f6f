/*
 * Reads folders into sorted containers, so that tests can compare whole folders with a plain
 * equality check.
 */
#include "tests/output/web/web_player_files.h"

#include <algorithm>

#include "tests/support/temp_folder.h"

namespace tarveny::test {

std::map<std::string, std::vector<uint8_t>> FilesBelow(const std::filesystem::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // The relative path as key lets two folders in different places compare equal, and
            // keeps files of the same name in different subfolders apart.
            files[entry.path().lexically_relative(folder).string()] = ReadTestFile(entry.path());
        }
    }
    return files;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The iterator's order is unspecified, so sorting is what makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tarveny::test
