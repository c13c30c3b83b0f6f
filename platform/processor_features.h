#pragma once

namespace tarveny {

// What the processor offers beyond the x86-64 baseline, tested once. Code with a faster
// [[gnu::target]] form picks it by these at run time rather than by target_clones, whose
// resolver runs before a sanitizer's run time is set up.
#if defined(__x86_64__) && defined(__GNUC__)
inline bool ProcessorHasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3") != 0;
    return has;
}

inline bool ProcessorHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

inline bool ProcessorHasAvx2AndFma() {
    static const bool has = ProcessorHasAvx2() && __builtin_cpu_supports("fma") != 0;
    return has;
}
#else
inline bool ProcessorHasSsse3() { return false; }
inline bool ProcessorHasAvx2() { return false; }
inline bool ProcessorHasAvx2AndFma() { return false; }
#endif

}  // namespace tarveny
