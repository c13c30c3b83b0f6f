/*
 * Checks the lock that keeps a show file to one holder at a time. Acquire returns an owning
 * pointer, or null with the reason in its result argument, and a lock file beside the show marks
 * the holder. Releasing the pointer removes that file, while one left by a dead process does not
 * block the next opener.
 */
#include "platform/file_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace tarveny {
namespace {

using FileLockTest = test::TempFolderTest;

TEST_F(FileLockTest, AFileHasOneHolderAtATimeAndTheLockGoesWithIt) {
    const std::string show = temp_.File("show.qvm");
    FileLock::Result result = FileLock::Result::Failed;
    auto first = FileLock::Acquire(show, result);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(result, FileLock::Result::Locked);
    EXPECT_EQ(first->Path(), show);
    EXPECT_EQ(FileLock::LockFilePath(show), temp_.File(".show.qvm.lock"));
    EXPECT_TRUE(std::filesystem::exists(FileLock::LockFilePath(show)));

    // The second attempt comes from the same process and is refused all the same.
    EXPECT_EQ(FileLock::Acquire(show, result), nullptr);
    EXPECT_EQ(result, FileLock::Result::HeldElsewhere);
    EXPECT_NE(FileLock::Acquire(temp_.File("other.qvm"), result), nullptr);

    first.reset();
    EXPECT_FALSE(std::filesystem::exists(FileLock::LockFilePath(show)));
    EXPECT_NE(FileLock::Acquire(show, result), nullptr);
}

// A copy of the program that was killed while its show was open leaves its lock file; the
// next opener takes it over.
TEST_F(FileLockTest, TheLockOfAProcessThatIsGoneIsTakenOver) {
    const std::string show = temp_.File("show.qvm");
    // The child shares the test's memory image, so it must leave through _exit and never run on
    // into the rest of the test program.
    const pid_t child = fork();
    if (child == 0) {
        FileLock::Result held = FileLock::Result::Failed;
        auto lock = FileLock::Acquire(show, held);
        // Gone without releasing it, as a killed process is.
        _exit(lock != nullptr ? 0 : 1);
    }
    int status = 0;
    // Waiting also reaps the child. Until then the ended process would still have an entry in the
    // process table.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // _exit runs no destructors, so the lock file is still there. Without it the takeover would
    // not be tested.
    ASSERT_TRUE(std::filesystem::exists(FileLock::LockFilePath(show)));
    FileLock::Result result = FileLock::Result::Failed;
    EXPECT_NE(FileLock::Acquire(show, result), nullptr);
    EXPECT_EQ(result, FileLock::Result::Locked);
}

TEST_F(FileLockTest, AFolderThatCannotBeWrittenToFailsWithoutAHolder) {
    // Starts with the opposite value, so Failed can only come from Acquire itself.
    FileLock::Result result = FileLock::Result::Locked;
    EXPECT_EQ(FileLock::Acquire(temp_.File("missing/show.qvm"), result), nullptr);
    EXPECT_EQ(result, FileLock::Result::Failed);
}

}  // namespace
}  // namespace tarveny
