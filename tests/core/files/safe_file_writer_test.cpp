/*
 * Checks that a file is replaced as a whole or not at all. Content goes through Write and WriteAt
 * into a writer, and Commit puts it in place of the old file; a writer destroyed without Commit
 * leaves the old file untouched. The tests also count the entries of the folder to catch leftover
 * temporary files. Further ones cover file modes, symbolic links, failing writes and copies built
 * on the same promise.
 */
#include "core/files/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/scoped_file_size_limit.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fifo.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

using test::ReadTestFile;
using test::WriteTestFile;

// Sets the process's umask for a test and restores the old one.
class ScopedUmask {
public:
    // umask returns the previous mask as it sets the new one, so one call does both. The mask
    // belongs to the whole process, hence the restore in the destructor.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    // A copy would restore the old mask a second time, possibly in the middle of another test.
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    // Keeps the permission, set-id and sticky bits and drops the file type. A file that cannot be
    // examined gives 0, which matches none of the expected modes.
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

std::string TextOf(const fs::path& path) {
    const auto bytes = ReadTestFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool WriteText(const fs::path& path, std::string_view text) {
    SafeFileWriter writer(path.string());
    // A failed Write skips Commit, so the old file stays.
    return writer.Write(text) && writer.Commit();
}

class SafeFileWriterTest : public test::TempFolderTest {
protected:
    std::size_t EntriesInFolder() const {
        // Hidden files are counted too, so a temporary file is noticed whatever its name.
        return static_cast<std::size_t>(std::distance(
            std::filesystem::directory_iterator(temp_.Path()), std::filesystem::directory_iterator()));
    }
};

TEST_F(SafeFileWriterTest, ReplacesTheFileOnCommit) {
    const std::string path = temp_.File("show.qvm");
    WriteTestFile(path, "old content");
    // Includes 0 and 255 to show that the content is treated as bytes, not as text that ends at a
    // zero.
    const std::vector<uint8_t> bytes{1, 2, 3, 0, 255};
    ASSERT_TRUE(WriteFileSafely(path, bytes));
    EXPECT_EQ(ReadTestFile(path), bytes);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

// Larger than the writer's buffer, with a header patched after the buffer was written out:
// the file is whole either way; a cache file only skips the wait for the disc.
TEST_F(SafeFileWriterTest, WritesFilesLargerThanItsBufferWithEitherDurability) {
    std::vector<uint8_t> bytes(700 * 1024);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes and could hide a block written to the wrong
        // place. The second term shifts the pattern: byte 0 is 0, but byte 256 is 1.
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    }
    const std::vector<uint8_t> header{9, 8, 7, 6};
    std::vector<uint8_t> expected = bytes;
    std::copy(header.begin(), header.end(), expected.begin() + 2);
    for (FileDurability durability : {FileDurability::Synced, FileDurability::CacheOnly}) {
        const std::string path = temp_.File("print0.bmp");
        // Puts the old file back for each durability, so both passes replace existing content.
        WriteTestFile(path, "old content");
        SafeFileWriter writer(path, durability);
        ASSERT_TRUE(writer.Write(std::span(bytes).first(300 * 1024)));
        // Overwrites bytes 2 to 5 and must not move the end of the file: the remaining 400 KiB
        // have to follow the first 300 KiB, not the header.
        ASSERT_TRUE(writer.WriteAt(2, header));
        ASSERT_TRUE(writer.Write(std::span(bytes).subspan(300 * 1024)));
        ASSERT_TRUE(writer.Commit());
        EXPECT_EQ(ReadTestFile(path), expected) << static_cast<int>(durability);
        EXPECT_EQ(EntriesInFolder(), 1u);
    }
}

TEST_F(SafeFileWriterTest, KeepsTheOldFileWithoutCommit) {
    const std::string path = temp_.File("show.qvm");
    WriteTestFile(path, "old content");
    {
        // The block ends the writer's life without Commit, which discards the unfinished text
        // before the checks below.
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
    // After a failed open the later calls are still allowed and simply return false.
    EXPECT_FALSE(writer.Write(std::string_view("x")));
    EXPECT_FALSE(writer.Commit());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SafeFileWriterTest, NewFilesGetTheUmasksModeAndReplacedFilesKeepTheirs) {
    const ScopedUmask umask(027);
    const fs::path created = temp_.Path() / "new.qvm";
    ASSERT_TRUE(WriteText(created, "new"));
    // 0666 without the bits of 027 leaves 0640.
    EXPECT_EQ(ModeOf(created), 0640u);

    // The umask would turn 0644 and 0664 into 0640, so a kept mode shows that it was taken from
    // the old file. 0400 has no write permission, yet the file must still be replaceable.
    for (const mode_t mode : {0600u, 0644u, 0664u, 0400u}) {
        const fs::path replaced = temp_.Path() / ("replaced" + std::to_string(mode));
        WriteTestFile(replaced, "old");
        ASSERT_EQ(::chmod(replaced.c_str(), mode), 0);
        ASSERT_TRUE(WriteText(replaced, "new")) << std::oct << mode;
        EXPECT_EQ(ModeOf(replaced), mode) << std::oct << mode;
        EXPECT_EQ(TextOf(replaced), "new");
    }
}

// Files that another thread creates meanwhile must get the mode the umask gives them: the
// writer must never change the process-wide umask, not even for a moment.
TEST_F(SafeFileWriterTest, WritesInOtherThreadsLeaveTheUmaskAlone) {
    const ScopedUmask umask(022);
    std::atomic<bool> stop{false};
    const auto writeInALoop = [&](const std::string& name) {
        const fs::path path = temp_.Path() / name;
        while (!stop.load()) {
            // There is no Commit: each round opens a writer, writes and discards it, which repeats
            // the step that creates a file as often as possible.
            SafeFileWriter writer(path.string());
            writer.Write(std::string_view("x"));
        }
    };
    // The threads are declared after the flag they read, so they are joined before it goes out of
    // scope.
    std::jthread first(writeInALoop, "first.qvm");
    std::jthread second(writeInALoop, "second.qvm");
    int wrongModes = 0;
    for (int i = 0; i < 20000; ++i) {
        const fs::path created = temp_.Path() / "created";
        // O_EXCL insists on a new file. An existing one would keep its old mode and say nothing
        // about the current umask.
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        ASSERT_GE(fd, 0);
        struct stat status {};
        ::fstat(fd, &status);
        ::close(fd);
        ::unlink(created.c_str());
        // Adds 1 for a wrong mode. With the umask 022 a new file gets 0644; had a writer cleared
        // the mask at that moment, it would get 0666.
        wrongModes += (status.st_mode & 07777) != 0644;
    }
    // Ends both loops, so that the threads can be joined at the end of the test.
    stop = true;
    EXPECT_EQ(wrongModes, 0);
}

// The link stays a link, and the file behind it (here in another folder, named by a
// relative path) gets the new content.
TEST_F(SafeFileWriterTest, WritesThroughASymbolicLink) {
    fs::create_directories(temp_.Path() / "shows");
    fs::create_directories(temp_.Path() / "links");
    const fs::path file = temp_.Path() / "shows" / "show.qvm";
    const fs::path link = temp_.Path() / "links" / "show.qvm";
    const fs::path linkToLink = temp_.Path() / "link to link.qvm";
    WriteTestFile(file, "old content");
    // The relative target counts from the folder of the link, not from the current folder, so the
    // writer has to resolve it from there.
    fs::create_symlink("../shows/show.qvm", link);
    fs::create_symlink(link, linkToLink);

    for (const fs::path& path : {link, linkToLink}) {
        const std::string text = "written through " + path.filename().string();
        ASSERT_TRUE(WriteText(path, text)) << path;
        // Moving a new file onto the path of the link would turn the link into a regular file and
        // leave the real one with its old content.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(linkToLink));
        EXPECT_EQ(TextOf(file), text);
    }
    EXPECT_EQ(fs::read_symlink(link), "../shows/show.qvm");
}

TEST_F(SafeFileWriterTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path path = temp_.Path() / "show.qvm";
    const std::string old = "the old show file, which must survive";
    WriteTestFile(path, old);
    const std::vector<uint8_t> large(64 * 1024, 0x5A);
    {
        // Files may not grow beyond 1000 bytes while this object lives, so writing 64 KiB fails
        // partway. The block lifts the limit before the results are checked.
        const test::ScopedFileSizeLimit limit(1000);
        EXPECT_FALSE(WriteFileSafely(path.string(), large));
    }
    EXPECT_EQ(TextOf(path), old);
    EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(SafeFileWriterTest, CopiesAFileLargerThanOneBlock) {
    // The extra 17 bytes make the last block a partial one. The pattern below repeats every 253
    // bytes, which fits no block size that is a power of two, so swapped or repeated blocks would
    // be noticed.
    std::vector<uint8_t> bytes(3 * 1024 * 1024 + 17);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7 % 253);
    }
    const fs::path source = temp_.Path() / "source.bin";
    const fs::path target = temp_.Path() / "target.bin";
    test::WriteTestFile(source, bytes);
    WriteTestFile(target, "old");

    ASSERT_TRUE(CopyFileSafely(source.string(), target.string()));

    EXPECT_EQ(ReadTestFile(target), bytes);
}

TEST_F(SafeFileWriterTest, ACopyThatCannotReadOrWriteKeepsTheTarget) {
    const fs::path target = temp_.Path() / "target.bin";
    const fs::path fifo = test::MakeFifo(temp_.Path() / "pipe.bin");
    WriteTestFile(target, "old");
    const std::vector<uint8_t> large(64 * 1024, 0x5A);
    test::WriteTestFile(temp_.Path() / "large.bin", large);

    EXPECT_FALSE(CopyFileSafely((temp_.Path() / "missing.bin").string(), target.string()));
    // Opening a pipe for reading normally waits until someone opens it for writing. The copy must
    // fail instead of hanging.
    EXPECT_TRUE(test::ReturnsWithoutAWriter(fifo, [&] { EXPECT_FALSE(CopyFileSafely(fifo.string(), target.string())); }));
    {
        // This time the source can be read, and it is the writing that fails.
        const test::ScopedFileSizeLimit limit(1000);
        EXPECT_FALSE(CopyFileSafely((temp_.Path() / "large.bin").string(), target.string()));
    }
    EXPECT_EQ(TextOf(target), "old");
    // The target, the pipe and the large file: none of the three failed copies left anything else
    // behind.
    EXPECT_EQ(EntriesInFolder(), 3u);
}

}  // namespace
}  // namespace tarveny
