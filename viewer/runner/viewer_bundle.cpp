/*
 * Finds the deflated viewer bundle inside the program file, unpacks it into a cache folder named
 * after its contents and hands back that folder. Find walks the trailers from the end of the file
 * and keeps only the position of the bundle. UnpackInto then maps that block and returns an
 * existing folder when its manifest still matches, and otherwise inflates into a partial folder
 * which is renamed at the end. The FILE pointer is borrowed and never closed here, so it must stay
 * open until UnpackInto has returned.
 */
#include "viewer/runner/viewer_bundle.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <charconv>
#include <span>
#include <sstream>
#include <filesystem>
#include <vector>

#include "core/archive/archive.h"
#include "core/coders/zlib_stream.h"
#include "core/files/file_bytes.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/files/stdio_file.h"
#include "core/package/output_settings_fields.h"

namespace tarveny {
namespace {

constexpr const char* kBundleViewerName = "tarveny-viewer";
// Written last into an unpacked folder: each file's size and name, then "end". The files are
// not flushed one by one (that would cost more than the inflating), so a folder is used
// only when every file still has its size.
constexpr const char* kBundleManifestName = "bundle.sizes";
constexpr const char* kBundleManifestEnd = "end";

// The deflated bundle mapped from the program file: tens of megabytes are neither zeroed
// nor copied before the inflating reads them.
class MappedBundleBlock {
public:
    // mmap takes only offsets that are multiples of the page size, so the mapping starts at the
    // page boundary below the block and lead_ holds the surplus. With pages of 4096, a block at
    // offset 10000 of length 5000 gives start 8192, lead_ 1808 and mappedLength_ 6808.
    MappedBundleBlock(std::FILE* program, PackageBlock block) : length_(block.length) {
        const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
        const uint64_t start = block.offset / page * page;
        lead_ = block.offset - start;
        mappedLength_ = lead_ + block.length;
        // MAP_POPULATE has the kernel read the pages in ahead, as the checksum and the inflating
        // go through the whole block anyway.
        void* base = mmap(nullptr, mappedLength_, PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                          fileno(program), static_cast<off_t>(start));
        base_ = base == MAP_FAILED ? nullptr : base;
    }
    ~MappedBundleBlock() {
        if (base_ != nullptr) {
            munmap(base_, mappedLength_);
        }
    }
    // A copy would unmap the same range a second time.
    MappedBundleBlock(const MappedBundleBlock&) = delete;
    MappedBundleBlock& operator=(const MappedBundleBlock&) = delete;

    bool IsMapped() const { return base_ != nullptr; }
    // Call only when IsMapped is true; the span is valid no longer than this object.
    std::span<const uint8_t> Bytes() const {
        return {static_cast<const uint8_t*>(base_) + lead_, length_};
    }

private:
    void* base_ = nullptr;
    uint64_t lead_ = 0;
    uint64_t mappedLength_ = 0;
    uint64_t length_ = 0;
};

// The folder's name: the bundle's CRC-32 and length, so that another viewer never reuses it.
std::string BundleFolderName(std::span<const uint8_t> deflated) {
    // crc32 with a null buffer gives the start value, and crc32_z takes the length as a size_t, so
    // a long bundle is not cut to 32 bits.
    const uLong checksum = crc32_z(crc32(0, nullptr, 0), deflated.data(), deflated.size());
    std::array<char, 48> name{};
    // A checksum of 0x1a2b over 4096 bytes gives "00001a2b-1000": both parts are hexadecimal and
    // the first is padded to eight digits.
    std::snprintf(name.data(), name.size(), "%08lx-%zx", checksum, deflated.size());
    return name.data();
}

// The bundle's settings record carries no logo: a picture record of size 0 x 0.
void SkipBundleSettings(Archive& archive) {
    // The values are read only to move the archive on to the entries, which follow the settings;
    // leaving out a read would make the unpacking start at the wrong place.
    OutputSettingsFields fields;
    TransferOutputSettingsFields(archive, fields);
    archive.ReadInt32();
    const int32_t width = archive.ReadInt32();
    const int32_t height = archive.ReadInt32();
    if (width != 0 && height != 0) {
        throw ArchiveError("viewer bundle: a logo where none belongs");
    }
}

bool WriteBundleManifest(const std::string& folder) {
    // Builds one line for each entry, such as "2048 libfoo.so". The manifest does not list itself,
    // because it is written after the loop has gone through the new folder.
    std::string manifest;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        manifest += std::to_string(entry.file_size(error)) + " " + entry.path().filename().string() + "\n";
    }
    manifest += std::string(kBundleManifestEnd) + "\n";
    return !error && WriteFileSafely(JoinPath(folder, kBundleManifestName),
                                     std::span(reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size()));
}

// True only when the "end" line is reached and each line before it names a file of the recorded
// size. A manifest cut off before "end" runs out of lines and counts as not whole.
bool IsWholeBundleFolder(const std::string& folder) {
    const std::optional<std::vector<uint8_t>> manifest = ReadFileBytes(JoinPath(folder, kBundleManifestName), 1 << 20);
    if (!manifest) {
        return false;
    }
    std::istringstream lines(std::string(manifest->begin(), manifest->end()));
    std::string line;
    while (std::getline(lines, line)) {
        if (line == kBundleManifestEnd) {
            return true;
        }
        // The first blank ends the size, so a file name may contain blanks itself: "2048 a b.so"
        // gives 2048 and "a b.so". The number must reach right up to the blank, so "20x8 a.so" is
        // refused.
        const auto blank = line.find(' ');
        uint64_t size = 0;
        const bool sized = blank != std::string::npos &&
                           std::from_chars(line.data(), line.data() + blank, size).ptr == line.data() + blank;
        const std::string name = sized ? line.substr(blank + 1) : std::string();
        std::error_code error;
        // The name is checked before it is joined to the folder, and a file that is missing sets
        // error, which refuses the folder as well.
        if (!sized || !IsPlainEntryName(name) ||
            std::filesystem::file_size(JoinPath(folder, name), error) != size || error) {
            return false;
        }
    }
    return false;
}

}  // namespace

