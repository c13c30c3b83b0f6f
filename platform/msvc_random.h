#pragma once

#include <cstdint>

namespace tarveny {

// The pseudo-random generator of the Windows C run time, reproduced so that effects
// seeded from a picture give the same result in the preview and the final rendering:
// state = state * 214013 + 2531011 (mod 2^32), result = bits 16..30 (0..32767).
// One instance per user; never shared between threads.
class MsvcRandom {
public:
    static constexpr int kMax = 32767;

    explicit MsvcRandom(uint32_t seed = 1) : state_(seed) {}

    void Seed(uint32_t seed) { state_ = seed; }
    int Next();
    // Skips n draws, as n calls of Next() would, in O(log n) steps: the affine step is
    // composed with itself by squaring.
    void Discard(uint64_t n);

private:
    uint32_t state_;
};

}  // namespace tarveny
