#include "platform/msvc_random.h"

namespace tarveny {
namespace {

constexpr uint32_t kMultiplier = 214013u;
constexpr uint32_t kIncrement = 2531011u;

}  // namespace

int MsvcRandom::Next() {
    state_ = state_ * kMultiplier + kIncrement;
    return static_cast<int>((state_ >> 16) & 0x7FFFu);
}

void MsvcRandom::Discard(uint64_t n) {
    // (multiplier, increment) of the step applied 2^k times, for the bits of n.
    uint32_t multiplier = kMultiplier;
    uint32_t increment = kIncrement;
    for (; n > 0; n >>= 1) {
        if ((n & 1) != 0) {
            state_ = state_ * multiplier + increment;
        }
        increment = increment * multiplier + increment;
        multiplier *= multiplier;
    }
}

}  // namespace tarveny
