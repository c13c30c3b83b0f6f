/*
 * Writes wallpaper pictures under rising numbers and deletes the numbered files no longer wanted.
 * Both walk the folder and rely on WallpaperNumber to recognise these files by name, so other
 * files neither raise the number nor get deleted.
 */
#include "output/wallpaper/wallpaper_file.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/files/program_folders.h"
#include "core/picture/picture.h"

namespace tarveny {
namespace {

constexpr std::string_view kWallpaperPrefix = "wallpaper-";
constexpr std::string_view kWallpaperExtension = ".png";

// The number of a wallpaper file's name, or -1 for any other file.
long long WallpaperNumber(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    if (!name.starts_with(kWallpaperPrefix) || !name.ends_with(kWallpaperExtension)) {
        return -1;
    }
    const char* first = name.data() + kWallpaperPrefix.size();
    const char* last = name.data() + name.size() - kWallpaperExtension.size();
    long long number = -1;
    const auto [end, error] = std::from_chars(first, last, number);
    // The number must fill the whole middle of the name: "wallpaper-12.png" gives 12, while
    // "wallpaper-12b.png" and "wallpaper-.png" give -1.
    return error == std::errc() && end == last ? number : -1;
}

}  // namespace

std::string WallpaperFolder() {
    return GetProgramFolder() + "/Wallpaper";
}

std::string WriteWallpaperFile(const Picture& picture, const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Without numbered files this stays -1 and the first file gets 0. With 3 and 7 present the
    // next is 8; gaps are not filled.
    long long highest = -1;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        highest = std::max(highest, WallpaperNumber(entry.path()));
    }
    if (error) {
        return {};
    }
    const std::string path =
        folder + "/" + std::string(kWallpaperPrefix) + std::to_string(highest + 1) + std::string(kWallpaperExtension);
    // This ending fails the test in WallpaperNumber, so an unfinished file is not counted as a
    // wallpaper.
    const std::string partial = path + ".part";
    if (!picture.SavePngFile(partial, 24, Dithering::NearestColor)) {
        std::filesystem::remove(partial, error);
        return {};
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return {};
    }
    return path;
}

void RemoveOlderWallpapers(const std::string& folder, const std::string& kept) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Paths compare by their text, so the kept path must be built from the same folder string,
        // as WriteWallpaperFile does.
        if (WallpaperNumber(entry.path()) >= 0 && entry.path() != std::filesystem::path(kept)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

}  // namespace tarveny
