/*
 * Proves content readable before it reaches the program folder: the bytes are parsed in memory by
 * the reader for their kind, the parsed result is thrown away, and the original bytes are
 * scrambled and written. The installer holds just the program folder and its methods are const, so
 * calls do not depend on each other.
 */
#include "online/content_installer.h"

#include <utility>

#include "core/archive/archive.h"
#include "core/clip_bundle/clip_bundle.h"
#include "core/coders/file_scrambler.h"
#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/music_bundle/music_bundle.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

bool ReadsAsTemplate(Archive& archive) {
    QuintaloeTemplate check;
    return check.Serialize(archive, true, true);
}

// A template refuses through its return value; a bundle counts as readable when Read returns
// without throwing.
bool ReadsAsContent(Archive& archive, ContentKind kind) {
    switch (kind) {
        case ContentKind::Template:
            return ReadsAsTemplate(archive);
        case ContentKind::Accessory:
        case ContentKind::ClipArt:
            ClipBundle::Read(archive);
            return true;
        case ContentKind::Music:
            MusicBundle::Read(archive);
            return true;
    }
    return false;
}

}  // namespace

bool IsReadableContent(std::span<const uint8_t> plain, ContentKind kind) {
    // The limit is inclusive: exactly 64 << 20 = 67,108,864 bytes still passes.
    if (plain.empty() || plain.size() > kMaxContentFileBytes) return false;
    try {
        Archive archive = Archive::ForLoadingView(plain);
        return ReadsAsContent(archive, kind);
    } catch (const ArchiveError&) {
        return false;
    }
}

ContentInstaller::ContentInstaller(std::string programFolder)
    : programFolder_(std::move(programFolder)) {}

std::string ContentInstaller::InstalledPath(const ContentInstallTarget& target) const {
    // The relative path is joined unchecked, so it should come from MapContentInstallPath, which
    // refuses "." and "..".
    return JoinPath(programFolder_, target.relativePath);
}

bool ContentInstaller::IsInstalled(const ContentInstallTarget& target) const {
    return FileExists(InstalledPath(target));
}

ContentInstallResult ContentInstaller::Install(std::span<const uint8_t> plain,
                                               const ContentInstallTarget& target) const {
    if (!IsReadableContent(plain, target.kind)) return ContentInstallResult::NotInstallable;
    const std::string path = InstalledPath(target);
    // Folders made here stay even when the write after them fails.
    if (!CreateFolderPath(GetFolderPath(path))) return ContentInstallResult::WriteFailed;
    const std::vector<uint8_t> scrambled = ScrambleBytes(plain);
    return WriteFileSafely(path, scrambled) ? ContentInstallResult::Installed
                                            : ContentInstallResult::WriteFailed;
}

}  // namespace tarveny
