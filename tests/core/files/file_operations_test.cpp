/*
 * Exercises existence checks, unique names, sizes, times, counting, creating, changing and
 * emptying folders against real files in a temporary environment. Tests make their entries under
 * Root(), and put what must stay untouched beside it. Missing paths answer with false or 0. The
 * emptying tests also move HOME, which is process-wide, and put it back afterwards.
 */
#include "core/files/file_operations.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/test_environment.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

// Too large for 32 bits: a length cut to 32 bits would read as 1 GiB.
constexpr uint64_t kFiveGiB = uint64_t{5} << 30;

// Gives the present as a count of 100-nanosecond steps since 1601. Nanoseconds since 1970 are
// divided by 100, and the 11644473600 seconds between the two epochs are added at 10000000 steps
// each.
uint64_t FileTimeNow() {
    const auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return (static_cast<uint64_t>(since1970.count()) / 100) + uint64_t{11644473600} * 10000000;
}

class FileOperationsTest : public test::EnvironmentTest {
protected:
    fs::path Root() const { return environment_.Root() / "files"; }

    // Returns the full path, so a test can create a file and use it in one expression. Names such
    // as "sub/deeper/two.bin" rely on the missing folders being made too.
    std::string Make(const std::string& relative, const std::string& content = "x") {
        const fs::path path = Root() / relative;
        test::WriteTestFile(path, content);
        return path.string();
    }
};

TEST_F(FileOperationsTest, ExistenceOfFilesAndFolders) {
    const std::string file = Make("a.txt");
    fs::create_directories(Root() / "folder");
    fs::create_symlink(file, Root() / "link to file");
    // Links are followed: one to a file counts as a file, while one that leads nowhere counts as
    // neither file nor folder.
    fs::create_symlink(Root() / "missing", Root() / "dangling");
    const struct {
        fs::path path;
        bool file;
        bool folder;
    } cases[] = {
        {file, true, false},
        {Root() / "folder", false, true},
        {Root() / "link to file", true, false},
        {Root() / "dangling", false, false},
        {Root() / "missing", false, false},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FileExists(test.path.string()), test.file) << test.path;
        EXPECT_EQ(FolderExists(test.path.string()), test.folder) << test.path;
    }
}

TEST_F(FileOperationsTest, MakeUniqueFileNameCountsWithFourDigits) {
    const std::string free = (Root() / "Free.qvm").string();
    EXPECT_EQ(MakeUniqueFileName(free), free);

    Make("Show.QVM");
    Make("Show0000.qvm");
    // Show.QVM and Show0000 are taken, so the count moves on to 0001. The extension comes back in
    // lower case.
    EXPECT_EQ(MakeUniqueFileName((Root() / "Show.QVM").string()), (Root() / "Show0001.qvm").string());
    for (const char* taken : {"Show0001.qvm", "Show0002.qvm", "Show0003.qvm", "Show0004.qvm"}) {
        Make(taken);
    }
    EXPECT_EQ(MakeUniqueFileName((Root() / "Show.QVM").string()), (Root() / "Show0005.qvm").string());

    Make("notes");
    // Without an extension the digits go at the very end.
    EXPECT_EQ(MakeUniqueFileName((Root() / "notes").string()), (Root() / "notes0000").string());
    // Any entry takes a name: a folder, or a link that leads nowhere.
    fs::create_directories(Root() / "Album.qvm");
    EXPECT_EQ(MakeUniqueFileName((Root() / "Album.qvm").string()),
              (Root() / "Album0000.qvm").string());
    fs::create_symlink(Root() / "missing", Root() / "Album0000.qvm");
    EXPECT_EQ(MakeUniqueFileName((Root() / "Album.qvm").string()),
              (Root() / "Album0001.qvm").string());
}

TEST_F(FileOperationsTest, FileLengthIs64Bit) {
    const std::string big = Make("big.avi", "");
    // Resizing sets the length without writing the content, so the test need not write 5 GiB.
    fs::resize_file(big, kFiveGiB);
    fs::create_directories(Root() / "folder");
    EXPECT_EQ(GetFileLength(Make("five.bin", "12345")), 5u);
    EXPECT_EQ(GetFileLength(Make("empty.bin", "")), 0u);
    EXPECT_EQ(GetFileLength(big), kFiveGiB);
    // Folders and missing files give 0 just like an empty file, so a caller cannot tell these
    // apart by the length.
    EXPECT_EQ(GetFileLength((Root() / "folder").string()), 0u);
    EXPECT_EQ(GetFileLength((Root() / "missing").string()), 0u);
}

