#pragma once

#include <string>

namespace tarveny {

class Picture;

// The picture files that become the desktop's wallpaper, in the program folder's
// "Wallpaper". Each gets a new name ("wallpaper-<n>.png", n above every one there),
// because some desktops ignore a wallpaper setting whose value did not change.

// The folder of the wallpaper files.
std::string WallpaperFolder();
// Writes the picture as a new PNG file of the folder, through a temporary file; its path,
// or empty when it cannot be written.
std::string WriteWallpaperFile(const Picture& picture, const std::string& folder);
// Deletes the folder's other wallpaper files, once the kept one is the wallpaper.
void RemoveOlderWallpapers(const std::string& folder, const std::string& kept);

}  // namespace tarveny
