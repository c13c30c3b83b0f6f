/*
 * Extracts a numbered bundle resource to a file and compares the file with the same resource read
 * straight into memory. The tests work in the fixture's temporary folder, also covering an
 * existing target, a failed write and a missing resource.
 */
#include "core/files/bundle_resource_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/bundle_resources.h"
#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

class BundleResourceFileTest : public test::TempFolderTest {
  protected:
    static std::vector<uint8_t> EmptyMovie() {
        std::vector<uint8_t> bytes;
        // An ASSERT returns no value and so cannot stand in a function that returns one.
        EXPECT_TRUE(ReadBundleResource(250, bytes));
        return bytes;
    }

    std::size_t EntriesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(temp_.Path()), fs::directory_iterator()));
    }
};

TEST_F(BundleResourceFileTest, WritesTheResourceByteForByte) {
    const std::string path = temp_.File("blank.swf");
    ASSERT_TRUE(ExtractBundleResource(250, path));
    EXPECT_EQ(test::ReadTestFile(path), EmptyMovie());
}

TEST_F(BundleResourceFileTest, ReplacesTheWholeOldFile) {
    const std::string path = temp_.File("movie.swf");
    // Overwriting in place would leave a tail of x after a resource shorter than 1000 bytes.
    test::WriteTestFile(path, std::string(1000, 'x'));
    ASSERT_TRUE(ExtractBundleResource(250, path));
    EXPECT_EQ(test::ReadTestFile(path), EmptyMovie());
}

// The old file is replaced only once the whole resource is written: a failed write (a
// file size limit here, as a full disc) leaves it as it was, and nothing beside it.
TEST_F(BundleResourceFileTest, AFailedWriteKeepsTheOldFile) {
    const std::string path = temp_.File("movie.swf");
    const std::string old(1000, 'x');
    test::WriteTestFile(path, old);
    {
        // The old file is written before the limit starts, since its 1000 bytes would exceed it
        // too.
        const test::ScopedFileSizeLimit limit(10);
        EXPECT_FALSE(ExtractBundleResource(250, path));
    }
    const auto kept = test::ReadTestFile(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), old);
    // Only the old file may remain; a leftover partial file would make this 2.
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(BundleResourceFileTest, MissingResourceOrUnwritableFileFails) {
    const std::string path = temp_.File("none.bin");
    EXPECT_FALSE(ExtractBundleResource(9999, path));
    EXPECT_FALSE(fs::exists(path));
    // A missing parent folder is not created on the way.
    EXPECT_FALSE(ExtractBundleResource(250, temp_.File("no folder/blank.swf")));
}

}  // namespace
}  // namespace tarveny
