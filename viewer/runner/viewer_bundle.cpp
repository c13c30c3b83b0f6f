#include "viewer/runner/viewer_bundle.h"

#include <unistd.h>
#include <zlib.h>

#include <array>
#include <filesystem>
#include <vector>

#include "core/archive/archive.h"
#include "core/coders/zlib_stream.h"
#include "core/files/path_names.h"
#include "core/files/stdio_file.h"
#include "core/package/output_settings_fields.h"

namespace tarveny {
namespace {

constexpr const char* kBundleViewerName = "tarveny-viewer";

// The folder's name: the bundle's CRC-32 and length, so that another viewer never reuses it.
std::string BundleFolderName(const std::vector<uint8_t>& deflated) {
    const uLong checksum = crc32_z(crc32(0, nullptr, 0), deflated.data(), deflated.size());
    std::array<char, 48> name{};
    std::snprintf(name.data(), name.size(), "%08lx-%zx", checksum, deflated.size());
    return name.data();
}

// The bundle's settings record carries no logo: a picture record of size 0 x 0.
void SkipBundleSettings(Archive& archive) {
    OutputSettingsFields fields;
    TransferOutputSettingsFields(archive, fields);
    archive.ReadInt32();
    const int32_t width = archive.ReadInt32();
    const int32_t height = archive.ReadInt32();
    if (width != 0 && height != 0) {
        throw ArchiveError("viewer bundle: a logo where none belongs");
    }
}

}  // namespace

std::optional<ViewerBundle> ViewerBundle::Find(std::FILE* program, uint64_t size,
                                               std::string& error) {
    const std::optional<PackageBlock> payload = ReadPackageTrailer(program, size, kPackageMarker);
    if (!payload) {
        error = "it carries no show: the file is damaged or truncated";
        return std::nullopt;
    }
    const std::optional<PackageBlock> bundle =
        ReadPackageTrailer(program, payload->offset, kViewerBundleMarker);
    if (!bundle) {
        error = "it carries no viewer: the file is damaged or truncated";
        return std::nullopt;
    }
    return ViewerBundle(program, *bundle);
}

std::optional<std::vector<uint8_t>> ViewerBundle::ReadDeflated(std::string& error) const {
    std::vector<uint8_t> deflated(block_.length);
    if (!SeekStdioFile(program_, block_.offset) ||
        std::fread(deflated.data(), 1, deflated.size(), program_) != deflated.size()) {
        error = "its viewer cannot be read";
        return std::nullopt;
    }
    return deflated;
}

bool ViewerBundle::UnpackPayload(const std::vector<uint8_t>& deflated, const std::string& folder,
                                 std::string& error) {
    const std::optional<std::vector<uint8_t>> payload = InflateStream(deflated, kMaxUnpackedBytes);
    if (!payload) {
        error = "its viewer is damaged";
        return false;
    }
    Archive archive = Archive::ForLoadingView(*payload);
    try {
        PayloadHeader header;
        header.Transfer(archive);
        if (header.kind != kViewerBundleKind) {
            error = "its viewer is of another kind";
            return false;
        }
        SkipBundleSettings(archive);
        if (!UnpackPayloadEntries(archive, folder)) {
            error = "its viewer could not be unpacked into " + folder;
            return false;
        }
    } catch (const ArchiveError& damage) {
        error = std::string("its viewer is damaged: ") + damage.what();
        return false;
    }
    std::error_code failure;
    std::filesystem::permissions(JoinPath(folder, kBundleViewerName),
                                 std::filesystem::perms::owner_all |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec,
                                 failure);
    return !failure;
}

std::string ViewerBundle::UnpackInto(const std::string& cacheRoot, std::string& error) const {
    const std::optional<std::vector<uint8_t>> deflated = ReadDeflated(error);
    if (!deflated) {
        return {};
    }
    const std::string folder = JoinPath(cacheRoot, BundleFolderName(*deflated));
    std::error_code failure;
    if (std::filesystem::is_directory(folder, failure)) {
        return folder;
    }
    const std::string partial = folder + ".partial-" + std::to_string(getpid());
    std::filesystem::remove_all(partial, failure);
    if (!std::filesystem::create_directories(partial, failure)) {
        error = "cannot create " + partial;
        return {};
    }
    if (!UnpackPayload(*deflated, partial, error)) {
        std::filesystem::remove_all(partial, failure);
        return {};
    }
    std::filesystem::rename(partial, folder, failure);
    if (failure) {
        // Another start finished first: its folder is whole, ours is not needed.
        std::filesystem::remove_all(partial, failure);
        if (!std::filesystem::is_directory(folder, failure)) {
            error = "cannot create " + folder;
            return {};
        }
    }
    return folder;
}

}  // namespace tarveny
