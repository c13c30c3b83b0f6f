/*
 * Stores a descriptor as one run of fields behind a version number. The record carries no field
 * names, so Read and Write must keep the same order, and a changed layout needs a new kVersion.
 * Load and Save use the same file helpers as the music bundle.
 */
#include "core/music_bundle/music_descriptor.h"

#include "core/archive/archive.h"
#include "core/clip_bundle/bundle_files.h"

namespace tarveny {

MusicDescriptor MusicDescriptor::Read(Archive& archive) {
    const int32_t version = archive.ReadInt32();
    // Tested before any string is read, because the fields after an unknown version may be laid
    // out differently.
    if (version != kVersion) {
        throw ArchiveError("music descriptor: unknown version " + std::to_string(version));
    }
    MusicDescriptor descriptor;
    descriptor.title = archive.ReadString();
    descriptor.fileTitle = archive.ReadString();
    descriptor.author = archive.ReadString();
    descriptor.group = archive.ReadString();
    descriptor.musicSize = archive.ReadInt32();
    return descriptor;
}

void MusicDescriptor::Write(Archive& archive) const {
    archive.WriteInt32(kVersion);
    archive.WriteString(title);
    archive.WriteString(fileTitle);
    archive.WriteString(author);
    archive.WriteString(group);
    archive.WriteInt32(musicSize);
}

std::optional<MusicDescriptor> MusicDescriptor::Load(const std::string& path,
                                                     std::string* error) {
    return LoadBundleRecord<MusicDescriptor>(path, MusicDescriptor::Read, error);
}

bool MusicDescriptor::Save(const std::string& path, FileDurability durability) const {
    return SaveWholeBundleRecord(path, *this, durability);
}

}  // namespace tarveny
