#pragma once

#include <cstdint>
#include <vector>

#include "platform/msvc_random.h"

namespace tarveny {

// The content's chance, over the program's own generator (MsvcRandom): the same seed
// makes the same song, picture or effect on every run and every machine.
class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed) : generator_(seed) {}

    // 0 <= value < 1, in steps of 1/32768.
    double Unit() { return generator_.Next() / (MsvcRandom::kMax + 1.0); }
    // -1 <= value < 1.
    double Signed() { return Unit() * 2 - 1; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }
    // 0 <= value < count.
    int Below(int count) { return static_cast<int>(Unit() * count); }
    bool Chance(double probability) { return Unit() < probability; }
    template <typename T>
    const T& Pick(const std::vector<T>& choices) {
        return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
    }

private:
    MsvcRandom generator_;
};

}  // namespace tarveny
