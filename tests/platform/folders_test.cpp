/*
 * Checks where the program finds its base folders and how shipped content is copied into the
 * user's folder. The fixture points environment variables and folders to a temporary tree, and the
 * tests compare the returned paths with it. The copy tests build a small shipped tree, run
 * CopyMissingContent and look at the result on disk. Files that exist already are kept, links are
 * left out, and an entry that fails does not stop the others.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Returns the content as text, so a test can tell from the words whether a file is the shipped one
// or the user's.
std::string ReadFolderText(const fs::path& path) {
    const auto bytes = test::ReadTestFile(path);
    return std::string(bytes.begin(), bytes.end());
}

using FoldersTest = test::EnvironmentTest;

TEST_F(FoldersTest, OverridesAndXdgFoldersGiveTheBaseFolders) {
    // An override is taken as it stands, while the XDG base folders get a subfolder of the
    // program's own.
    EXPECT_EQ(UserContentFolder(), environment_.ProgramFolder().string());
    EXPECT_EQ(DocumentsFolder(), environment_.DocumentsFolder().string());
    EXPECT_EQ(CacheBaseFolder(), (environment_.CacheFolder() / "tarveny").string());
    EXPECT_TRUE(fs::is_directory(CacheBaseFolder()));
    EXPECT_EQ(ConfigFolder(), (environment_.ConfigFolder() / "Ostrevane").string());
}

TEST_F(FoldersTest, WithoutOverridesTheXdgFoldersAreUsedAndCreated) {
    const fs::path documents = environment_.Root() / "My Documents";
    // Has to be written before DocumentsFolder is asked. The path contains a space, so the quoted
    // value must be read as a whole.
    test::WriteTestFile(environment_.ConfigFolder() / "user-dirs.dirs",
                        "XDG_DOCUMENTS_DIR=\"" + documents.string() + "\"\n");
    // The fixture puts the previous values back when it ends.
    unsetenv("TARVENY_PROGRAM_DIR");
    unsetenv("TARVENY_DOCUMENTS_DIR");

    EXPECT_EQ(UserContentFolder(), (environment_.DataFolder() / "tarveny").string());
    // Asking for the folder also creates it; the test itself never made it.
    EXPECT_TRUE(fs::is_directory(environment_.DataFolder() / "tarveny"));
    EXPECT_EQ(DocumentsFolder(), documents.string());
    EXPECT_TRUE(fs::is_directory(documents));
}

TEST_F(FoldersTest, CreatedFolderMakesEveryMissingParent) {
    // Three levels are missing at once, one with a space in its name.
    const fs::path deep = environment_.Root() / "a" / "b c" / "d";
    EXPECT_EQ(CreatedFolder(deep.string()), deep.string());
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(CreatedFolder(""), "");
    // One that cannot be made (a file is in the way) is given back all the same.
    test::WriteTestFile(environment_.Root() / "file", "x");
    // A regular file stands where the parent folder should be, so nothing can be created below it.
    const fs::path blocked = environment_.Root() / "file" / "sub";
    EXPECT_EQ(CreatedFolder(blocked.string()), blocked.string());
    EXPECT_FALSE(fs::exists(blocked));
}

TEST_F(FoldersTest, DesktopAndPicturesAreEmptyWhenMissing) {
    const fs::path desktop = environment_.Root() / "Desktop here";
    test::WriteTestFile(environment_.ConfigFolder() / "user-dirs.dirs",
                        "XDG_DESKTOP_DIR=\"" + desktop.string() + "\"\nXDG_PICTURES_DIR=\"" +
                            (environment_.Root() / "no pictures").string() + "\"\n");
    // Only the desktop folder is made. The pictures folder is configured but missing, and unlike
    // the documents folder it is not created: the answer is empty.
    fs::create_directories(desktop);
    EXPECT_EQ(DesktopFolder(), desktop.string());
    EXPECT_EQ(PicturesFolder(), "");
}

TEST_F(FoldersTest, CopyMissingContentNeverTouchesTheUsersFiles) {
    const fs::path shipped = environment_.Root() / "shipped";
    test::WriteTestFile(shipped / "Templates" / "Birthday.afc", "shipped template");
    test::WriteTestFile(shipped / "Music" / "Waltz.ac3", "shipped music");
    test::WriteTestFile(shipped / "readme.txt", "shipped readme");
    fs::create_directories(shipped / "ClipArt" / "Empty category");
    // Points to a real folder outside the shipped tree. Following it would copy foreign files into
    // the program folder.
    fs::create_symlink(environment_.ConfigFolder(), shipped / "outside");
    const fs::path program = environment_.ProgramFolder();
    // Has the same relative path as a shipped file but different words, so overwriting it would
    // show.
    test::WriteTestFile(program / "Templates" / "Birthday.afc", "the user's own template");

    ASSERT_TRUE(CopyMissingContent(shipped.string(), program.string()));
    EXPECT_EQ(ReadFolderText(program / "Templates" / "Birthday.afc"), "the user's own template");
    EXPECT_EQ(ReadFolderText(program / "Music" / "Waltz.ac3"), "shipped music");
    EXPECT_EQ(ReadFolderText(program / "readme.txt"), "shipped readme");
    EXPECT_TRUE(fs::is_directory(program / "ClipArt" / "Empty category"));
    // symlink_status looks at the link itself. A plain exists follows links and would miss one
    // whose target is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(program / "outside")));

    // A second seeding changes nothing and leaves no temporary file behind.
    ASSERT_TRUE(CopyMissingContent(shipped.string() + "/", program.string()));
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(program)) {
        names.push_back(fs::relative(entry.path(), program).string());
    }
    // Directory iteration has no fixed order. After sorting, capitals come before small letters,
    // so readme.txt is last.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ClipArt", "ClipArt/Empty category", "Music", "Music/Waltz.ac3",
                                                "Templates", "Templates/Birthday.afc", "readme.txt"}));
}

TEST_F(FoldersTest, CopyMissingContentLeavesOutTheSkippedFoldersAndFiles) {
    const fs::path shipped = environment_.Root() / "shipped";
    test::WriteTestFile(shipped / "Web" / "ruffle" / "ruffle.js", "player");
    // A folder with the skipped name, but one level down. Skipping goes by the path from the
    // shipped root, so this one is still copied.
    test::WriteTestFile(shipped / "Music" / "Web" / "song.ac3", "music");
    test::WriteTestFile(shipped / "CDTools" / "tarveny-viewer.run", "viewer");
    test::WriteTestFile(shipped / "CDTools" / "play.sh", "starter");
    const fs::path program = environment_.ProgramFolder();
    // One entry names a folder, which drops everything below it, the other a single file whose
    // neighbours in the same folder are still copied.
    const std::string_view skipped[] = {kShippedOnlyContentFolder, kShippedViewerProgram};
    ASSERT_TRUE(CopyMissingContent(shipped.string(), program.string(), skipped));
    EXPECT_FALSE(fs::exists(program / "Web"));
    EXPECT_EQ(ReadFolderText(program / "Music" / "Web" / "song.ac3"), "music");
    EXPECT_FALSE(fs::exists(program / "CDTools" / "tarveny-viewer.run"));
    EXPECT_EQ(ReadFolderText(program / "CDTools" / "play.sh"), "starter");
}

TEST_F(FoldersTest, CopyMissingContentNeedsASourceFolder) {
    EXPECT_FALSE(CopyMissingContent((environment_.Root() / "none").string(), environment_.ProgramFolder().string()));
    // A source that exists but is a regular file is refused just like a missing one.
    const fs::path file = environment_.Root() / "file";
    test::WriteTestFile(file, "not a folder");
    EXPECT_FALSE(CopyMissingContent(file.string(), environment_.ProgramFolder().string()));
}

TEST_F(FoldersTest, CopyMissingContentReportsAFileItCouldNotCopy) {
    const fs::path shipped = environment_.Root() / "shipped";
    test::WriteTestFile(shipped / "Templates" / "A.afc", "a");
    test::WriteTestFile(shipped / "B.txt", "b");
    // A file where the target needs a folder.
    test::WriteTestFile(environment_.ProgramFolder() / "Templates", "in the way");

    // One failure makes the whole result false, but the copy goes on: B.txt arrives, and the file
    // in the way keeps its content.
    EXPECT_FALSE(CopyMissingContent(shipped.string(), environment_.ProgramFolder().string()));
    EXPECT_EQ(ReadFolderText(environment_.ProgramFolder() / "Templates"), "in the way");
    EXPECT_EQ(ReadFolderText(environment_.ProgramFolder() / "B.txt"), "b");
}

}  // namespace
}  // namespace tarveny
