#include "core/files/folder_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Every step of an enumeration: what it yielded and whether the done flag was set.
using Steps = std::vector<std::pair<std::string, bool>>;

template <typename First, typename Next>
Steps Enumerate(First first, Next next) {
    Steps steps{{first(), false}};
    for (bool done = false; !done;) {
        std::string path = next(done);
        steps.emplace_back(std::move(path), done);
    }
    return steps;
}

// folder/  A.SWF  b.swf  c.txt  d.swf/  Sub/
class FolderSearchTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        for (const char* file : {"A.SWF", "b.swf", "c.txt", "Sub/inner.swf"}) {
            test::WriteTestFile(temp_.Path() / file, "x");
        }
        fs::create_directories(temp_.Path() / "d.swf");
    }

    std::string Folder() const { return temp_.Path().string(); }
    std::string Path(const std::string& name) const { return (temp_.Path() / name).string(); }
};

TEST_F(FolderSearchTest, FileSearchYieldsFilesAndEmptyTextsForFolders) {
    const Steps steps =
        Enumerate([&] { return FindFirstFileInFolder(Folder(), "swf"); }, [](bool& done) { return FindNextFileInFolder(done); });
    EXPECT_EQ(steps, (Steps{{Path("A.SWF"), false}, {Path("b.swf"), false}, {"", false}, {"", true}}));
}

TEST_F(FolderSearchTest, EmptyExtensionTakesEveryEntry) {
    const Steps steps = Enumerate([&] { return FindFirstFileInFolder(Folder() + "/", ""); },
                                  [](bool& done) { return FindNextFileInFolder(done); });
    EXPECT_EQ(steps, (Steps{{Path("A.SWF"), false},
                            {Path("b.swf"), false},
                            {Path("c.txt"), false},
                            {"", false},
                            {"", false},
                            {"", true}}));
}

TEST_F(FolderSearchTest, MissingFolderEndsAtTheNextStep) {
    const Steps steps = Enumerate([&] { return FindFirstFileInFolder(Path("missing"), "swf"); },
                                  [](bool& done) { return FindNextFileInFolder(done); });
    EXPECT_EQ(steps, (Steps{{"", false}, {"", true}}));
}

TEST_F(FolderSearchTest, EndFileSearchClosesTheSearch) {
    EXPECT_EQ(FindFirstFileInFolder(Folder(), "swf"), Path("A.SWF"));
    EndFileSearch();
    bool done = false;
    EXPECT_EQ(FindNextFileInFolder(done), "");
    EXPECT_TRUE(done);
}

TEST_F(FolderSearchTest, SubfolderSearchRunsBesideTheFileSearch) {
    EXPECT_EQ(FindFirstSubfolder(Folder()), "");
    EXPECT_EQ(FindFirstFileInFolder(Folder(), "txt"), Path("c.txt"));
    Steps subfolders;
    for (bool done = false; !done;) {
        std::string path = FindNextSubfolder(done);
        subfolders.emplace_back(std::move(path), done);
    }
    EXPECT_EQ(subfolders, (Steps{{"", false}, {"", false}, {Path("d.swf"), false}, {Path("Sub"), false}, {"", true}}));
    bool done = false;
    EXPECT_EQ(FindNextFileInFolder(done), "");
    EXPECT_TRUE(done);
}

TEST_F(FolderSearchTest, EntrySearchesNestInsideTheSharedOnes) {
    std::vector<std::string> found;
    std::string folder = FindFirstSubfolder(Folder());
    for (bool done = false; !done; folder = FindNextSubfolder(done)) {
        if (folder.empty()) {
            continue;
        }
        FolderSearch inner;
        std::string entry = FindFirstEntry(folder, inner);
        for (bool innerDone = false; !innerDone; entry = FindNextEntry(innerDone, inner)) {
            found.push_back(entry);
        }
    }
    // The empty folder d.swf yields one empty text; Sub yields its file.
    EXPECT_EQ(found, (std::vector<std::string>{"", Path("Sub/inner.swf")}));
}

TEST_F(FolderSearchTest, SearchObjectReportsItsState) {
    FolderSearch search;
    EXPECT_FALSE(search.Start(Path("missing"), "*.*"));
    EXPECT_FALSE(search.IsOpen());
    EXPECT_FALSE(search.Next());
    ASSERT_TRUE(search.Start(Path("Sub"), "*.*"));
    EXPECT_TRUE(search.IsOpen());
    const auto first = search.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first.name, "inner.swf");
    EXPECT_EQ(first->second, Path("Sub/inner.swf"));
    EXPECT_FALSE(search.Next());
    EXPECT_FALSE(search.IsOpen());
}

}  // namespace
}  // namespace tarveny
