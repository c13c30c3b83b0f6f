#include "platform/memory_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarveny {

void KeepFreedPictureMemory() {
#if defined(__GLIBC__)
    // Both are set: setting either one alone stops glibc adjusting the other to the
    // blocks in use, and its default then returns or maps every frame.
    constexpr int kMemoryReuseMapThreshold = 32 * 1024 * 1024;
    constexpr int kMemoryReuseTrimThreshold = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMemoryReuseMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kMemoryReuseTrimThreshold);
#endif
}

}  // namespace tarveny
