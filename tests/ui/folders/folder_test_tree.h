#pragma once

#include <filesystem>

#include "tests/support/temp_folder.h"
#include "ui/folders/folder_roots.h"

namespace tarveny::test {

// A temporary home with Desktop/Trip, Documents/Letters/2024, Documents/Old and
// Pictures/Cats, and its places (no volumes but "/").
inline FolderRootPlaces MakeTestHome(const TempFolder& temp) {
    for (const char* folder : {"home/Desktop/Trip", "home/Documents/Letters/2024", "home/Documents/Old",
                               "home/Pictures/Cats"}) {
        std::filesystem::create_directories(temp.Path() / folder);
    }
    const std::string home = temp.File("home");
    return {home + "/Desktop", home + "/Documents", home + "/Pictures", {}};
}

}  // namespace tarveny::test
