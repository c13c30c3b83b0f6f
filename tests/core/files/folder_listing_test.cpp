/*
 * Builds a small folder tree for each test and compares what the listing functions return with
 * paths relative to its root. The listing tests check the order of the results as well as their
 * content, and that paths are appended to the caller's vector. Files and folders are treated
 * differently: the pattern functions test both names, while the extension functions test files
 * only. The last tests cover the helpers for patterns, letter case and trailing separators.
 */
#include "core/files/folder_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using Paths = std::vector<std::string>;

// root/
//   A.jpg  b.JPG  c.png  pics.jpg/inner.txt  Sub/x.jpg  Sub/y.txt  Sub/Deeper/z.jpg
class FolderListingTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        // The mixed letter case and the folder named like a picture are deliberate test data:
        // "pics.jpg" matches "*.jpg" although it is a folder. WriteTestFile has to create the
        // parent folders, as nothing here does so first.
        for (const char* file : {"A.jpg", "b.JPG", "c.png", "pics.jpg/inner.txt", "Sub/x.jpg", "Sub/y.txt",
                                 "Sub/Deeper/z.jpg"}) {
            test::WriteTestFile(temp_.Path() / file, "x");
        }
    }

    std::string Path(const std::string& relative) const { return (temp_.Path() / relative).string(); }

    // Keeps the order of its argument, so comparing with the result also checks the order of a
    // listing.
    Paths PathsOf(const std::vector<std::string>& relatives) const {
        Paths paths;
        for (const std::string& relative : relatives) {
            paths.push_back(Path(relative));
        }
        return paths;
    }
};

TEST_F(FolderListingTest, EntriesAreSortedWithoutCase) {
    const fs::path folder = temp_.Path() / "names";
    // "A.txt" and "a.TXT" are equal without case, so both must appear side by side. "B2.TXT"
    // follows "b.txt" because "." sorts before "2".
    for (const char* name : {"b.txt", "_under", "A.txt", "[bracket]", "B2.TXT", "a.TXT", "Zoë"}) {
        test::WriteTestFile(folder / name, "x");
    }
    fs::create_directories(folder / "Middle");
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ReadFolderEntries(folder.string(), entries));
    std::vector<std::string> names;
    for (const FolderEntry& entry : entries) {
        names.push_back(entry.name);
        EXPECT_EQ(entry.isFolder, entry.name == "Middle") << entry.name;
    }
    // Windows file systems compare in upper case: "[" and "_" come after the letters.
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.TXT", "b.txt", "B2.TXT", "Middle", "Zoë", "[bracket]",
                                               "_under"}));
    // A folder that cannot be read is reported by the return value, not by an empty list.
    EXPECT_FALSE(ReadFolderEntries(Path("missing"), entries));
}

TEST_F(FolderListingTest, NamePatterns) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"Photo.JPG", "*.jpg", true},  {"photo.jpeg", "*.jpg", false}, {"photo", "*.*", true},
        {"photo", "*.jpg", false},     {"a.b.c", "*.c", true},         {"Show0001.qvm", "Show????.QVM", true},
        {"Show01.qvm", "Show????.qvm", false}, {"a[1].jpg", "a[1].jpg", true}, {"a1.jpg", "a[1].jpg", false},
        {"", "*", true},               {"abc", "a*b*c*", true},        {"abd", "a*c", false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(MatchesNamePattern(test.name, test.pattern), test.matches) << test.name << " " << test.pattern;
    }
}

