#include "platform/memory_reuse.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

}  // namespace
}  // namespace tarveny
