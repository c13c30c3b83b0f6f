#pragma once

#include <string>
#include <vector>

#include "ui/folders/shell_folder_node.h"

namespace tarveny {

// A volume shown under "My Computer".
struct FolderVolume {
    std::string path;
    std::string display;
    FolderKind kind = FolderKind::FixedDrive;
};

// The places at the top of the folder tree: the user's desktop, documents and pictures
// folders (an empty one is left out; documents always exists) and the volumes.
struct FolderRootPlaces {
    std::string desktop;
    std::string documents;
    std::string pictures;
    std::vector<FolderVolume> volumes;
};

// The places of this machine: the program's special folders, "/" and every volume mounted
// under /media, /run/media and /mnt (a CD or DVD file system as a CD drive, a removable
// block device as a removable drive).
FolderRootPlaces CurrentFolderRootPlaces();

// Makes the root "Computer" with Desktop, My Documents, My Pictures (read at once) and
// My Computer with the volumes (not read).
void BuildFolderRoots(CShellFolderNode& root, const FolderRootPlaces& places);

// The node of the folder, opening the tree on the way: looked up from the root place
// whose path starts the folder's at a component boundary, the longest one winning. Null
// when no node matches.
CShellFolderNode* FindFolderNode(CShellFolderNode& root, const std::string& path);

}  // namespace tarveny
