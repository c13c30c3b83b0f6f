/*
 * Converts clip bundles between their structs and the archive form. Read parses the header first,
 * since its version decides which fields an entry holds, then checks the entry count, reads the
 * entries and finally takes a voice trailer if the rules allow one. Write follows the same order
 * under the same version constants, so a change to one side needs the same change on the other.
 * The summary shares the header and entry readers but stops early. Read throws on bad input, while
 * Load goes through LoadBundleRecord, which turns an ArchiveError into an empty result.
 */
#include "core/clip_bundle/clip_bundle.h"

#include "core/archive/archive.h"
#include "core/clip_bundle/bundle_files.h"

namespace tarveny {
namespace {

// The version from which each optional field is present.
constexpr uint32_t kComponentKindVersion = 2;
constexpr uint32_t kColor1Version = 2;
constexpr uint32_t kColor2Version = 3;
constexpr uint32_t kPageOptionsVersion = 4;
constexpr uint32_t kCanFlipVersion = 5;
constexpr uint32_t kInputVersion = 6;
// Adds nothing to the entries themselves; only the trailer after them depends on it.
constexpr uint32_t kVoiceVersion = 7;

// The smallest entry is a version-1 entry of two empty byte arrays: 2 bytes each.
constexpr uint64_t kSmallestEntryBytes = 4;

bool IsKnownVersion(uint32_t version) {
    return version >= 1 && version <= ClipBundleHeader::kNewestVersion;
}

// Any value but 0 counts as true, and WriteFlag stores 1, so a flag read as 2 is saved as 1.
bool ReadFlag(Archive& archive) { return archive.ReadUint32() != 0; }

void WriteFlag(Archive& archive, bool flag) { archive.WriteUint32(flag ? 1 : 0); }

ClipBundleHeader ReadBundleHeader(Archive& archive) {
    ClipBundleHeader header;
    header.version = archive.ReadUint32();
    // Tested before the title is read, because the layout from here on depends on the version.
    if (!IsKnownVersion(header.version)) {
        throw ArchiveError("clip bundle: unknown version " + std::to_string(header.version));
    }
    header.title = archive.ReadString();
    header.group = archive.ReadString();
    header.clipKind = static_cast<ClipKind>(archive.ReadUint32());
    if (header.version >= kComponentKindVersion) {
        header.componentKind = static_cast<ComponentKind>(archive.ReadUint32());
    }
    return header;
}

uint32_t ReadEntryCount(Archive& archive) {
    const uint32_t count = archive.ReadUint32();
    // Stops a damaged count before the entry loop starts: with 10 bytes left, 10 / 4 allows 2
    // entries and a count of 3 throws. Passing is no proof that the entries fit, since later
    // versions need more bytes for each.
    if (count > archive.Remaining() / kSmallestEntryBytes) {
        throw ArchiveError("clip bundle: " + std::to_string(count) +
                           " entries cannot fit in the remaining " +
                           std::to_string(archive.Remaining()) + " bytes");
    }
    return count;
}

// Reads an entry's fields before its thumbnail.
ClipEntry ReadEntrySettings(Archive& archive, const ClipBundleHeader& header) {
    const uint32_t version = header.version;
    ClipEntry entry;
    // The fallback for versions 1 to 3, which store no kind per entry; from version 4 the stored
    // kind replaces it.
    entry.entryKind = header.clipKind;
    if (version >= kColor1Version) {
        // The colour follows its flag even when the flag is 0, so it must be read either way to
        // keep the position right.
        entry.hasColor1 = ReadFlag(archive);
        entry.color1 = archive.ReadUint32();
    }
    if (version >= kColor2Version) {
        entry.hasColor2 = ReadFlag(archive);
        entry.color2 = archive.ReadUint32();
    }
    if (version >= kPageOptionsVersion) {
        entry.alignmentAllowed = ReadFlag(archive);
        entry.textEditable = ReadFlag(archive);
        entry.moreSettings = ReadFlag(archive);
        entry.entryKind = static_cast<ClipKind>(archive.ReadUint32());
    }
    if (version >= kCanFlipVersion) {
        entry.canFlip = ReadFlag(archive);
    }
    if (version >= kInputVersion) {
        entry.hasInput = ReadFlag(archive);
        // Unlike the colours, the two strings are stored only behind a set flag; reading them
        // regardless would consume the thumbnail's bytes.
        if (entry.hasInput) {
            entry.inputLabel = archive.ReadString();
            entry.inputDefaultText = archive.ReadString();
        }
    }
    return entry;
}

// Must mirror ReadEntrySettings field by field, followed by the thumbnail and movie. A field newer
// than the version is left out, so its value does not survive a reload.
void WriteEntry(Archive& archive, uint32_t version, const ClipEntry& entry) {
    if (version >= kColor1Version) {
        WriteFlag(archive, entry.hasColor1);
        archive.WriteUint32(entry.color1);
    }
    if (version >= kColor2Version) {
        WriteFlag(archive, entry.hasColor2);
        archive.WriteUint32(entry.color2);
    }
    if (version >= kPageOptionsVersion) {
        WriteFlag(archive, entry.alignmentAllowed);
        WriteFlag(archive, entry.textEditable);
        WriteFlag(archive, entry.moreSettings);
        archive.WriteUint32(static_cast<uint32_t>(entry.entryKind));
    }
    if (version >= kCanFlipVersion) {
        WriteFlag(archive, entry.canFlip);
    }
    if (version >= kInputVersion) {
        WriteFlag(archive, entry.hasInput);
        if (entry.hasInput) {
            archive.WriteString(entry.inputLabel);
            archive.WriteString(entry.inputDefaultText);
        }
    }
    archive.WriteByteArray(entry.thumbnail);
    archive.WriteByteArray(entry.movie);
}

// Read and Write both rest on this rule, so a trailer is written only where Read looks for one.
// The empty test must come before back(), which is undefined on an empty vector.
bool CarriesVoice(const ClipBundleHeader& header, const std::vector<ClipEntry>& entries) {
    return header.version >= kVoiceVersion && header.clipKind == ClipKind::RecordedVoice &&
           !entries.empty() && entries.back().entryKind == ClipKind::RecordedVoice;
}

VoiceTrailer ReadVoice(Archive& archive) {
    VoiceTrailer voice;
    voice.channels = archive.ReadInt32();
    voice.bytesPerSample = archive.ReadInt32();
    voice.sampleRate = archive.ReadInt32();
    voice.sampleCount = archive.ReadInt32();
    voice.encodedSampleCount = archive.ReadInt32();
    voice.soundQuality = archive.ReadInt32();
    voice.pcm = archive.ReadByteArray();
    return voice;
}

void WriteVoice(Archive& archive, const VoiceTrailer& voice) {
    archive.WriteInt32(voice.channels);
    archive.WriteInt32(voice.bytesPerSample);
    archive.WriteInt32(voice.sampleRate);
    archive.WriteInt32(voice.sampleCount);
    archive.WriteInt32(voice.encodedSampleCount);
    archive.WriteInt32(voice.soundQuality);
    archive.WriteByteArray(voice.pcm);
}

}  // namespace

ClipBundleSummary ClipBundleSummary::Read(Archive& archive) {
    ClipBundleSummary summary;
    summary.header = ReadBundleHeader(archive);
    summary.entryCount = ReadEntryCount(archive);
    if (summary.entryCount > 0) {
        ClipEntry first = ReadEntrySettings(archive, summary.header);
        // The movie that follows is left unread, so the first entry's movie stays empty here even
        // when the bundle has one.
        first.thumbnail = archive.ReadByteArray();
        summary.firstEntry = std::move(first);
    }
    return summary;
}

std::optional<ClipBundleSummary> ClipBundleSummary::Load(const std::string& path,
                                                         std::string* error) {
    return LoadBundleRecord<ClipBundleSummary>(path, ClipBundleSummary::Read, error);
}

ClipBundle ClipBundle::Read(Archive& archive) {
    ClipBundle bundle;
    bundle.header = ReadBundleHeader(archive);
    const uint32_t count = ReadEntryCount(archive);
    for (uint32_t index = 0; index < count; ++index) {
        ClipEntry entry = ReadEntrySettings(archive, bundle.header);
        entry.thumbnail = archive.ReadByteArray();
        entry.movie = archive.ReadByteArray();
        bundle.entries.push_back(std::move(entry));
    }
    // Bytes after the entries of any other bundle are ignored: saved components end
    // with an empty array.
    if (CarriesVoice(bundle.header, bundle.entries) && !archive.AtEnd()) {
        // A recorded-voice bundle that ends right after its entries is valid and loads without a
        // voice.
        bundle.voice = ReadVoice(archive);
    }
    return bundle;
}

ClipBundle ClipBundle::ReadSingleClip(Archive& archive) {
    ClipBundle bundle;
    // Version 1 matches what this form holds: no component kind and no optional entry fields. If
    // the bundle is saved, Write adds a version and an entry count, so the result has to be loaded
    // with Load, not LoadSingleClip.
    bundle.header.version = 1;
    bundle.header.title = archive.ReadString();
    bundle.header.group = archive.ReadString();
    bundle.header.clipKind = static_cast<ClipKind>(archive.ReadUint32());
    ClipEntry entry;
    entry.entryKind = bundle.header.clipKind;
    entry.thumbnail = archive.ReadByteArray();
    entry.movie = archive.ReadByteArray();
    bundle.entries.push_back(std::move(entry));
    return bundle;
}

std::optional<ClipBundle> ClipBundle::Load(const std::string& path, std::string* error) {
    return LoadBundleRecord<ClipBundle>(path, ClipBundle::Read, error);
}

std::optional<ClipBundle> ClipBundle::LoadSingleClip(const std::string& path, std::string* error) {
    return LoadBundleRecord<ClipBundle>(path, ClipBundle::ReadSingleClip, error);
}

bool ClipBundle::Save(const std::string& path, FileDurability durability) const {
    return SaveBundleRecord(path, [this](Archive& archive) { return Write(archive); }, durability);
}

bool ClipBundle::CanCarryVoice() const { return CarriesVoice(header, entries); }

bool ClipBundle::Write(Archive& archive) const {
    // Checked before the first write, so that a refusal leaves no partial record. A voice in a
    // version-6 bundle, for example, is refused, because Read would ignore the trailer and the
    // recording would be lost on the next load.
    if (!IsKnownVersion(header.version) || (voice && !CanCarryVoice())) {
        return false;
    }
    archive.WriteUint32(header.version);
    archive.WriteString(header.title);
    archive.WriteString(header.group);
    archive.WriteUint32(static_cast<uint32_t>(header.clipKind));
    if (header.version >= kComponentKindVersion) {
        archive.WriteUint32(static_cast<uint32_t>(header.componentKind));
    }
    archive.WriteUint32(static_cast<uint32_t>(entries.size()));
    for (const ClipEntry& entry : entries) {
        WriteEntry(archive, header.version, entry);
    }
    if (voice) {
        WriteVoice(archive, *voice);
    }
    return true;
}

}  // namespace tarveny
