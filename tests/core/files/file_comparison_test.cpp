/*
 * Compares files by content, first pair by pair and then one file against those directly inside a
 * folder. File names play no part in a match, and a missing file or folder gives false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/file_comparison.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::WriteTestFile;

class FileComparisonTest : public test::TempFolderTest {};

TEST_F(FileComparisonTest, ComparesLengthAndEveryByte) {
    const std::string big(200 * 1024, 'x');
    std::string lastDiffers = big;
    // Lengths are equal and only the last of 204800 bytes differs, so comparing sizes or just the
    // first block would wrongly match a and c.
    lastDiffers.back() = 'y';
    WriteTestFile(temp_.File("a"), big);
    WriteTestFile(temp_.File("b"), big);
    WriteTestFile(temp_.File("c"), lastDiffers);
    WriteTestFile(temp_.File("d"), big + "x");
    WriteTestFile(temp_.File("e"), std::string());
    WriteTestFile(temp_.File("f"), std::string());
    struct Case {
        const char* first;
        const char* second;
        bool equal;
    };
    // Two empty files are equal, but a missing file is not equal even to itself.
    const Case cases[] = {
        {"a", "b", true},  {"a", "a", true},        {"a", "c", false}, {"a", "d", false},
        {"e", "f", true},  {"a", "missing", false}, {"missing", "missing", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilesEqual(temp_.File(c.first), temp_.File(c.second)), c.equal) << c.first << " " << c.second;
    }
}

TEST_F(FileComparisonTest, FindsACopyInAFolder) {
    std::filesystem::create_directory(temp_.Path() / "folder");
    std::filesystem::create_directory(temp_.Path() / "folder" / "sub");
    WriteTestFile(temp_.File("photo.jpg"), "photo bytes");
    // Both texts are 11 bytes long, so kept.jpg can be told from this file only by its content.
    WriteTestFile(temp_.File("other.jpg"), "other bytes");
    WriteTestFile(temp_.Path() / "folder" / "a.txt", "something else");
    WriteTestFile(temp_.Path() / "folder" / "kept.jpg", "photo bytes");
    // The only copy of other.jpg lies one folder deeper, where the search must not find it.
    WriteTestFile(temp_.Path() / "folder" / "sub" / "deep.jpg", "other bytes");
    const std::string folder = (temp_.Path() / "folder").string();
    EXPECT_TRUE(FolderContainsCopy(temp_.File("photo.jpg"), folder));
    EXPECT_FALSE(FolderContainsCopy(temp_.File("other.jpg"), folder));
    EXPECT_FALSE(FolderContainsCopy(temp_.File("photo.jpg"), temp_.File("no folder")));
}

}  // namespace
}  // namespace tarveny
