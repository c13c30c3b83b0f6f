/*
 * Checks the folders and default files that the program derives from a test environment with its
 * own program, documents and cache folders. Content folders are created on request, while
 * read-only content is only named. Temporary files go into a folder for the current run, which is
 * made on first use, remembered, and replaced when it has been forgotten, deleted or removed from
 * outside. Deleting it must leave the folders of other runs alone.
 */
#include "core/files/program_folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// One row of a table: the function to call and the path it should return, relative to a base that
// each test chooses. The name only labels failures.
struct FolderCase {
    const char* name;
    std::function<std::string()> get;
    const char* relative;
};

class ProgramFoldersTest : public test::EnvironmentTest {
protected:
    fs::path Program() const { return environment_.ProgramFolder(); }
    // The parent of the run folders, shared by all runs of the program, so the tests expect it to
    // outlive any one of them.
    fs::path TempBase() const { return environment_.CacheFolder() / "tarveny" / "TarvenyTemp"; }
};

TEST_F(ProgramFoldersTest, BaseFoldersComeFromThePlatform) {
    EXPECT_EQ(GetProgramFolder(), Program().string());
    EXPECT_EQ(GetMyDocumentsFolder(), environment_.DocumentsFolder().string());
}

TEST_F(ProgramFoldersTest, ContentFoldersAreCreatedWhenMissing) {
    const FolderCase cases[] = {
        {"Music", GetMusicFolder, "Music"},
        {"FaceLibrary", GetFaceLibraryFolder, "FaceLibrary"},
        {"ClipArt", GetClipArtFolder, "ClipArt"},
        {"Buttons", GetButtonsFolder, "Accessories/Buttons"},
        {"Backgrounds", GetBackgroundsFolder, "Accessories/Backgrounds"},
        {"Frames", GetFramesFolder, "Accessories/Frames"},
        {"Fonts", GetFontsFolder, "Accessories/Fonts"},
        {"Layouts", GetLayoutsFolder, "Accessories/Layouts"},
        {"Transitions", GetTransitionsFolder, "Accessories/Transitions"},
        {"Intros", GetIntrosFolder, "Accessories/Intros"},
        {"Credits", GetCreditsFolder, "Accessories/Credits"},
        {"CDTools", GetCDToolsFolder, "CDTools"},
    };
    for (const FolderCase& test : cases) {
        SCOPED_TRACE(test.name);
        const fs::path expected = Program() / test.relative;
        // Makes sure that the folder found afterwards was created by the call under test.
        ASSERT_FALSE(fs::exists(expected));
        EXPECT_EQ(test.get(), expected.string());
        EXPECT_TRUE(fs::is_directory(expected));
        // Takes the parent away again, so the next getter under Accessories has to create both
        // levels. For "Music" and the others outside it, there is nothing to remove and the call
        // does no harm.
        fs::remove_all(Program() / "Accessories");
    }
}

TEST_F(ProgramFoldersTest, ReadOnlyContentFoldersAreNeverCreated) {
    const FolderCase cases[] = {
        {"Templates", GetTemplatesFolder, "Templates"},
        {"Core", GetCoreFolder, "Core"},
        {"Effect", GetEffectFolder, "Core/Effect"},
        {"Textures", GetTexturesFolder, "Library/Textures"},
        {"DefaultTexture", GetDefaultTextureFile, "Library/Textures/Default.jpg"},
        {"TextureFillThemes", GetTextureFillThemesFolder, "Library/TextureFillThemes"},
        {"DefaultTextureFillTheme", GetDefaultTextureFillThemeFile, "Library/TextureFillThemes/Default.xpf"},
    };
    for (const FolderCase& test : cases) {
        SCOPED_TRACE(test.name);
        // The path is returned although nothing exists there, for files as well as folders.
        EXPECT_EQ(test.get(), (Program() / test.relative).string());
    }
    // Tested after the whole table, so a folder created by any of the getters would show up here.
    EXPECT_TRUE(fs::is_empty(Program()));
}

