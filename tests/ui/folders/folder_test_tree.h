#pragma once

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"
#include "ui/folders/folder_roots.h"

namespace tarveny::test {

// A temporary home with Desktop/Trip, Documents/Letters/2024, Documents/Old and
// Pictures/Cats, and its places: Pictures, Home, Desktop (no bookmarks, no drives).
struct TestHome {
    std::string home;
    std::string desktop;
    std::string documents;
    std::string pictures;
    FolderRootPlaces places;
};

inline TestHome MakeTestHome(const TempFolder& temp) {
    for (const char* folder : {"home/Desktop/Trip", "home/Documents/Letters/2024", "home/Documents/Old",
                               "home/Pictures/Cats"}) {
        std::filesystem::create_directories(temp.Path() / folder);
    }
    TestHome home;
    home.home = temp.File("home");
    home.desktop = home.home + "/Desktop";
    home.documents = home.home + "/Documents";
    home.pictures = home.home + "/Pictures";
    home.places = MakeFolderRootPlaces(home.pictures, home.home, home.desktop, "", {});
    return home;
}

}  // namespace tarveny::test
