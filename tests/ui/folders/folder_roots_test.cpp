/*
 * Checks how the top-level places of a folder tree are put together and how a path is matched to
 * one of them. Real folders are made in a temporary directory because places that do not exist are
 * dropped. The position of a place in the list matters: it is the number that the path search
 * returns.
 */
#include "ui/folders/folder_roots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// A home with Desktop, Documents, Pictures and two bookmarked folders.
class FolderRootsTest : public test::TempFolderTest {
protected:
    FolderRootsTest() {
        for (const char* folder : {"home/Desktop", "home/Documents/Letters", "home/Pictures/Cats", "work/Projects"}) {
            std::filesystem::create_directories(temp_.Path() / folder);
        }
    }
    std::string Home() const { return temp_.File("home"); }
    static std::vector<std::string> Names(const FolderRootPlaces& roots) {
        std::vector<std::string> names;
        for (const FolderPlace& place : roots.places) {
            names.push_back(place.display);
        }
        return names;
    }
};

TEST_F(FolderRootsTest, PicturesHomeDesktopThenBookmarksThenDrives) {
    const std::string bookmarks = temp_.File("bookmarks");
    // Only the first two lines give places: the first is named by its label, the second, without
    // one, by its last folder. The remote address, the missing folder and the line that is no
    // address are passed over.
    test::WriteTestFile(bookmarks, "file://" + temp_.File("work/Projects") + " My projects\n" +
                                       "file://" + Home() + "/Documents\n" + "sftp://server/folder Remote\n" +
                                       "file://" + temp_.File("gone") + "\n" + "damaged line\n");
    const FolderRootPlaces roots = MakeFolderRootPlaces(Home() + "/Pictures", Home(), Home() + "/Desktop", bookmarks,
                                                        {{"/", "File System", FolderKind::FixedDrive}});
    EXPECT_EQ(Names(roots), (std::vector<std::string>{"Pictures", "Home", "Desktop", "My projects", "Documents",
                                                      "File System"}));
    EXPECT_EQ(roots.places[0].kind, FolderKind::Pictures);
    EXPECT_EQ(roots.places[1].kind, FolderKind::Home);
    EXPECT_EQ(roots.places[3].path, temp_.File("work/Projects"));
}

TEST_F(FolderRootsTest, MissingFoldersAndADesktopThatIsHomeAreLeftOut) {
    // Photos was never created, and a desktop equal to the home would list the same folder twice.
    const FolderRootPlaces roots = MakeFolderRootPlaces(Home() + "/Photos", Home(), Home(), "", {});
    EXPECT_EQ(Names(roots), std::vector<std::string>{"Home"});
}

TEST_F(FolderRootsTest, PathsFindTheNearestPlaceAtComponentBoundaries) {
    const FolderRootPlaces roots = MakeFolderRootPlaces(Home() + "/Pictures", Home(), "", "",
                                                        {{"/", "File System", FolderKind::FixedDrive}});
    struct Case {
        std::string path;
        int32_t place;
    };
    // Places are 0 Pictures, 1 Home and 2 the root. Pictures/Cats lies in all three and the
    // deepest wins. Pictures2 merely begins with the same letters as Pictures, so it belongs to
    // Home. A relative path lies in none and gives -1.
    const Case cases[] = {
        {Home() + "/Pictures/Cats", 0},  {Home() + "/Pictures", 0}, {Home() + "/Pictures2", 1},
        {Home() + "/Documents", 1},      {"/etc", 2},               {"relative/path", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindPlaceOf(roots, c.path), c.place) << c.path;
    }
}

TEST_F(FolderRootsTest, TheMachinesPlacesEndWithTheFileSystem) {
    // Reads the real machine, whose other places vary, so only the last one is compared.
    const FolderRootPlaces roots = CurrentFolderRootPlaces();
    ASSERT_FALSE(roots.places.empty());
    EXPECT_EQ(roots.places.back().path, "/");
}

TEST_F(FolderRootsTest, ChoosableKinds) {
    for (FolderKind kind : {FolderKind::Folder, FolderKind::Pictures, FolderKind::Home, FolderKind::Desktop,
                            FolderKind::CdDrive, FolderKind::RemovableDrive}) {
        EXPECT_TRUE(IsChoosableKind(kind)) << static_cast<int>(kind);
    }
    EXPECT_FALSE(IsChoosableKind(FolderKind::Computer));
}

}  // namespace
}  // namespace tarveny