TEST_F(ProgramFoldersTest, DefaultComponentFiles) {
    // None of these files exists in the test environment. The getters still return where the file
    // belongs, in the spelling given here, and leave it to the caller to find out whether it is
    // there.
    const FolderCase cases[] = {
        {"Frame", GetDefaultFrameFile, "Accessories/Frames/Bevel.kvc"},
        {"Font", GetDefaultFontFile, "Accessories/Fonts/Arial.kvc"},
        {"Buttons", GetDefaultButtonsFile, "Accessories/Buttons/Round.kvc"},
        {"Background", GetDefaultBackgroundFile, "Accessories/Backgrounds/Stylish/Clouds.kvc"},
        {"Pattern", GetPatternBackgroundFile, "Accessories/Backgrounds/Pattern/Circle.kvc"},
        {"Gradient", GetGradientBackgroundFile, "Accessories/Backgrounds/Gradient/Linear.kvc"},
        {"Intro", GetDefaultIntroFile, "Accessories/Intros/Fade.kvc"},
        {"Credits", GetDefaultCreditsFile, "Accessories/Credits/Scroll_Left_Up.kvc"},
        {"Layout", GetDefaultLayoutFile, "Accessories/Layouts/Photo_Top.kvc"},
    };
    for (const FolderCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.get(), (Program() / test.relative).string());
    }
}

TEST_F(ProgramFoldersTest, ContentFilesAreFoundInAnyLetterCase) {
    // Here only the last two parts differ from the built-in spelling; in the texture path below,
    // all three do. The getters must return the names as they are on the disc.
    test::WriteTestFile(Program() / "Accessories" / "Backgrounds" / "stylish" / "CLOUDS.KVC", "x");
    test::WriteTestFile(Program() / "library" / "textures" / "default.JPG", "x");
    EXPECT_EQ(GetDefaultBackgroundFile(), (Program() / "Accessories/Backgrounds/stylish/CLOUDS.KVC").string());
    EXPECT_EQ(GetDefaultTextureFile(), (Program() / "library/textures/default.JPG").string());
}

TEST_F(ProgramFoldersTest, ShowsFolderIsInTheDocumentsFolder) {
    const fs::path shows = environment_.DocumentsFolder() / "My Tarveny Shows";
    // Called before the folder is checked, because this call creates it.
    EXPECT_EQ(GetMyShowsFolder(), shows.string());
    EXPECT_TRUE(fs::is_directory(shows));
    EXPECT_EQ(GetShowsFolder(), shows.string());
}

TEST_F(ProgramFoldersTest, TempFolderIsStableWithinARunAndNewInTheNext) {
    const std::string run = GetTempFolder();
    EXPECT_EQ(fs::path(run).parent_path(), TempBase());
    EXPECT_TRUE(fs::is_directory(run));
    // Private to the user, as mkdtemp makes it.
    EXPECT_EQ(fs::status(run).permissions() & fs::perms::all, fs::perms::owner_all);
    // A second call returns the remembered folder, so paths built from it stay valid during the
    // run.
    EXPECT_EQ(GetTempFolder(), run);

    // Stands in for a restart of the program: the next call can no longer reuse the remembered
    // folder and makes another under the same parent.
    ForgetTempFolder();
    const std::string next = GetTempFolder();
    EXPECT_NE(next, run);
    EXPECT_EQ(fs::path(next).parent_path(), TempBase());
}

TEST_F(ProgramFoldersTest, TempSubfoldersAreCreated) {
    const FolderCase cases[] = {
        {"Scratch", GetScratchFolder, "Scratch"},
        {"Cache", GetCacheFolder, "Cache"},
        {"Burn", GetBurnFolder, "Burn"},
    };
    for (const FolderCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Asks for the run folder again for each row. This works only because repeated calls agree
        // with the one that the getter makes itself.
        const fs::path expected = fs::path(GetTempFolder()) / test.relative;
        EXPECT_EQ(test.get(), expected.string());
        EXPECT_TRUE(fs::is_directory(expected));
    }
}

