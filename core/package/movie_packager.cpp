/*
 * Joins a viewer program and a folder of files into one package, and takes such a package apart
 * again. Build packs the folder into a payload file, then writes the viewer, the payload and a
 * trailer of length and marker one after another. Extract works from the end: the trailer gives
 * the payload's place, the payload is copied out to a file and its contents are unpacked from
 * there. The packing and unpacking halves must agree on one order: header, settings, entry count,
 * entries. CopyWithValue unpacks nothing and replaces just the kind bytes in a copy.
 */
#include "core/package/movie_packager.h"

#include <array>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "core/archive/archive.h"
#include "core/bytes/byte_order.h"
#include "core/files/file_bytes.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/files/stdio_file.h"
#include "core/package/package_format.h"
#include "core/package/show_output_settings.h"

namespace tarveny {
namespace {

constexpr const char* kPackagerPayloadName = "pts.dat";
constexpr std::size_t kPackagerCopyBlockBytes = 1 << 20;
// The package kind follows the payload's version field.
constexpr uint64_t kPackagerKindOffset = 4;
// An entry's byte array counts its bytes in 32 bits.
constexpr uint64_t kPackagerMaxEntryBytes = std::numeric_limits<uint32_t>::max();

// Copies length bytes of the file from its offset into the writer, block by block.
bool CopyPackageBytes(std::FILE* from, uint64_t offset, uint64_t length, SafeFileWriter& to) {
    if (!SeekStdioFile(from, offset)) {
        return false;
    }
    // Sized for the smaller of the two, so a short range takes little memory; 2.5 MiB is copied as
    // blocks of 1, 1 and 0.5 MiB, and a length of 0 writes nothing and succeeds.
    std::vector<uint8_t> block(static_cast<std::size_t>(
        std::min<uint64_t>(length, kPackagerCopyBlockBytes)));
    while (length > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<uint64_t>(length, block.size()));
        // A short read means the file holds less than was asked for or could not be read; either
        // way the copy fails.
        if (std::fread(block.data(), 1, wanted, from) != wanted ||
            !to.Write(std::span<const uint8_t>(block.data(), wanted))) {
            return false;
        }
        length -= wanted;
    }
    return true;
}

bool CopyWholeFile(const std::string& path, SafeFileWriter& to) {
    const StdioFile file = OpenFileForReading(path);
    if (!file) {
        return false;
    }
    const std::optional<uint64_t> size = StdioFileSize(file.get());
    return size && CopyPackageBytes(file.get(), 0, *size, to);
}

// The result points into the caller's array, which must live until the bytes are written.
std::span<const uint8_t> LittleEndian32(std::array<uint8_t, 4>& bytes, uint32_t value) {
    PutLittleEndian32(bytes.data(), value);
    return bytes;
}

bool WriteTrailer(SafeFileWriter& to, uint32_t length, uint32_t marker) {
    std::array<uint8_t, 4> bytes{};
    // One array serves both values; && finishes the first write before the array is filled again.
    return to.Write(LittleEndian32(bytes, length)) && to.Write(LittleEndian32(bytes, marker));
}

// An open package. The payload's offset counts from the start of the whole file, viewer included,
// and size covers the trailer too.
struct OpenPackage {
    StdioFile file;
    uint64_t size = 0;
    PackageBlock payload;
};

// The package's file and payload block; nothing when it is not a package.
std::optional<OpenPackage> OpenPackageFile(const std::string& path) {
    OpenPackage package{OpenFileForReading(path)};
    if (!package.file) {
        return std::nullopt;
    }
    const std::optional<uint64_t> size = StdioFileSize(package.file.get());
    if (!size) {
        return std::nullopt;
    }
    const std::optional<PackageBlock> payload =
        ReadPackageTrailer(package.file.get(), *size, kPackageMarker);
    if (!payload) {
        return std::nullopt;
    }
    package.size = *size;
    package.payload = *payload;
    return package;
}

// The regular files directly in the folder, in name order; nothing when it cannot be listed.
std::optional<std::vector<std::string>> PackageFileNames(const std::string& folder) {
    std::vector<FolderEntry> entries;
    if (!ReadFolderEntries(folder, entries)) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries) {
        std::error_code error;
        // The error code keeps an entry that cannot be examined from throwing; it is left out
        // instead. Links are followed, so a link to a regular file is packed.
        if (!entry.isFolder && std::filesystem::is_regular_file(JoinPath(folder, entry.name), error)) {
            names.push_back(entry.name);
        }
    }
    return names;
}

}  // namespace

