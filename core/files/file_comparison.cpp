/*
 * Compares files by content, with the size as a cheap test before bytes are read. The folder
 * search repeats that comparison over the listed paths and stops at the first equal one.
 */
#include "core/files/file_comparison.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/files/folder_listing.h"
#include "core/files/stdio_file.h"

namespace tarveny {

bool FilesEqual(const std::string& first, const std::string& second) {
    const StdioFile a = OpenFileForReading(first);
    const StdioFile b = OpenFileForReading(second);
    if (!a || !b) {
        return false;
    }
    const std::optional<uint64_t> sizeA = StdioFileSize(a.get());
    const std::optional<uint64_t> sizeB = StdioFileSize(b.get());
    if (!sizeA || !sizeB || *sizeA != *sizeB) {
        return false;
    }
    constexpr std::size_t kBlock = 64 * 1024;
    std::vector<uint8_t> blockA(kBlock);
    std::vector<uint8_t> blockB(kBlock);
    for (;;) {
        const std::size_t readA = std::fread(blockA.data(), 1, kBlock, a.get());
        const std::size_t readB = std::fread(blockB.data(), 1, kBlock, b.get());
        // The counts are compared although the sizes matched, since a file may change meanwhile.
        // Beyond readA the blocks may hold bytes of an earlier pass, so the comparison ends there.
        if (readA != readB || !std::equal(blockA.begin(), blockA.begin() + static_cast<std::ptrdiff_t>(readA), blockB.begin())) {
            return false;
        }
        // A short read means the end or an error, and ferror tells which. Files of exactly 64 KiB
        // take a second pass that reads 0 bytes and ends here.
        if (readA < kBlock) {
            return std::ferror(a.get()) == 0 && std::ferror(b.get()) == 0;
        }
    }
}

bool FolderContainsCopy(const std::string& file, const std::string& folder) {
    std::vector<std::string> paths;
    if (!ListFolderEntries(folder, "*.*", SubfolderHandling::Skip, paths)) {
        return false;
    }
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& path) { return FilesEqual(file, path); });
}

}  // namespace tarveny
