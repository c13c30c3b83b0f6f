/*
 * Reads and writes bundle files, with the file name alone deciding whether the bytes pass through
 * the scrambler. Reading gives plain archive bytes and writing takes them, so the code that parses
 * records deals only with plain archives. Saving builds the whole archive in memory before the
 * file is touched.
 */
#include "core/clip_bundle/bundle_files.h"

#include "core/coders/file_scrambler.h"
#include "core/files/file_bytes.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"

namespace tarveny {
namespace {

// Archive counts are 32-bit, and a bundle holds no more than a few movies or one song.
constexpr uint64_t kLargestBundleFileBytes = 0x7FFFFFFF;

void SetError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}

}  // namespace

// The match is exact, so it depends on GetExtension giving lower case without the dot.
bool IsScrambledBundleName(const std::string& path) {
    const std::string extension = GetExtension(path);
    return extension == "kvc" || extension == "ac3";
}

std::optional<std::vector<uint8_t>> ReadBundleFile(const std::string& path, std::string* error) {
    auto bytes = ReadFileBytes(path, kLargestBundleFileBytes);
    if (!bytes) {
        SetError(error, path + ": cannot be read");
        return std::nullopt;
    }
    if (!IsScrambledBundleName(path)) {
        return bytes;
    }
    auto plain = UnscrambleBytes(*bytes);
    if (!plain) {
        SetError(error, path + ": not a scrambled bundle");
    }
    return plain;
}

bool WriteBundleFile(const std::string& path, std::span<const uint8_t> archiveBytes, FileDurability durability) {
    if (IsScrambledBundleName(path)) {
        return WriteFileSafely(path, ScrambleBytes(archiveBytes), durability);
    }
    return WriteFileSafely(path, archiveBytes, durability);
}

bool SaveBundleRecord(const std::string& path, const std::function<bool(Archive&)>& write,
                      FileDurability durability) {
    Archive archive = Archive::ForStoring();
    // When write returns false, && stops before the file is touched.
    return write(archive) && WriteBundleFile(path, archive.StoredBytes(), durability);
}

}  // namespace tarveny
