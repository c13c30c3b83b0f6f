/*
 * Finds a block through the trailer behind it and handles the payload archive: its header, the
 * test of entry names and the writing of entries. The trailer reader yields just a position and a
 * length. In the archive, header, output settings and entries are read in that order, as each part
 * starts where the previous one ended.
 */
#include "core/package/package_format.h"

#include "core/archive/archive.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/files/stdio_file.h"

#include <span>

namespace tarveny {

std::optional<PackageBlock> ReadPackageTrailer(std::FILE* file, uint64_t end, uint32_t marker) {
    // This test also keeps the subtractions below from wrapping around.
    if (end < kPackageTrailerBytes || !SeekStdioFile(file, end - kPackageTrailerBytes)) {
        return std::nullopt;
    }
    const std::optional<uint32_t> length = ReadLittleEndian32FromFile(file);
    const std::optional<uint32_t> foundMarker = ReadLittleEndian32FromFile(file);
    // With end 108, 100 bytes lie before the trailer: length 60 gives offset 40, length 100 gives
    // offset 0, and 101 is refused.
    if (!length || !foundMarker || *foundMarker != marker || *length == 0 ||
        *length > end - kPackageTrailerBytes) {
        return std::nullopt;
    }
    return PackageBlock{end - kPackageTrailerBytes - *length, *length};
}

void PayloadHeader::Transfer(Archive& archive) {
    archive.Transfer(version);
    archive.Transfer(kind);
    archive.Transfer(firstText);
    archive.Transfer(secondText);
}

bool IsPlainEntryName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set; a plain C string would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

namespace {

bool WriteEntryPlainly(const std::string& path, std::span<const uint8_t> bytes) {
    StdioFile file = OpenStdioFile(path, "wb");
    // The close counts too, since buffered bytes may reach the disk only then.
    return file && WriteAll(file.get(), bytes.data(), bytes.size()) && CloseStdioFile(file);
}

}  // namespace

bool UnpackPayloadEntries(Archive& archive, const std::string& folder, EntryWriting writing) {
    const int32_t count = archive.ReadInt32();
    if (count < 0) {
        throw ArchiveError("payload: negative file count " + std::to_string(count));
    }
    bool allWritten = true;
    for (int32_t index = 0; index < count; ++index) {
        const std::string name = archive.ReadString();
        // Read before the name is tested, so that a skipped entry still leaves the archive at the
        // next one.
        const std::span<const uint8_t> bytes = archive.ReadByteArrayView();
        if (!IsPlainEntryName(name)) {
            allWritten = false;
            continue;
        }
        const std::string path = JoinPath(folder, name);
        const bool written = writing == EntryWriting::Safe ? WriteFileSafely(path, bytes)
                                                           : WriteEntryPlainly(path, bytes);
        allWritten = allWritten && written;
    }
    return allWritten;
}

}  // namespace tarveny
