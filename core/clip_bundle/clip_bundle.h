#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_durability.h"

namespace tarveny {

class Archive;

// The clip bundle: the archive of a clip-art, speech-bubble, sound or component package
// (".qvc" plain, ".kvc" scrambled). Layout, all integers 32-bit little-endian:
//   version; title (string); group (string); clip kind; from version 2 component kind;
//   entry count; the entries; in version 7, when the clip kind and the last entry's kind
//   are both "recorded voice" and bytes remain, the voice trailer.
// An entry: from version 2 has colour 1 and colour 1; from 3 has colour 2 and colour 2;
// from 4 alignment allowed, text editable, more settings and entry kind; from 5 can flip;
// from 6 has input and, when it is not 0, input label and input default text (strings);
// always the thumbnail (JPEG) and the movie (SWF) as byte arrays.
// The voice trailer: channels, bytes per sample, sample rate, sample count, encoded sample
// count, sound quality, then the PCM samples as a byte array.

enum class ClipKind : uint32_t {
    ClipArt = 0,
    SpeechBubble = 1,
    SoundClip = 2,
    RecordedVoice = 3,
};

enum class ComponentKind : uint32_t {
    None = 0,
    Background = 1,
    Intro = 2,
    Credits = 3,
    Buttons = 4,
    PhotoFrame = 5,
    Layout = 6,
    Font = 7,
};

// One clip of a bundle. A field the bundle's version does not carry reads as the default
// here, except the entry kind, which then is the header's clip kind.
struct ClipEntry {
    bool hasColor1 = false;
    uint32_t color1 = 0xFFFFFF;  // colour value: red in the low byte
    bool hasColor2 = false;
    uint32_t color2 = 0;
    bool alignmentAllowed = true;  // the decorate page offers its three-way alignment
    bool textEditable = true;      // the decorate page shows the text field
    bool moreSettings = true;      // the decorate page shows "More settings"
    ClipKind entryKind = ClipKind::ClipArt;
    bool canFlip = true;
    bool hasInput = false;
    std::string inputLabel;        // caption of the text field instead of "Text"
    std::string inputDefaultText;  // the text the clip starts with
    std::vector<uint8_t> thumbnail;
    std::vector<uint8_t> movie;

    bool operator==(const ClipEntry&) const = default;
};

// A recorded voice carried after the entries.
struct VoiceTrailer {
    int32_t channels = 0;
    int32_t bytesPerSample = 0;
    int32_t sampleRate = 0;
    int32_t sampleCount = 0;
    int32_t encodedSampleCount = 0;
    int32_t soundQuality = 0;  // 0, 1 or 2
    std::vector<uint8_t> pcm;

    bool operator==(const VoiceTrailer&) const = default;
};

struct ClipBundleHeader {
    static constexpr uint32_t kNewestVersion = 7;

    uint32_t version = kNewestVersion;  // 1 to 7
    std::string title;
    std::string group;
    ClipKind clipKind = ClipKind::ClipArt;
    ComponentKind componentKind = ComponentKind::None;  // from version 2

    bool operator==(const ClipBundleHeader&) const = default;
};

// What the thumbnail lists need: the header and the first entry without its movie.
struct ClipBundleSummary {
    ClipBundleHeader header;
    uint32_t entryCount = 0;
    std::optional<ClipEntry> firstEntry;  // none in a bundle without entries

    // Reads the header and the first entry up to its thumbnail; the rest of the archive
    // is not looked at. Throws ArchiveError on a short or inconsistent record.
    static ClipBundleSummary Read(Archive& archive);
    // Reads the summary of a bundle file (see bundle_files.h for the file forms).
    static std::optional<ClipBundleSummary> Load(const std::string& path,
                                                 std::string* error = nullptr);
};

struct ClipBundle {
    ClipBundleHeader header;
    std::vector<ClipEntry> entries;
    std::optional<VoiceTrailer> voice;

    // Reads a whole bundle of version 1 to 7. Throws ArchiveError on a short or
    // inconsistent record, an unknown version or more entries than the bytes can hold.
    static ClipBundle Read(Archive& archive);
    // Reads the unversioned single clip of the oldest packer (title, group, clip kind,
    // thumbnail, movie) as a version-1 bundle of one entry. Throws ArchiveError.
    static ClipBundle ReadSingleClip(Archive& archive);

    // Writes exactly the fields of the header's version, then the voice trailer when
    // there is one. False, with nothing written, for a version outside 1 to 7 or a voice
    // that readers would not take (see CanCarryVoice).
    bool Write(Archive& archive) const;
    // A voice trailer is read only in version 7, after entries whose last one is, like
    // the bundle, of the kind "recorded voice".
    bool CanCarryVoice() const;

    // The file forms: ".kvc" scrambled, ".qvc" plain (see bundle_files.h). Loaders give
    // nothing, with the reason in *error, when the file cannot be read or is malformed.
    static std::optional<ClipBundle> Load(const std::string& path, std::string* error = nullptr);
    static std::optional<ClipBundle> LoadSingleClip(const std::string& path,
                                                    std::string* error = nullptr);
    // Saves through a temporary file, scrambled when the name ends in ".kvc". False when
    // the bundle cannot be written (see Write) or the file cannot be saved.
    bool Save(const std::string& path, FileDurability durability = FileDurability::Synced) const;

    bool operator==(const ClipBundle&) const = default;
};

}  // namespace tarveny