bool MoviePackager::Build(const std::string& viewerPath, const std::string& folder,
                          const std::string& outputPath, int32_t kind,
                          const std::string& workFolder, const std::string& firstText,
                          const std::string& secondText, ShowOutputSettings& settings) {
    const std::string payloadPath = JoinPath(workFolder, kPackagerPayloadName);
    bool built = false;
    if (PackFolder(folder, payloadPath, kind, firstText, secondText, settings)) {
        std::error_code error;
        const uint64_t payloadLength = std::filesystem::file_size(payloadPath, error);
        SafeFileWriter output(outputPath);
        // The trailer holds the length in 32 bits, so a payload over 4294967295 bytes is refused.
        // The chain stops at the first failure, so Commit is reached only when viewer, payload and
        // trailer were all written.
        built = !error && payloadLength <= std::numeric_limits<uint32_t>::max() &&
                output.IsOpen() && CopyWholeFile(viewerPath, output) &&
                CopyWholeFile(payloadPath, output) &&
                WriteTrailer(output, static_cast<uint32_t>(payloadLength), kPackageMarker) &&
                output.Commit();
    }
    // The payload is only an intermediate: its removal is tried whether the build succeeded or
    // not, and a failed removal does not change the result.
    std::error_code ignored;
    std::filesystem::remove(payloadPath, ignored);
    return built;
}

bool MoviePackager::PackFolder(const std::string& folder, const std::string& payloadPath,
                               int32_t kind, const std::string& firstText,
                               const std::string& secondText, ShowOutputSettings& settings) {
    const std::optional<std::vector<std::string>> names = PackageFileNames(folder);
    // The entry count is written as a signed 32-bit number.
    if (!names || names->size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        return false;
    }
    SafeFileWriter payload(payloadPath);
    Archive header = Archive::ForStoring();
    // CopyWithValue relies on the kind lying 4 bytes into the payload, so nothing may be put
    // before the version and kind.
    PayloadHeader{1, kind, firstText, secondText}.Transfer(header);
    if (!settings.Serialize(header)) {
        return false;
    }
    header.WriteInt32(static_cast<int32_t>(names->size()));
    if (!payload.Write(header.StoredBytes())) {
        return false;
    }
    // Each file goes through an archive of its own, so memory holds one file at a time and not the
    // whole folder.
    for (const std::string& name : *names) {
        const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(JoinPath(folder, name), kPackagerMaxEntryBytes);
        if (!bytes) {
            return false;
        }
        Archive entry = Archive::ForStoring();
        entry.WriteString(name);
        entry.WriteByteArray(*bytes);
        if (!payload.Write(entry.StoredBytes())) {
            return false;
        }
    }
    return payload.Commit();
}

bool MoviePackager::Extract(const std::string& packagePath, const std::string& targetFolder,
                            int32_t& kind, std::string& firstText, std::string& secondText,
                            ShowOutputSettings& settings) {
    const std::optional<OpenPackage> package = OpenPackageFile(packagePath);
    if (!package) {
        return false;
    }
    const std::string payloadPath = JoinPath(targetFolder, kPackagerPayloadName);
    SafeFileWriter payload(payloadPath);
    // The copy runs on through the trailer, so the extracted file ends with the same length and
    // marker.
    const uint64_t withTrailer = package->payload.length + kPackageTrailerBytes;
    if (!payload.IsOpen() ||
        !CopyPackageBytes(package->file.get(), package->payload.offset, withTrailer, payload) ||
        !payload.Commit()) {
        return false;
    }
    return UnpackFolder(payloadPath, targetFolder, kind, firstText, secondText, settings);
}

bool MoviePackager::UnpackFolder(const std::string& payloadPath,
                                 const std::string& targetFolder, int32_t& kind,
                                 std::string& firstText, std::string& secondText,
                                 ShowOutputSettings& settings) {
    std::optional<Archive> archive = Archive::ForLoadingFile(payloadPath);
    if (!archive) {
        return false;
    }
    try {
        PayloadHeader header;
        header.Transfer(*archive);
        // These outputs are set before the settings and files are read, so a false result may
        // leave them changed.
        kind = header.kind;
        firstText = std::move(header.firstText);
        secondText = std::move(header.secondText);
        return settings.Serialize(*archive) && UnpackPayloadEntries(*archive, targetFolder);
    } catch (const ArchiveError&) {
        return false;
    }
}

bool MoviePackager::CopyWithValue(const std::string& packagePath, const std::string& targetPath,
                                  int32_t value) {
    const std::optional<OpenPackage> package = OpenPackageFile(packagePath);
    // The kind must lie inside the payload, not in its trailer.
    if (!package || package->payload.length < kPackagerKindOffset + 4) {
        return false;
    }
    // With a payload at offset 1000, bytes 0 to 1003 are copied, 1004 to 1007 are replaced, and
    // the rest follows from 1008. Nothing changes size, so the trailer's length still fits.
    const uint64_t kindOffset = package->payload.offset + kPackagerKindOffset;
    const uint64_t afterKind = kindOffset + 4;
    std::array<uint8_t, 4> bytes{};
    SafeFileWriter target(targetPath);
    return target.IsOpen() && CopyPackageBytes(package->file.get(), 0, kindOffset, target) &&
           target.Write(LittleEndian32(bytes, static_cast<uint32_t>(value))) &&
           CopyPackageBytes(package->file.get(), afterKind, package->size - afterKind, target) &&
           target.Commit();
}

}  // namespace tarveny
