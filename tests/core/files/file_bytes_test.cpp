#include "core/files/file_bytes.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"

namespace tarveny {
namespace {

using test::WriteTestFile;

class FileBytesTest : public test::TempFolderTest {};

TEST_F(FileBytesTest, ReadsTheWholeFile) {
    const std::vector<uint8_t> bytes = {0, 1, 2, 255, 0};
    WriteTestFile(temp_.File("data"), bytes);
    EXPECT_EQ(ReadFileBytes(temp_.File("data")), bytes);
    EXPECT_EQ(ReadFileBytes(temp_.File("data"), 5), bytes);
    WriteTestFile(temp_.File("empty"), std::string());
    EXPECT_EQ(ReadFileBytes(temp_.File("empty")), std::vector<uint8_t>());
}

TEST_F(FileBytesTest, FailsForMissingFilesFoldersAndTooLargeFiles) {
    WriteTestFile(temp_.File("data"), std::string("12345"));
    EXPECT_EQ(ReadFileBytes(temp_.File("data"), 4), std::nullopt);
    EXPECT_EQ(ReadFileBytes(temp_.File("missing")), std::nullopt);
    EXPECT_EQ(ReadFileBytes(temp_.Path().string()), std::nullopt);
}

// One buffer for file after file takes each file's size, longer or shorter than the last.
TEST_F(FileBytesTest, ReadingIntoABufferTakesEachFilesSize) {
    const std::vector<std::vector<uint8_t>> files{{1, 2, 3}, {4, 5, 6, 7, 8}, {9}, {}};
    std::vector<uint8_t> buffer{42, 42, 42, 42};
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string path = temp_.File("file" + std::to_string(i));
        WriteTestFile(path, files[i]);
        ASSERT_TRUE(ReadFileBytesInto(path, buffer));
        EXPECT_EQ(buffer, files[i]);
    }
    EXPECT_FALSE(ReadFileBytesInto(temp_.File("file1"), buffer, 4));
    EXPECT_FALSE(ReadFileBytesInto(temp_.File("missing"), buffer));
}

// A FIFO would block a plain open until some writer came: the picture loader's thread
// would hang for good on a "photo" that is one.
TEST_F(FileBytesTest, RefusesAFifoAtOnce) {
    const auto fifo = test::MakeFifo(temp_.Path() / "photo.jpg");
    std::optional<std::vector<uint8_t>> bytes{std::in_place};
    EXPECT_TRUE(test::ReturnsWithoutAWriter(fifo, [&] { bytes = ReadFileBytes(fifo.string()); }));
    EXPECT_EQ(bytes, std::nullopt);
}

}  // namespace
}  // namespace tarveny