TEST_F(FileOperationsTest, CreationTimeIsAWindowsFileTime) {
    // Clock readings on both sides of the creation bracket the time the file must report.
    const uint64_t before = FileTimeNow();
    const std::string file = Make("new.jpg");
    const uint64_t after = FileTimeNow();
    const uint64_t created = GetFileCreationTime(file);
    // File systems keep times at their own resolution; allow one second either way.
    constexpr uint64_t kSecond = 10000000;
    EXPECT_GE(created + kSecond, before);
    EXPECT_LE(created, after + kSecond);

    fs::create_directories(Root() / "folder");
    EXPECT_EQ(GetFileCreationTime((Root() / "folder").string()), 0u);
    EXPECT_EQ(GetFileCreationTime((Root() / "missing").string()), 0u);
}

TEST_F(FileOperationsTest, FolderSizeAddsUpEveryFileBelow) {
    Make("top.bin", "1234");
    Make("sub/one.bin", "123456");
    Make("sub/deeper/two.bin", "1234567890");
    fs::resize_file(Make("sub/video.avi", ""), kFiveGiB);
    // A link counts nothing: to another folder (nor can it loop), nor to a file.
    test::WriteTestFile(environment_.Root() / "outside" / "large.bin", std::string(1000, 'x'));
    fs::create_directory_symlink(environment_.Root() / "outside", Root() / "sub" / "outside link");
    fs::create_directory_symlink(Root(), Root() / "sub" / "loop");
    fs::create_symlink(environment_.Root() / "outside" / "large.bin", Root() / "sub" / "file link");

    // The 1000 bytes behind the links are absent from the sum, and so is a second count of the
    // files that the loop leads back to.
    EXPECT_EQ(GetFolderSize(Root().string()), 4u + 6u + 10u + kFiveGiB);
    EXPECT_EQ(GetFolderSize((Root() / "missing").string()), 0u);

    const fs::path onlyALink = environment_.Root() / "only a link";
    fs::create_directories(onlyALink);
    fs::create_symlink(environment_.Root() / "outside" / "large.bin", onlyALink / "large.bin");
    EXPECT_EQ(GetFolderSize(onlyALink.string()), 0u);
}

TEST_F(FileOperationsTest, CountFilesCountsOnlyDirectFiles) {
    Make("a.jpg");
    Make("b.jpg");
    Make("sub/c.jpg");
    // Counting the sub entry, or going down into it, would give 3.
    EXPECT_EQ(CountFilesInFolder(Root().string()), 2);
    EXPECT_EQ(CountFilesInFolder((Root() / "missing").string()), 0);
}

TEST_F(FileOperationsTest, CreateFolderPathMakesEveryParent) {
    const fs::path deep = Root() / "a" / "b c" / "d";
    EXPECT_TRUE(CreateFolderPath(deep.string()));
    EXPECT_TRUE(fs::is_directory(deep));
    // Asking again for a folder that exists succeeds, and a trailing slash does no harm.
    EXPECT_TRUE(CreateFolderPath(deep.string() + "/"));
    // A plain file in the middle of the path cannot hold a folder, so the call fails.
    Make("blocker");
    EXPECT_FALSE(CreateFolderPath((Root() / "blocker" / "inner").string()));
    EXPECT_FALSE(CreateFolderPath(""));
}

TEST_F(FileOperationsTest, ChangeFolderMakesItCurrent) {
    const fs::path previous = fs::current_path();
    fs::create_directories(Root() / "work");
    ASSERT_TRUE(ChangeFolder((Root() / "work").string()));
    // The system reports the current folder with links resolved, so the expected path must be
    // resolved too.
    EXPECT_EQ(fs::current_path(), fs::canonical(Root() / "work"));
    // The current folder belongs to the whole process. It is put back before the temporary folder
    // goes away, and so that the failed change below has a known folder to keep.
    fs::current_path(previous);
    EXPECT_FALSE(ChangeFolder((Root() / "missing").string()));
    EXPECT_EQ(fs::current_path(), previous);
}