std::optional<ViewerBundle> ViewerBundle::Find(std::FILE* program, uint64_t size,
                                               std::string& error) {
    // The payload's trailer is looked for at the end of the file. The payload's offset then serves
    // as the file size for the second search, since the bundle's trailer ends where the payload
    // begins.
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

bool ViewerBundle::UnpackPayload(std::span<const uint8_t> deflated, const std::string& folder,
                                 std::string& error) {
    // The inflated bytes are held in memory as a whole, up to kMaxUnpackedBytes.
    const std::optional<std::vector<uint8_t>> payload = InflateStream(deflated, kMaxUnpackedBytes);
    if (!payload) {
        error = "its viewer is damaged";
        return false;
    }
    Archive archive = Archive::ForLoadingView(*payload);
    try {
        PayloadHeader header;
        // The reads follow the order of the archive: header, settings, entries. An ArchiveError
        // thrown by one of them ends in the catch below and becomes the reason in error.
        header.Transfer(archive);
        if (header.kind != kViewerBundleKind) {
            error = "its viewer is of another kind";
            return false;
        }
        SkipBundleSettings(archive);
        if (!UnpackPayloadEntries(archive, folder, EntryWriting::Plain)) {
            error = "its viewer could not be unpacked into " + folder;
            return false;
        }
    } catch (const ArchiveError& damage) {
        error = std::string("its viewer is damaged: ") + damage.what();
        return false;
    }
    std::error_code failure;
    // Mode 0750; without the execute bit the runner's execv would fail.
    std::filesystem::permissions(JoinPath(folder, kBundleViewerName),
                                 std::filesystem::perms::owner_all |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec,
                                 failure);
    // The manifest comes last, so a folder that has one has been through all the steps before.
    return !failure && WriteBundleManifest(folder);
}

std::string ViewerBundle::UnpackInto(const std::string& cacheRoot, std::string& error) const {
    const MappedBundleBlock mapped(program_, block_);
    if (!mapped.IsMapped()) {
        error = "its viewer cannot be read";
        return {};
    }
    const std::span<const uint8_t> deflated = mapped.Bytes();
    const std::string folder = JoinPath(cacheRoot, BundleFolderName(deflated));
    std::error_code failure;
    if (IsWholeBundleFolder(folder)) {
        return folder;
    }
    // Damaged (the machine stopped before the files reached the disc): unpacked again.
    std::filesystem::remove_all(folder, failure);
    // The process id keeps concurrent starts out of each other's partial folders, and a sibling of
    // the target lets the rename stay within one file system.
    const std::string partial = folder + ".partial-" + std::to_string(getpid());
    std::filesystem::remove_all(partial, failure);
    // Also creates a missing cache root. The result is false for a folder that already exists,
    // which is why leftovers are removed first.
    if (!std::filesystem::create_directories(partial, failure)) {
        error = "cannot create " + partial;
        return {};
    }
    if (!UnpackPayload(deflated, partial, error)) {
        std::filesystem::remove_all(partial, failure);
        return {};
    }
    // The finished folder appears under its final name in one step. The rename fails when a folder
    // with files already stands there.
    std::filesystem::rename(partial, folder, failure);
    if (failure) {
        // Another start finished first: its folder is whole, ours is not needed.
        std::filesystem::remove_all(partial, failure);
        // The rename can fail for other reasons too, so the path is returned only when a folder is
        // there.
        if (!std::filesystem::is_directory(folder, failure)) {
            error = "cannot create " + folder;
            return {};
        }
    }
    return folder;
}

}  // namespace tarveny
