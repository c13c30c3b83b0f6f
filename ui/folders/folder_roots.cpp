#include "ui/folders/folder_roots.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include "core/files/program_folders.h"

namespace tarveny {
namespace {

std::string LastComponent(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsUnder(const std::string& path, const char* folder) {
    return path.rfind(std::string(folder) + "/", 0) == 0;
}

// Whether the block device behind the volume says it is removable.
bool IsRemovableDevice(const QStorageInfo& volume) {
    const QString device = QFileInfo(QString::fromUtf8(volume.device())).canonicalFilePath();
    QString name = QFileInfo(device).fileName();
    // A partition's disk: sdb1 -> sdb, mmcblk0p1 -> mmcblk0.
    while (!name.isEmpty() && !QFile::exists("/sys/block/" + name) && name.back().isDigit()) {
        name.chop(1);
        if (name.endsWith('p') && QFile::exists("/sys/block/" + name.chopped(1))) {
            name.chop(1);
        }
    }
    QFile removable("/sys/block/" + name + "/removable");
    return removable.open(QIODevice::ReadOnly) && removable.readAll().trimmed() == "1";
}

FolderKind VolumeKind(const QStorageInfo& volume) {
    const QByteArray type = volume.fileSystemType();
    if (type == "iso9660" || type == "udf") {
        return FolderKind::CdDrive;
    }
    return IsRemovableDevice(volume) ? FolderKind::RemovableDrive : FolderKind::FixedDrive;
}

// Whether `path` lies in `folder` (or is it): equal, or followed by "/".
bool StartsAtComponent(const std::string& path, const std::string& folder) {
    if (folder.empty() || path.rfind(folder, 0) != 0) {
        return false;
    }
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

FolderRootPlaces CurrentFolderRootPlaces() {
    FolderRootPlaces places{GetDesktopFolder(), GetMyDocumentsFolder(), GetMyPicturesFolder(), {}};
    places.volumes.push_back({"/", "Local Disk(/)", FolderKind::FixedDrive});
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const std::string path = volume.rootPath().toStdString();
        if (volume.isValid() && (IsUnder(path, "/media") || IsUnder(path, "/run/media") || IsUnder(path, "/mnt"))) {
            places.volumes.push_back({path, LastComponent(path), VolumeKind(volume)});
        }
    }
    return places;
}

void BuildFolderRoots(CShellFolderNode& root, const FolderRootPlaces& places) {
    root.ClearChildren();
    root.Init({}, {}, "Computer", FolderKind::Computer, false);
    if (!places.desktop.empty()) {
        root.AddChild(places.desktop, LastComponent(places.desktop), "Desktop", FolderKind::Desktop, true);
    }
    root.AddChild(places.documents, LastComponent(places.documents), "My Documents", FolderKind::Documents, true);
    if (!places.pictures.empty()) {
        root.AddChild(places.pictures, LastComponent(places.pictures), "My Pictures", FolderKind::Pictures, true);
    }
    CShellFolderNode* computer = root.AddChild({}, {}, "My Computer", FolderKind::MyComputer, false);
    for (const FolderVolume& volume : places.volumes) {
        computer->AddChild(volume.path, volume.path, volume.display, volume.kind, false);
    }
    computer->Collapse();
}

CShellFolderNode* FindFolderNode(CShellFolderNode& root, const std::string& path) {
    CShellFolderNode* best = nullptr;
    auto consider = [&](CShellFolderNode& node) {
        if (StartsAtComponent(path, node.GetPath()) &&
            (best == nullptr || node.GetPath().size() > best->GetPath().size())) {
            best = &node;
        }
    };
    for (const auto& place : root.GetChildren()) {
        consider(*place);
        if (place->GetKind() == FolderKind::MyComputer) {
            for (const auto& volume : place->GetChildren()) {
                consider(*volume);
            }
        }
    }
    if (best == nullptr) {
        return nullptr;
    }
    return best->FindPath(path.substr(best->GetPath().size()));
}

}  // namespace tarveny