// EmptyFolder runs with the home folder pointed at a temporary one, so that a fault can
// never reach the real one.
class EmptyFolderTest : public FileOperationsTest {
protected:
    void SetUp() override {
        if (const char* home = std::getenv("HOME")) {
            previousHome_ = home;
        }
        fs::create_directories(Home());
        // The 1 makes setenv replace an existing value; with 0 the real home folder would stay in
        // force.
        setenv("HOME", Home().c_str(), 1);
    }

    void TearDown() override {
        // An unset HOME is restored by unsetting it, as an empty value would not be the same to
        // later tests.
        if (previousHome_) {
            setenv("HOME", previousHome_->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

    fs::path Home() const { return environment_.Root() / "home"; }

private:
    std::optional<std::string> previousHome_;
};

TEST_F(EmptyFolderTest, RemovesEverythingInsideButTheFolder) {
    Make("photo.jpg");
    Make(".hidden");
    Make("sub/deeper/deepest/file.txt");
    fs::create_directories(Root() / "empty sub");
    // True alone is not enough: the hidden file and the nested folders must be gone while the
    // folder itself stays.
    ASSERT_TRUE(EmptyFolder(Root().string()));
    EXPECT_TRUE(fs::is_directory(Root()));
    EXPECT_TRUE(fs::is_empty(Root()));
    // An empty folder is emptied too.
    EXPECT_TRUE(EmptyFolder(Root().string() + "/"));
}

TEST_F(EmptyFolderTest, LinksAreRemovedButWhatTheyPointAtSurvives) {
    const fs::path outside = environment_.Root() / "outside";
    test::WriteTestFile(outside / "kept.txt", "kept");
    test::WriteTestFile(outside / "inner" / "kept too.txt", "kept");
    fs::create_directories(Root());
    fs::create_directory_symlink(outside, Root() / "link to folder");
    fs::create_symlink(outside / "kept.txt", Root() / "link to file");
    Make("sub/file.txt");
    // A link below the top level is tried as well, since clearing a subfolder must not follow
    // links either.
    fs::create_directory_symlink(outside / "inner", Root() / "sub" / "nested link");

    ASSERT_TRUE(EmptyFolder(Root().string()));
    EXPECT_TRUE(fs::is_empty(Root()));
    EXPECT_TRUE(fs::exists(outside / "kept.txt"));
    EXPECT_TRUE(fs::exists(outside / "inner" / "kept too.txt"));
}

TEST_F(EmptyFolderTest, RefusesShortTextsAndTheUsersOwnFolders) {
    test::WriteTestFile(Home() / "precious.txt", "keep");
    test::WriteTestFile(environment_.DocumentsFolder() / "letter.txt", "keep");
    // The link's text differs from the home path, so it is refused only if links are resolved
    // before comparing.
    fs::create_directory_symlink(Home(), Root().parent_path() / "home link");
    const std::string refused[] = {
        "",
        "C:\\",
        "/",
        "///",
        Home().string(),
        Home().string() + "/",
        (Home() / ".").string(),
        (Root().parent_path() / "home link").string(),
        environment_.DocumentsFolder().string(),
        // Folders that hold the home or documents folder.
        environment_.Root().string(),
    };
    for (const std::string& folder : refused) {
        EXPECT_FALSE(EmptyFolder(folder)) << folder;
    }
    // A false result could still follow a partial deletion, so the files themselves are checked.
    EXPECT_TRUE(fs::exists(Home() / "precious.txt"));
    EXPECT_TRUE(fs::exists(environment_.DocumentsFolder() / "letter.txt"));

    EXPECT_FALSE(EmptyFolder((Root() / "missing").string()));
    // A folder inside the documents folder is an ordinary folder.
    test::WriteTestFile(environment_.DocumentsFolder() / "My Tarveny Shows" / "old.qvm", "x");
    // The refusal covers the documents folder and the folders above it, but not those inside it.
    EXPECT_TRUE(EmptyFolder((environment_.DocumentsFolder() / "My Tarveny Shows").string()));
    EXPECT_FALSE(fs::exists(environment_.DocumentsFolder() / "My Tarveny Shows" / "old.qvm"));
}

}  // namespace
}  // namespace tarveny
