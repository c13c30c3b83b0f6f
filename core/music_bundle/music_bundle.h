#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_durability.h"

namespace tarveny {

class Archive;

// The music bundle: the archive of one piece of music (".ap3" plain, ".ac3" scrambled).
// Two layouts, told apart by the second string:
//   marker layout: title, "-1", coded flag (int32), author, group, MP3 bytes, coded with
//                  the byte coder when the flag is 1 or more;
//   plain layout:  title, author (any text but "-1"), group, MP3 bytes, never coded.
enum class MusicLayout { Marker = 1, Plain };

struct MusicBundle {
    std::string title;
    std::string author;  // "music by"
    std::string group;   // the song category
    MusicLayout layout = MusicLayout::Marker;
    int32_t coded = 1;          // marker layout only: 1 or more codes the MP3 bytes
    std::vector<uint8_t> music;  // the MP3 file, always plain here

    // Reads either layout and decodes the music. Throws ArchiveError on a short record.
    static MusicBundle Read(Archive& archive);
    // Writes the bundle in its layout. A plain-layout bundle whose author is "-1" is
    // written in the marker layout with the coded flag 0: readers would otherwise take
    // the author for the marker.
    void Write(Archive& archive) const;

    // The file forms: ".ac3" scrambled, ".ap3" plain (see clip_bundle/bundle_files.h).
    // Nothing, with the reason in *error, when the file cannot be read or is malformed.
    static std::optional<MusicBundle> Load(const std::string& path, std::string* error = nullptr);
    // Saves through a temporary file, scrambled when the name ends in ".ac3".
    bool Save(const std::string& path, FileDurability durability = FileDurability::Synced) const;

    bool operator==(const MusicBundle&) const = default;
};

}  // namespace tarveny
