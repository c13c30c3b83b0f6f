#include "platform/memory_reuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tarveny {

void KeepFreedPictureMemory() {
#if defined(__GLIBC__)
    // Both are set: setting either one alone stops glibc adjusting the other to the
    // blocks in use, and its default then returns or maps every frame.
    // The trim threshold also decides when a thread's own heap gives back its freed top,
    // and malloc_trim never trims that top: it must stay well below a thread heap's 64 MiB.
    constexpr int kMemoryReuseMapThreshold = 32 * 1024 * 1024;
    constexpr int kMemoryReuseTrimThreshold = 16 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMemoryReuseMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kMemoryReuseTrimThreshold);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace tarveny
