#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarveny {

// What a place at the top of the folder tree stands for; it picks the place's icon
// (bitmap 753 + ...) and whether its folder can be chosen.
enum class FolderKind : int32_t {
    Folder = 0,
    Pictures = 2,
    FixedDrive = 3,
    CdDrive = 4,
    Desktop = 6,
    RemovableDrive = 7,
    Computer = 9,
    Home = 10,
};

// The bitmap of a kind's icon.
int32_t FolderKindIcon(FolderKind kind);
// Whether the folder of a place of the kind can be chosen.
bool IsChoosableKind(FolderKind kind);

// A place at the top of the folder tree: a folder, its name in the tree, its kind.
struct FolderPlace {
    std::string path;
    std::string display;
    FolderKind kind = FolderKind::Folder;
    bool operator==(const FolderPlace&) const = default;
};

// The places of the tree, in order.
struct FolderRootPlaces {
    std::vector<FolderPlace> places;
};

// The places a Linux user expects first: Pictures, Home and Desktop (those that exist), the
// folders bookmarked in the desktop's file manager ($XDG_CONFIG_HOME/gtk-3.0/bookmarks),
// then the mounted drives and the file system.
FolderRootPlaces CurrentFolderRootPlaces();
// The places of a user: his pictures, home and desktop folders (left out when empty or
// missing), the bookmarks file's folders, then the volumes.
FolderRootPlaces MakeFolderRootPlaces(const std::string& pictures, const std::string& home, const std::string& desktop,
                                      const std::string& bookmarksFile, const std::vector<FolderPlace>& volumes);
// The folders of a GTK bookmarks file ("file:///path label" lines), named by their label or
// their last component; other schemes, missing folders and damaged lines are left out.
std::vector<FolderPlace> ReadFolderBookmarks(const std::string& bookmarksFile);
// The mounted drives (removable media, CDs, other disks), and "/" as the file system.
std::vector<FolderPlace> MountedVolumePlaces();

// The place whose folder holds the path at a component boundary, the longest one winning;
// -1 when none does.
int32_t FindPlaceOf(const FolderRootPlaces& places, const std::string& path);

}  // namespace tarveny
