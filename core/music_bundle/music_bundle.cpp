/*
 * Converts between a MusicBundle and its archive record. Read and Write go through the fields in
 * the same order and must change together; Load and Save leave the file work to the bundle
 * helpers. The music is plain in memory, so the coded flag decides both whether Read decodes it
 * and whether Write encodes it.
 */
#include "core/music_bundle/music_bundle.h"

#include "core/archive/archive.h"
#include "core/clip_bundle/bundle_files.h"
#include "core/coders/byte_coder.h"

namespace tarveny {
namespace {

constexpr std::string_view kLayoutMarker = "-1";

}  // namespace

MusicBundle MusicBundle::Read(Archive& archive) {
    MusicBundle bundle;
    bundle.title = archive.ReadString();
    std::string second = archive.ReadString();
    if (second == kLayoutMarker) {
        bundle.layout = MusicLayout::Marker;
        bundle.coded = archive.ReadInt32();
        bundle.author = archive.ReadString();
    } else {
        bundle.layout = MusicLayout::Plain;
        bundle.coded = 0;
        bundle.author = std::move(second);
    }
    bundle.group = archive.ReadString();
    bundle.music = archive.ReadByteArray();
    if (bundle.layout == MusicLayout::Marker && bundle.coded >= 1) {
        bundle.music = DecodeBytes(bundle.music);
    }
    return bundle;
}

void MusicBundle::Write(Archive& archive) const {
    // A plain bundle by author "-1" is written as title, "-1", 0, "-1", group, music. Read takes
    // the first "-1" for the marker and the second for the author, so it comes back in the marker
    // layout.
    const bool marker = layout == MusicLayout::Marker || author == kLayoutMarker;
    const int32_t codedFlag = layout == MusicLayout::Marker ? coded : 0;
    archive.WriteString(title);
    if (marker) {
        archive.WriteString(kLayoutMarker);
        archive.WriteInt32(codedFlag);
    }
    archive.WriteString(author);
    archive.WriteString(group);
    if (marker && codedFlag >= 1) {
        archive.WriteByteArray(EncodeBytes(music));
    } else {
        archive.WriteByteArray(music);
    }
}

std::optional<MusicBundle> MusicBundle::Load(const std::string& path, std::string* error) {
    return LoadBundleRecord<MusicBundle>(path, MusicBundle::Read, error);
}

bool MusicBundle::Save(const std::string& path, FileDurability durability) const {
    return SaveWholeBundleRecord(path, *this, durability);
}

}  // namespace tarveny