TEST_F(FolderListingTest, ListFolderEntriesByPattern) {
    // The pattern is applied to names in the top folder, folders included. With List, a matching
    // folder is itself a result; with Skip it is left out, so "*.JPG" does not return "pics.jpg".
    // With Recurse, a matching folder is replaced by the files below it, at the place where its
    // name sorts: "Sub/Deeper/z.jpg" comes before "Sub/x.jpg".
    const struct {
        const char* pattern;
        SubfolderHandling subfolders;
        std::vector<std::string> expected;
    } cases[] = {
        // A walked folder gives all its files; Sub does not match "*.jpg" and is not walked.
        {"*.jpg", SubfolderHandling::Recurse, {"A.jpg", "b.JPG", "pics.jpg/inner.txt"}},
        {"*.*", SubfolderHandling::Recurse,
         {"A.jpg", "b.JPG", "c.png", "pics.jpg/inner.txt", "Sub/Deeper/z.jpg", "Sub/x.jpg", "Sub/y.txt"}},
        {"", SubfolderHandling::List, {"A.jpg", "b.JPG", "c.png", "pics.jpg", "Sub"}},
        {"*.JPG", SubfolderHandling::Skip, {"A.jpg", "b.JPG"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pattern);
        // The entry already in the vector must survive, which shows that the function appends and
        // does not clear. Callers can collect several folders in one vector.
        Paths paths{"kept"};
        ASSERT_TRUE(ListFolderEntries(temp_.Path().string(), test.pattern, test.subfolders, paths));
        Paths expected{"kept"};
        const Paths found = PathsOf(test.expected);
        expected.insert(expected.end(), found.begin(), found.end());
        EXPECT_EQ(paths, expected);
    }
}

TEST_F(FolderListingTest, ListFolderFilesByExtension) {
    // The extension filters files at any depth, and folders are walked whatever their name. That
    // is why "jpg" finds "Sub/x.jpg" here, while the pattern "*.jpg" did not enter Sub. With List,
    // folders are results regardless of the extension: "txt" gives both folders and no file,
    // because the text files lie one level down.
    const struct {
        const char* extension;
        SubfolderHandling subfolders;
        std::vector<std::string> expected;
    } cases[] = {
        {"jpg", SubfolderHandling::Recurse, {"A.jpg", "b.JPG", "Sub/Deeper/z.jpg", "Sub/x.jpg"}},
        {"JPG", SubfolderHandling::Skip, {"A.jpg", "b.JPG"}},
        {"*.*", SubfolderHandling::Skip, {"A.jpg", "b.JPG", "c.png"}},
        {"txt", SubfolderHandling::List, {"pics.jpg", "Sub"}},
        {"txt", SubfolderHandling::Recurse, {"pics.jpg/inner.txt", "Sub/y.txt"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.extension);
        Paths paths;
        // The slash at the end of the folder must not lead to a doubled separator in the results,
        // which are compared as plain text.
        ASSERT_TRUE(ListFolderFilesByExtension(temp_.Path().string() + "/", test.extension, test.subfolders, paths));
        EXPECT_EQ(paths, PathsOf(test.expected));
    }
}

TEST_F(FolderListingTest, MissingFolderListsNothing) {
    // A failed listing leaves the vector as it was.
    Paths paths{"kept"};
    EXPECT_FALSE(ListFolderEntries(Path("missing"), "*.*", SubfolderHandling::Recurse, paths));
    EXPECT_FALSE(ListFolderFilesByExtension(Path("missing"), "jpg", SubfolderHandling::Recurse, paths));
    EXPECT_EQ(paths, Paths{"kept"});
}

TEST_F(FolderListingTest, LinkedFoldersAreListedButNotWalked) {
    // The link leads back to the root, which contains Sub again, so following it would go round in
    // a circle.
    fs::create_directory_symlink(temp_.Path(), temp_.Path() / "Sub" / "loop");
    Paths walked;
    ASSERT_TRUE(ListFolderEntries(Path("Sub"), "*.*", SubfolderHandling::Recurse, walked));
    // The link is neither walked nor returned as a file. In the List call below it appears like an
    // ordinary subfolder.
    EXPECT_EQ(walked, PathsOf({"Sub/Deeper/z.jpg", "Sub/x.jpg", "Sub/y.txt"}));
    Paths listed;
    ASSERT_TRUE(ListFolderEntries(Path("Sub"), "*.*", SubfolderHandling::List, listed));
    EXPECT_EQ(listed, PathsOf({"Sub/Deeper", "Sub/loop", "Sub/x.jpg", "Sub/y.txt"}));
}

TEST_F(FolderListingTest, FindFileWithExtensionTakesTheFirstMatch) {
    EXPECT_EQ(FindFileWithExtension(temp_.Path().string(), "png"), Path("c.png"));
    // Both "A.jpg" and "b.JPG" match without case, and the sort order decides for "A.jpg".
    EXPECT_EQ(FindFileWithExtension(temp_.Path().string(), "JPG"), Path("A.jpg"));
    EXPECT_EQ(FindFileWithExtension(temp_.Path().string(), "gif"), "");
    EXPECT_EQ(FindFileWithExtension(Path("missing"), "png"), "");
    // The first match is a folder.
    fs::create_directories(temp_.Path() / "0 first.png");
    // "0 first.png" sorts before "c.png". The search stops at this first match and returns an
    // empty text for the folder instead of going on to the file.
    EXPECT_EQ(FindFileWithExtension(temp_.Path().string(), "png"), "");
}

TEST_F(FolderListingTest, ExtensionPatterns) {
    EXPECT_EQ(ExtensionPattern("swf"), "*.swf");
    // No extension and "*" both mean any name, including names without a dot.
    EXPECT_EQ(ExtensionPattern(""), "*.*");
    EXPECT_EQ(ExtensionPattern("*"), "*.*");
}

TEST_F(FolderListingTest, ResolvePathNoCaseFindsContentNamesInAnyCase) {
    test::WriteTestFile(temp_.Path() / "Accessories" / "Backgrounds" / "stylish" / "CLOUDS.kvc", "x");
    // Four parts of this path differ in case from those on the disc. The result takes the spelling
    // of the disc for folders as well as for the file name, which a case-sensitive file system
    // needs to open it.
    const std::string written = Path("accessories/BACKGROUNDS/Stylish/clouds.KVC");
    EXPECT_EQ(ResolvePathNoCase(written), Path("Accessories/Backgrounds/stylish/CLOUDS.kvc"));
    EXPECT_EQ(ResolvePathNoCase(Path("A.jpg")), Path("A.jpg"));
    // What does not exist in any case stays as written from there on.
    EXPECT_EQ(ResolvePathNoCase(Path("accessories/None/clouds.kvc")), Path("Accessories/None/clouds.kvc"));
}

TEST_F(FolderListingTest, TrailingSeparatorsAreDropped) {
    // Repeated separators go in one call, and both kinds count. A lone "/" stays, since without it
    // the root would turn into an empty path.
    EXPECT_EQ(WithoutTrailingSeparator("/a/b//"), "/a/b");
    EXPECT_EQ(WithoutTrailingSeparator("C:\\a\\"), "C:\\a");
    EXPECT_EQ(WithoutTrailingSeparator("/"), "/");
}

}  // namespace
}  // namespace tarveny
