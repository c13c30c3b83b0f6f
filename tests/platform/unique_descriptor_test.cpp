/*
 * Checks that a UniqueDescriptor closes its descriptor exactly when it still owns it: at
 * destruction or when another is assigned over it, but not after a move or Release.
 */
#include "platform/unique_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tarveny {
namespace {

// F_GETFD changes nothing and fails for a number that is not open.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

int OpenNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(UniqueDescriptorTest, ClosesWhenItDies) {
    int fd = -1;
    {
        const UniqueDescriptor owner(OpenNull());
        fd = owner.Get();
        ASSERT_TRUE(owner);
        EXPECT_TRUE(IsOpen(fd));
    }
    EXPECT_FALSE(IsOpen(fd));
}

TEST(UniqueDescriptorTest, MovingHandsOverAndAssignmentClosesTheOldOne) {
    UniqueDescriptor first(OpenNull());
    UniqueDescriptor second(OpenNull());
    const int kept = first.Get();
    // The raw numbers are noted before the move, as the owners no longer give them afterwards.
    const int replaced = second.Get();
    second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(second.Get(), kept);
    EXPECT_FALSE(IsOpen(replaced));
    EXPECT_TRUE(IsOpen(kept));
}

TEST(UniqueDescriptorTest, ReleaseKeepsTheDescriptorOpen) {
    int fd = -1;
    {
        UniqueDescriptor owner(OpenNull());
        fd = owner.Release();
        EXPECT_FALSE(owner);
    }
    // Ownership passed to the test with Release, so it has to close the descriptor itself.
    EXPECT_TRUE(IsOpen(fd));
    ::close(fd);
}

}  // namespace
}  // namespace tarveny
