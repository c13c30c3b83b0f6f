#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/files/file_durability.h"

namespace tarveny {

class Archive;

// The music descriptor (".tp3") written beside each music bundle, so that the music
// menu can list a song without reading its bundle: version (int32, 1), title, file title
// (the MP3 file's name without extension), author, group, MP3 size in bytes (int32).
struct MusicDescriptor {
    static constexpr int32_t kVersion = 1;

    std::string title;
    std::string fileTitle;
    std::string author;
    std::string group;
    int32_t musicSize = 0;

    // Throws ArchiveError on a short record or a version other than 1.
    static MusicDescriptor Read(Archive& archive);
    void Write(Archive& archive) const;

    // A ".tp3" file is always plain. Nothing, with the reason in *error, when the file
    // cannot be read or is malformed.
    static std::optional<MusicDescriptor> Load(const std::string& path,
                                               std::string* error = nullptr);
    // Saves through a temporary file.
    bool Save(const std::string& path, FileDurability durability = FileDurability::Synced) const;

    bool operator==(const MusicDescriptor&) const = default;
};

}  // namespace tarveny
