#include "ui/folders/folder_roots.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

// A home with Desktop, Documents (holding the temporary folder's name and a look-alike),
// Documents2 and Pictures; a CD volume and a stick.
class FolderRootsTest : public test::TempFolderTest {
protected:
    FolderRootsTest() {
        for (const char* folder : {"home/Desktop/Trip", "home/Documents/Letters/2024", "home/Documents/a",
                                   "home/Documents/A", "home/Documents2/x", "home/Pictures/Cats",
                                   "cache/TarvenyTemp", "home/Documents/TarvenyTemp", "media/CD/disc",
                                   "media/Stick/Photos"}) {
            std::filesystem::create_directories(temp_.Path() / folder);
        }
        places_.desktop = Home() + "/Desktop";
        places_.documents = Home() + "/Documents";
        places_.pictures = Home() + "/Pictures";
        places_.volumes = {{"/", "Local Disk(/)", FolderKind::FixedDrive},
                           {temp_.File("media/CD"), "CD", FolderKind::CdDrive},
                           {temp_.File("media/Stick"), "Stick", FolderKind::RemovableDrive}};
        CShellFolderNode::SetSkippedFolder(temp_.File("home/Documents/TarvenyTemp"));
        BuildFolderRoots(root_, places_);
    }
    ~FolderRootsTest() override { CShellFolderNode::SetSkippedFolder({}); }
    std::string Home() const { return temp_.File("home"); }
    static std::vector<std::string> Labels(const CShellFolderNode& node) {
        std::vector<std::string> labels;
        for (const auto& child : node.GetChildren()) {
            labels.push_back(child->GetDisplay());
        }
        return labels;
    }
    const CShellFolderNode& Place(size_t index) const { return *root_.GetChildren()[index]; }

    FolderRootPlaces places_;
    CShellFolderNode root_;
};

TEST_F(FolderRootsTest, TheRootsAndWhatTheyRead) {
    EXPECT_EQ(Labels(root_), (std::vector<std::string>{"Desktop", "My Documents", "My Pictures", "My Computer"}));
    EXPECT_EQ(Labels(Place(0)), std::vector<std::string>{"Trip"});
    EXPECT_EQ(Labels(Place(3)), (std::vector<std::string>{"Local Disk(/)", "CD", "Stick"}));
    EXPECT_FALSE(Place(3).IsExpanded());
    EXPECT_FALSE(Place(3).GetChildren()[1]->IsRead()) << "volumes are not touched ahead";
}

TEST_F(FolderRootsTest, TheTemporaryFolderIsHiddenByPathAndNamesDifferingInCaseBothShow) {
    const std::vector<std::string> documents = Labels(Place(1));
    EXPECT_EQ(std::count(documents.begin(), documents.end(), "TarvenyTemp"), 0);
    EXPECT_EQ(std::count(documents.begin(), documents.end(), "a"), 1);
    EXPECT_EQ(std::count(documents.begin(), documents.end(), "A"), 1);
    CShellFolderNode* cache = FindFolderNode(root_, temp_.File("cache"));
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(Labels(*cache), std::vector<std::string>{"TarvenyTemp"}) << "elsewhere it shows";
}

TEST_F(FolderRootsTest, PathsFindTheirNodesAtComponentBoundaries) {
    struct Case {
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {Home() + "/Documents", Home() + "/Documents"},
        {Home() + "/Documents/Letters/2024", Home() + "/Documents/Letters/2024"},
        {Home() + "/Documents2/x", Home() + "/Documents2/x"},
        {Home() + "/Pictures/Cats", Home() + "/Pictures/Cats"},
        {temp_.File("media/Stick/Photos"), temp_.File("media/Stick/Photos")},
        {Home() + "/Documents/Missing", ""},
    };
    for (const Case& c : cases) {
        const CShellFolderNode* node = FindFolderNode(root_, c.path);
        EXPECT_EQ(node != nullptr ? node->GetPath() : std::string(), c.found) << c.path;
    }
    EXPECT_EQ(FindFolderNode(root_, Home() + "/Documents")->GetKind(), FolderKind::Documents);
}

TEST_F(FolderRootsTest, ACdVolumeHasNoChildren) {
    CShellFolderNode& cd = *Place(3).GetChildren()[1];
    EXPECT_TRUE(cd.HasSubfolders()) << "shows an expand box";
    cd.ExpandNode();
    EXPECT_TRUE(cd.GetChildren().empty());
}

TEST_F(FolderRootsTest, ChoosableKinds) {
    EXPECT_FALSE(IsChoosableKind(Place(0).GetKind()));
    EXPECT_FALSE(IsChoosableKind(Place(3).GetKind()));
    EXPECT_TRUE(IsChoosableKind(Place(1).GetKind()));
    EXPECT_TRUE(IsChoosableKind(FolderKind::CdDrive));
}

TEST_F(FolderRootsTest, ADesktopEqualToHomeDoesNotCaptureTheDocuments) {
    places_.desktop = Home();
    BuildFolderRoots(root_, places_);
    EXPECT_EQ(FindFolderNode(root_, Home() + "/Documents/a")->GetPath(), Home() + "/Documents/a");
    EXPECT_EQ(FindFolderNode(root_, Home() + "/Documents")->GetKind(), FolderKind::Documents);
}

}  // namespace
}  // namespace tarveny
