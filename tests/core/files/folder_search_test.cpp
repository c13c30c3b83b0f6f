/*
 * Steps through folders with the find-first and find-next functions and compares the sequence of
 * results, including the empty texts. The position lives in a FolderSearch object that the caller
 * owns and passes to each call, so several searches can run side by side or nested. A first call
 * starts the search, and next calls follow until one sets the done flag. An empty text alone does
 * not mean the end, because entries of the wrong kind yield one too.
 */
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

// The first call has no done flag, so its step is recorded with false even when it found nothing.
// The step that sets the flag is recorded as well, which makes the closing {"", true} part of the
// expected values. The loop ends only through that flag.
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

// Every step of a file search in the folder.
Steps FileSteps(const std::string& folder, const std::string& extension) {
    // The search object must outlive both lambdas, which refer to it and share its position.
    FolderSearch search;
    return Enumerate([&] { return FindFirstFileInFolder(folder, extension, search); },
                     [&](bool& done) { return FindNextFileInFolder(done, search); });
}

TEST_F(FolderSearchTest, FileSearchYieldsFilesAndEmptyTextsForFolders) {
    // "d.swf" matches the extension but is a folder, so it takes a step with an empty text and the
    // flag still false. Sub does not match and takes no step at all.
    EXPECT_EQ(FileSteps(Folder(), "swf"),
              (Steps{{Path("A.SWF"), false}, {Path("b.swf"), false}, {"", false}, {"", true}}));
}

TEST_F(FolderSearchTest, EmptyExtensionTakesEveryEntry) {
    // Without an extension both folders match, which gives two empty texts before the end. The
    // added slash must not show up in the paths.
    const Steps steps = FileSteps(Folder() + "/", "");
    EXPECT_EQ(steps, (Steps{{Path("A.SWF"), false},
                            {Path("b.swf"), false},
                            {Path("c.txt"), false},
                            {"", false},
                            {"", false},
                            {"", true}}));
}

TEST_F(FolderSearchTest, MissingFolderEndsAtTheNextStep) {
    // The first call cannot tell a missing folder from a first entry that is a folder, as both
    // give an empty text. The flag of the next call settles it.
    EXPECT_EQ(FileSteps(Path("missing"), "swf"), (Steps{{"", false}, {"", true}}));
}

TEST_F(FolderSearchTest, EndFileSearchClosesTheSearch) {
    FolderSearch search;
    EXPECT_EQ(FindFirstFileInFolder(Folder(), "swf", search), Path("A.SWF"));
    // "b.swf" is still to come at this point, but a closed search ends at once.
    EndFileSearch(search);
    bool done = false;
    EXPECT_EQ(FindNextFileInFolder(done, search), "");
    EXPECT_TRUE(done);
}

TEST_F(FolderSearchTest, SubfolderSearchRunsBesideTheFileSearch) {
    FolderSearch subfolderSearch;
    FolderSearch fileSearch;
    // Here the roles are reversed: the files yield the empty texts. "A.SWF" accounts for this one,
    // "b.swf" and "c.txt" for the two in the loop.
    EXPECT_EQ(FindFirstSubfolder(Folder(), subfolderSearch), "");
    EXPECT_EQ(FindFirstFileInFolder(Folder(), "txt", fileSearch), Path("c.txt"));
    Steps subfolders;
    for (bool done = false; !done;) {
        std::string path = FindNextSubfolder(done, subfolderSearch);
        subfolders.emplace_back(std::move(path), done);
    }
    EXPECT_EQ(subfolders, (Steps{{"", false}, {"", false}, {Path("d.swf"), false}, {Path("Sub"), false}, {"", true}}));
    bool done = false;
    EXPECT_EQ(FindNextFileInFolder(done, fileSearch), "");
    EXPECT_TRUE(done);
}

// Two searches of the same family, stepped in turns (as two threads or a nested walk do),
// each yield their own folder's entries.
TEST_F(FolderSearchTest, InterleavedSearchesKeepTheirOwnEntries) {
    FolderSearch outer;
    FolderSearch inner;
    Steps outerSteps{{FindFirstFileInFolder(Folder(), "swf", outer), false}};
    Steps innerSteps{{FindFirstFileInFolder(Path("Sub"), "swf", inner), false}};
    // After its first call the outer search needs three more steps and the inner one only one. The
    // inner search therefore ends in the first round, and the outer must carry on undisturbed.
    for (bool outerDone = false, innerDone = false; !outerDone || !innerDone;) {
        if (!outerDone) {
            std::string path = FindNextFileInFolder(outerDone, outer);
            outerSteps.emplace_back(std::move(path), outerDone);
        }
        if (!innerDone) {
            std::string path = FindNextFileInFolder(innerDone, inner);
            innerSteps.emplace_back(std::move(path), innerDone);
        }
    }
    EXPECT_EQ(outerSteps, FileSteps(Folder(), "swf"));
    EXPECT_EQ(innerSteps, (Steps{{Path("Sub/inner.swf"), false}, {"", true}}));
}

TEST_F(FolderSearchTest, EntrySearchesNestInsideOthers) {
    std::vector<std::string> found;
    FolderSearch outer;
    std::string folder = FindFirstSubfolder(Folder(), outer);
    // The next folder is fetched in the loop header, so "continue" moves on too. The flag is
    // tested before the body runs, so the empty text of the final step is not looked at.
    for (bool done = false; !done; folder = FindNextSubfolder(done, outer)) {
        if (folder.empty()) {
            continue;
        }
        FolderSearch inner;
        std::string entry = FindFirstEntry(folder, inner);
        for (bool innerDone = false; !innerDone; entry = FindNextEntry(innerDone, inner)) {
            // The result of the first call is stored before any flag is known, so a folder without
            // entries still adds one text.
            found.push_back(entry);
        }
    }
    // The empty folder d.swf yields one empty text; Sub yields its file.
    EXPECT_EQ(found, (std::vector<std::string>{"", Path("Sub/inner.swf")}));
}

TEST_F(FolderSearchTest, SearchObjectReportsItsState) {
    FolderSearch search;
    // A failed Start leaves the object closed, and Next on a closed search returns nothing.
    EXPECT_FALSE(search.Start(Path("missing"), "*.*"));
    EXPECT_FALSE(search.IsOpen());
    EXPECT_FALSE(search.Next());
    ASSERT_TRUE(search.Start(Path("Sub"), "*.*"));
    EXPECT_TRUE(search.IsOpen());
    const auto first = search.Next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first.name, "inner.swf");
    EXPECT_EQ(first->second, Path("Sub/inner.swf"));
    // Running out of entries closes the search by itself, without a separate call.
    EXPECT_FALSE(search.Next());
    EXPECT_FALSE(search.IsOpen());
}

}  // namespace
}  // namespace tarveny
