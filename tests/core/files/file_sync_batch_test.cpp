/*
 * Adds files to a batch and checks that Sync reports whether their folders could be flushed. An
 * empty batch syncs with success, and a filled one is empty again after Sync, whether that
 * returned true or false.
 */
#include "core/files/file_sync_batch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/files/safe_file_writer.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using FileSyncBatchTest = test::TempFolderTest;

TEST_F(FileSyncBatchTest, FlushesTheFoldersOfTheFilesWrittenAndEmptiesItself) {
    FileSyncBatch batch;
    EXPECT_TRUE(batch.Empty());
    EXPECT_TRUE(batch.Sync());
    for (const char* name : {"one.bin", "sub/two.bin", "sub/three.bin"}) {
        const std::string path = temp_.File(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(WriteFileSafely(path, std::vector<uint8_t>{1, 2, 3}, FileDurability::CacheOnly));
        batch.Add(path);
    }
    EXPECT_FALSE(batch.Empty());
    EXPECT_TRUE(batch.Sync());
    EXPECT_TRUE(batch.Empty());
}

TEST_F(FileSyncBatchTest, AFolderThatIsGoneFailsTheSync) {
    FileSyncBatch batch;
    // Neither path is ever written. The folder "gone" does not exist, and that alone makes Sync
    // return false, although the folder of the second path is there.
    batch.Add(temp_.File("gone/file.bin"));
    batch.Add(temp_.File("file.bin"));
    EXPECT_FALSE(batch.Sync());
    EXPECT_TRUE(batch.Empty());
}

}  // namespace
}  // namespace tarveny
