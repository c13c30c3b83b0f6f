#include "core/files/safe_file_writer.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::ReadTestFile;
using test::WriteTestFile;

class SafeFileWriterTest : public test::TempFolderTest {
protected:
    std::size_t EntriesInFolder() const {
        return static_cast<std::size_t>(std::distance(
            std::filesystem::directory_iterator(temp_.Path()), std::filesystem::directory_iterator()));
    }
};

TEST_F(SafeFileWriterTest, ReplacesTheFileOnCommit) {
    const std::string path = temp_.File("show.qvm");
    WriteTestFile(path, "old content");
    const std::vector<uint8_t> bytes{1, 2, 3, 0, 255};
    ASSERT_TRUE(WriteFileSafely(path, bytes));
    EXPECT_EQ(ReadTestFile(path), bytes);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SafeFileWriterTest, KeepsTheOldFileWithoutCommit) {
    const std::string path = temp_.File("show.qvm");
    WriteTestFile(path, "old content");
    {
        SafeFileWriter writer(path);
        ASSERT_TRUE(writer.IsOpen());
        ASSERT_TRUE(writer.Write(std::string_view("half a new fi")));
    }
    const auto kept = ReadTestFile(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old content");
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SafeFileWriterTest, FailsInAMissingFolder) {
    const std::string path = temp_.File("missing/show.qvm");
    SafeFileWriter writer(path);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Write(std::string_view("x")));
    EXPECT_FALSE(writer.Commit());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tarveny
