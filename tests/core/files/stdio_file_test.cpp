/*
 * Checks the stdio helpers against real files in a temporary folder: opening, measuring, seeking,
 * reading 32-bit fields, writing and closing. The closing result matters as much as the write
 * results, because buffered bytes may not reach the device until the stream is flushed.
 */
#include "core/files/stdio_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using test::ReadTestFile;
using test::WriteTestFile;

class StdioFileTest : public test::TempFolderTest {};

TEST_F(StdioFileTest, SizeLeavesThePositionAndSeekMovesIt) {
    WriteTestFile(temp_.File("data"), std::string("0123456789"));
    StdioFile file = OpenStdioFile(temp_.File("data"), "rb");
    ASSERT_TRUE(file);
    ASSERT_TRUE(SeekStdioFile(file.get(), 3));
    // The size is asked for at offset 3, and the next read still gives '3', so measuring must put
    // the position back.
    EXPECT_EQ(StdioFileSize(file.get()), 10u);
    EXPECT_EQ(std::fgetc(file.get()), '3');
    // 2^63 is one more than a signed 64-bit offset can hold, so the seek has to fail.
    EXPECT_FALSE(SeekStdioFile(file.get(), uint64_t{1} << 63));
    EXPECT_TRUE(CloseStdioFile(file));
    EXPECT_FALSE(file);
}

TEST_F(StdioFileTest, ReadsFourByteFieldsInEitherOrderUntilTheEnd) {
    WriteTestFile(temp_.File("fields"), std::vector<uint8_t>{1, 2, 3, 4, 1, 2, 3, 4, 9});
    StdioFile file = OpenStdioFile(temp_.File("fields"), "rb");
    ASSERT_TRUE(file);
    EXPECT_EQ(ReadBigEndian32FromFile(file.get()), 0x01020304u);
    EXPECT_EQ(ReadLittleEndian32FromFile(file.get()), 0x04030201u);
    // Eight of the nine bytes are used up. The one left is too short for a field and gives no
    // value at all.
    EXPECT_EQ(ReadLittleEndian32FromFile(file.get()), std::nullopt);
}

TEST_F(StdioFileTest, WritesEveryByteAndReportsAFailedClose) {
    StdioFile file = OpenStdioFile(temp_.File("out"), "wb");
    ASSERT_TRUE(file);
    EXPECT_TRUE(WriteAll(file.get(), "abc", 3));
    EXPECT_TRUE(WriteAll(file.get(), nullptr, 0));
    EXPECT_TRUE(CloseStdioFile(file));
    EXPECT_EQ(ReadTestFile(temp_.File("out")), (std::vector<uint8_t>{'a', 'b', 'c'}));

    // Mode "wb" creates a file but not the folder it should go in.
    EXPECT_FALSE(OpenStdioFile(temp_.File("missing/out"), "wb"));
    StdioFile empty;
    EXPECT_FALSE(CloseStdioFile(empty));
    if (std::filesystem::exists("/dev/full")) {
        // The device takes the bytes into the stream's buffer and refuses them at the flush.
        StdioFile full = OpenStdioFile("/dev/full", "wb");
        ASSERT_TRUE(full);
        EXPECT_TRUE(WriteAll(full.get(), "abc", 3));
        EXPECT_FALSE(CloseStdioFile(full));
    }
}

}  // namespace
}  // namespace tarveny
