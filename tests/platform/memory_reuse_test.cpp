#include "platform/memory_reuse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "tests/support/resident_memory.h"

namespace tarveny {
namespace {

// Each test runs in a process of its own, so the setting reaches no other test.
TEST(MemoryReuseTest, AFrameComesFromTheHeapAndStaysThereWhenFreed) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    KeepFreedPictureMemory();
    constexpr std::size_t kMemoryReuseFrameBytes = 8 * 1024 * 1024;
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    auto frame = std::make_unique<uint8_t[]>(kMemoryReuseFrameBytes);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "the frame got a mapping of its own";
    frame.reset();
    EXPECT_GE(mallinfo2().fordblks, kMemoryReuseFrameBytes) << "the freed frame went back";
#endif
}

// The frames of an export, freed and kept for reuse, go back to the system once the job
// has ended: those of this thread, and those that threads of their own drew (a thread's
// heap keeps what it freed at its top up to the kept amount, which is therefore well below
// the 64 MiB of a whole thread heap).
TEST(MemoryReuseTest, FreedFramesGoBackToTheSystemWhenAJobEnds) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    KeepFreedPictureMemory();
    constexpr std::size_t kMemoryReuseJobFrameBytes = 6 * 1024 * 1024;
    const auto drawFrames = [](int count) {
        std::vector<std::unique_ptr<uint8_t[]>> frames;
        for (int frame = 0; frame < count; ++frame) {
            frames.push_back(std::make_unique<uint8_t[]>(kMemoryReuseJobFrameBytes));
        }
    };
    drawFrames(2);
    EXPECT_GE(mallinfo2().keepcost, 2 * kMemoryReuseJobFrameBytes) << "kept for reuse while the job runs";
    const int64_t before = test::ResidentMemoryBytes();
    std::thread drawer([&drawFrames] { drawFrames(8); });
    drawer.join();
    ReturnFreedMemory();
    EXPECT_LT(mallinfo2().keepcost, kMemoryReuseJobFrameBytes);
    EXPECT_LT(test::ResidentMemoryBytes() - before, 20 * 1024 * 1024) << "the thread's frames stayed";
#endif
}

}  // namespace
}  // namespace tarveny
