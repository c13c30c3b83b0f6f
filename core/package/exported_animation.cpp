/*
 * Stores and loads one fixed sequence of fields, so a change to the order or type of a write must
 * be matched in the read function.
 */
#include "core/package/exported_animation.h"

#include "core/archive/archive.h"
#include "core/coders/byte_coder.h"
#include "core/files/file_bytes.h"

namespace tarveny {
namespace {

constexpr const char* kExportedAnimTag = "QUINTALOE_EXPORTED_ANIM";
constexpr int32_t kExportedAnimVersion = 3;

}  // namespace

bool WriteExportedAnimation(const std::string& path, const std::string& title,
                            std::span<const uint8_t> thumbnailJpeg,
                            std::span<const uint8_t> movie) {
    Archive archive = Archive::ForStoring();
    archive.WriteString(kExportedAnimTag);
    archive.WriteInt32(kExportedAnimVersion);
    archive.WriteString(title);
    archive.WriteByteArray(thumbnailJpeg);
    // Only the movie is coded; the thumbnail goes in as it is.
    archive.WriteByteArray(EncodeBytes(movie));
    return archive.WriteToFile(path);
}

std::optional<ExportedAnimation> ReadExportedAnimation(const std::string& path,
                                                       uint64_t maxBytes) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    Archive archive = Archive::ForLoading(std::move(*bytes));
    try {
        // The tag is tested first; on a mismatch the version is not read at all. Any version other
        // than 3, older or newer, is refused.
        if (archive.ReadString() != kExportedAnimTag ||
            archive.ReadInt32() != kExportedAnimVersion) {
            return std::nullopt;
        }
        ExportedAnimation animation;
        animation.title = archive.ReadString();
        animation.thumbnailJpeg = archive.ReadByteArray();
        animation.movie = DecodeBytes(archive.ReadByteArray());
        return animation;
    } catch (const ArchiveError&) {
        // A read that fails part way ends here, and the partly filled animation is dropped.
        return std::nullopt;
    }
}

}  // namespace tarveny
