#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

class Archive;

// The self-running package: a program, then a payload, then the payload's length (u32) and
// a marker (u32), little-endian. The same trailer form, with its own marker, ends the viewer
// bundle that the runner carries in front of a package's payload.
constexpr uint32_t kPackageMarker = 512341;
constexpr uint32_t kViewerBundleMarker = 512342;
constexpr uint64_t kPackageTrailerBytes = 8;

// Package kinds of the payload archive.
constexpr int32_t kDiscPackageKind = 0;
constexpr int32_t kProgramPackageKind = 1;
constexpr int32_t kScreenSaverPackageKind = 2;
constexpr int32_t kViewerBundleKind = 3;

// Where a trailer's block lies in its file.
struct PackageBlock {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Reads the trailer that ends at byte end of the file and gives the block before it. Nothing
// when the marker differs or the length is 0 or reaches past the file's start (outside data:
// the length is checked against the bytes before the trailer, in 64 bits).
std::optional<PackageBlock> ReadPackageTrailer(std::FILE* file, uint64_t end, uint32_t marker);

// The payload archive's header, in its order: version, kind and two texts (empty from every
// writer). The output settings record and the files follow it.
struct PayloadHeader {
    int32_t version = 1;
    int32_t kind = 0;
    std::string firstText;
    std::string secondText;

    void Transfer(Archive& archive);
};

// True for a name that a payload may write into its target folder: not empty, not "." or
// "..", and without "/", "\" or NUL. Any other name could leave the folder.
bool IsPlainEntryName(std::string_view name);

// Reads the count and the entries (name, then byte array) that end a payload archive and
// writes each entry into the folder, replacing a file there. An entry that is not a plain
// name is skipped, and one that cannot be written is passed; both make the result false while
// the other entries are still written. A short archive throws ArchiveError.
bool UnpackPayloadEntries(Archive& archive, const std::string& folder);

}  // namespace tarveny
