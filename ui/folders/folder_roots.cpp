/*
 * Gathers the places at the top of the folder tree and tells which of them holds a given path.
 * CurrentFolderRootPlaces asks the system for the user's folders, the bookmarks file and the
 * mounted volumes, and passes them to MakeFolderRootPlaces, which takes plain arguments and
 * settles the order. No list is kept between calls, so a new call reads the disk again.
 * FindPlaceOf answers with a position in the list it was given, which means nothing for a list
 * built at another time.
 */
#include "ui/folders/folder_roots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUrl>

#include "core/files/program_folders.h"

namespace tarveny {
namespace {

// Bookmarks files larger than this are not a user's bookmarks.
constexpr qint64 kLargestBookmarksFile = 1 << 20;

// "/home/ann" gives "ann". A path without a slash, or one that ends in a slash such as "/", comes
// back whole, so the name is not empty unless the path is.
std::string LastComponent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
}

bool IsFolder(const std::string& path) {
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isDir();
}

// Whether the block device behind the volume says it is removable.
bool IsRemovableDevice(const QStorageInfo& volume) {
    // Resolves links to the real device node, because /sys/block is keyed by the kernel's names. A
    // volume without a device file gives an empty name, which ends as "not removable".
    const QString device = QFileInfo(QString::fromUtf8(volume.device())).canonicalFilePath();
    QString name = QFileInfo(device).fileName();
    // A partition's disk: sdb1 -> sdb, mmcblk0p1 -> mmcblk0.
    while (!name.isEmpty() && !QFile::exists("/sys/block/" + name) && name.back().isDigit()) {
        // For "mmcblk0p1" the digit goes first, leaving "mmcblk0p"; the "p" goes too because
        // /sys/block/mmcblk0 exists. "sdb12" loses one digit per round until "sdb" is found.
        name.chop(1);
        if (name.endsWith('p') && QFile::exists("/sys/block/" + name.chopped(1))) {
            name.chop(1);
        }
    }
    QFile removable("/sys/block/" + name + "/removable");
    // A flag file that is missing or unreadable counts as a fixed disk.
    return removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
}

FolderKind VolumeKind(const QStorageInfo& volume) {
    const QByteArray type = volume.fileSystemType();
    // The disc file systems are tested before the device, since an optical drive can also report
    // itself as removable and would then get the wrong kind.
    if (type == "iso9660" || type == "udf") {
        return FolderKind::CdDrive;
    }
    return IsRemovableDevice(volume) ? FolderKind::RemovableDrive : FolderKind::FixedDrive;
}

// Whether `path` lies in `folder` (or is it): equal, or followed by "/".
bool StartsAtComponent(const std::string& path, const std::string& folder) {
    // A plain prefix is not enough: "/home/ann" must not hold "/home/anna". A folder that already
    // ends in a slash, such as "/", needs no further slash after it.
    if (folder.empty() || path.rfind(folder, 0) != 0) {
        return false;
    }
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

int32_t FolderKindIcon(FolderKind kind) {
    switch (kind) {
        case FolderKind::Folder:
            return 755;
        case FolderKind::Home:
            return 758;
        case FolderKind::Pictures:
            return 759;
        case FolderKind::FixedDrive:
            return 756;
        case FolderKind::CdDrive:
            return 761;
        case FolderKind::Desktop:
            return 754;
        case FolderKind::RemovableDrive:
            return 753;
        case FolderKind::Computer:
            return 757;
    }
    // Reached only by a number outside the enumerators, which a cast from an int can produce; it
    // gets the plain folder icon.
    return 755;
}

bool IsChoosableKind(FolderKind kind) {
    return kind != FolderKind::Computer;
}

std::vector<FolderPlace> ReadFolderBookmarks(const std::string& bookmarksFile) {
    std::vector<FolderPlace> places;
    if (bookmarksFile.empty()) {
        return places;
    }
    QFile file(QString::fromStdString(bookmarksFile));
    // A missing file has size 0, passes the size test and then fails to open, so it yields an
    // empty list.
    if (file.size() > kLargestBookmarksFile || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return places;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype space = line.indexOf(' ');
        const QUrl url(QString::fromUtf8(space < 0 ? line : line.left(space)));
        // This also drops the empty piece after the last newline, whose URL is empty and so not a
        // local file.
        if (!url.isLocalFile()) {
            continue;
        }
        const std::string path = QDir::cleanPath(url.toLocalFile()).toStdString();
        if (!IsFolder(path)) {
            continue;
        }
        const QString label = space < 0 ? QString() : QString::fromUtf8(line.mid(space + 1)).trimmed();
        places.push_back({path, label.isEmpty() ? LastComponent(path) : label.toStdString(), FolderKind::Folder});
    }
    return places;
}

std::vector<FolderPlace> MountedVolumePlaces() {
    std::vector<FolderPlace> places;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const std::string path = volume.rootPath().toStdString();
        // Strictly below: a volume mounted on /mnt itself is left out, one on /mnt/data is taken.
        const auto below = [&path](const std::string& folder) {
            return path != folder && StartsAtComponent(path, folder);
        };
        if (volume.isValid() && volume.isReady() && (below("/media") || below("/run/media") || below("/mnt"))) {
            const QString name = volume.displayName();
            places.push_back({path, name.isEmpty() ? LastComponent(path) : name.toStdString(), VolumeKind(volume)});
        }
    }
    places.push_back({"/", "File System", FolderKind::FixedDrive});
    return places;
}

FolderRootPlaces MakeFolderRootPlaces(const std::string& pictures, const std::string& home, const std::string& desktop,
                                      const std::string& bookmarksFile, const std::vector<FolderPlace>& volumes) {
    FolderRootPlaces roots;
    if (IsFolder(pictures)) {
        roots.places.push_back({pictures, "Pictures", FolderKind::Pictures});
    }
    if (IsFolder(home)) {
        roots.places.push_back({home, "Home", FolderKind::Home});
    }
    // Without the second test a desktop folder that is the home folder would appear twice.
    if (IsFolder(desktop) && desktop != home) {
        roots.places.push_back({desktop, "Desktop", FolderKind::Desktop});
    }
    for (const FolderPlace& bookmark : ReadFolderBookmarks(bookmarksFile)) {
        roots.places.push_back(bookmark);
    }
    roots.places.insert(roots.places.end(), volumes.begin(), volumes.end());
    return roots;
}

FolderRootPlaces CurrentFolderRootPlaces() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return MakeFolderRootPlaces(GetMyPicturesFolder(), QDir::homePath().toStdString(), GetDesktopFolder(),
                                (config + "/gtk-3.0/bookmarks").toStdString(), MountedVolumePlaces());
}

int32_t FindPlaceOf(const FolderRootPlaces& places, const std::string& path) {
    int32_t best = -1;
    for (size_t index = 0; index < places.places.size(); ++index) {
        // Among "/home/ann/Pictures", "/home/ann" and "/", the path "/home/ann/Pictures/2020" lies
        // in all three and the first wins by length. The comparison is strict, so of two places
        // with the same folder the earlier one is kept.
        const std::string& folder = places.places[index].path;
        if (StartsAtComponent(path, folder) &&
            (best < 0 || folder.size() > places.places[static_cast<size_t>(best)].path.size())) {
            best = static_cast<int32_t>(index);
        }
    }
    return best;
}

}  // namespace tarveny
