#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/archive/archive.h"
#include "core/files/file_durability.h"

namespace tarveny {

// The files of the content bundles. Their stored form follows the file name: ".kvc"
// (clip bundles) and ".ac3" (music bundles), in any letter case, are scrambled with the
// file scrambler; every other name (".qvc", ".ap3", ".tp3") holds the plain archive.
// Scrambled files are unscrambled in memory: a temporary file of a fixed name would be
// shared by the thumbnail loader threads and the user interface.

bool IsScrambledBundleName(const std::string& path);

// The archive bytes of a bundle file. Nothing when the file cannot be read, is larger
// than an archive can describe, or should be scrambled and is not; *error then says why.
std::optional<std::vector<uint8_t>> ReadBundleFile(const std::string& path,
                                                   std::string* error = nullptr);

// Writes archive bytes to a bundle file, scrambled when its name says so, through a
// temporary file: a failed save leaves an existing file whole.
bool WriteBundleFile(const std::string& path, std::span<const uint8_t> archiveBytes,
                     FileDurability durability = FileDurability::Synced);

// Reads a bundle file and parses it with `read`. Nothing when the file cannot be read or
// its record is short or inconsistent; *error then names the file and the fault.
template <typename Record>
std::optional<Record> LoadBundleRecord(const std::string& path,
                                       const std::function<Record(Archive&)>& read,
                                       std::string* error = nullptr) {
    auto bytes = ReadBundleFile(path, error);
    if (!bytes) {
        return std::nullopt;
    }
    try {
        Archive archive = Archive::ForLoading(std::move(*bytes));
        return read(archive);
    } catch (const ArchiveError& fault) {
        if (error != nullptr) {
            *error = path + ": " + fault.what();
        }
        return std::nullopt;
    }
}

// Stores a record with `write` (false: nothing to save) and writes it as a bundle file.
bool SaveBundleRecord(const std::string& path, const std::function<bool(Archive&)>& write,
                      FileDurability durability = FileDurability::Synced);

// The same for a record whose Write always stores something.
template <typename Record>
bool SaveWholeBundleRecord(const std::string& path, const Record& record,
                           FileDurability durability = FileDurability::Synced) {
    return SaveBundleRecord(
        path,
        [&record](Archive& archive) {
            record.Write(archive);
            return true;
        },
        durability);
}

}  // namespace tarveny