TEST_F(ProgramFoldersTest, RemovedRunFolderIsReplacedByANewOne) {
    const std::string run = GetTempFolder();
    // Something outside the program, such as a cleanup of the cache, may remove the folder during
    // a run. The remembered path would then point nowhere, so the next call has to notice and make
    // a new folder, which is remembered in turn.
    fs::remove_all(run);
    const std::string replacement = GetTempFolder();
    EXPECT_TRUE(fs::is_directory(replacement));
    EXPECT_EQ(GetTempFolder(), replacement);
}

TEST_F(ProgramFoldersTest, DeleteTempFolderRemovesOnlyThisRunsFolder) {
    // Looks like the folder of another instance that is running at the same time.
    test::WriteTestFile(TempBase() / "Run-other" / "Scratch" / "theirs.swf", "another run");
    const std::string run = GetTempFolder();
    test::WriteTestFile(fs::path(GetScratchFolder()) / "mine.swf", "this run");
    // A file two levels down, so that removing the run folder has to work through subfolders.
    test::WriteTestFile(fs::path(GetBurnFolder()) / "image" / "track.bin", "this run");

    DeleteTempFolder();
    EXPECT_FALSE(fs::exists(run));
    EXPECT_TRUE(fs::exists(TempBase() / "Run-other" / "Scratch" / "theirs.swf"));
    // The shared parent stays even after this run's folder is gone.
    EXPECT_TRUE(fs::is_directory(TempBase()));
    // Deleting does not end the use of temporary files: a later call makes a usable folder again.
    const std::string next = GetTempFolder();
    EXPECT_TRUE(fs::is_directory(next));
}

TEST_F(ProgramFoldersTest, DeleteTempFolderWithoutARunFolderTouchesNothing) {
    // No run folder was requested before this call. Creating one just to delete it would leave the
    // parent behind, which the next check would find.
    DeleteTempFolder();
    EXPECT_FALSE(fs::exists(TempBase()));
}

TEST_F(ProgramFoldersTest, ClearingEmptiesButKeepsTheFolder) {
    const struct {
        const char* relative;
        std::function<bool()> clear;
    } cases[] = {{"Scratch", ClearScratchFolder}, {"Burn", ClearBurnFolder}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.relative);
        const fs::path folder = fs::path(GetTempFolder()) / test.relative;
        // One file directly in the folder and one in a subfolder, since clearing must remove
        // subfolders too and keep only the folder itself.
        test::WriteTestFile(folder / "temp.swf", "x");
        test::WriteTestFile(folder / "sub" / "temp.jpg", "x");
        EXPECT_TRUE(test.clear());
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST_F(ProgramFoldersTest, PreviewMoviePathsAreFreshNamesInTheScratchFolder) {
    const std::string first = MakePreviewMoviePath();
    const std::string second = MakePreviewMoviePath();
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(GetScratchFolder()));
    const std::string name = fs::path(first).filename().string();
    // "prev" and ".swf" take 8 characters, so a longer name has at least one digit. It also keeps
    // the lengths computed below from wrapping around. For a name like "prev12.swf", with 10
    // characters, the digits are the 2 characters from index 4.
    ASSERT_GT(name.size(), 8u);
    EXPECT_EQ(name.substr(0, 4), "prev");
    EXPECT_EQ(name.substr(name.size() - 4), ".swf");
    const std::string digits = name.substr(4, name.size() - 8);
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << name;
    // The first file was not created in between, so the names must differ without relying on what
    // is already in the folder.
    EXPECT_NE(first, second);
    // Only a name is handed out; creating the file is up to the caller.
    EXPECT_FALSE(fs::exists(first));
}

}  // namespace
}  // namespace tarveny
