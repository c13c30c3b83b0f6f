#include "tests/support/test_tone.h"

#include <cmath>
#include <numbers>

namespace tarveny::test {

std::vector<int16_t> MakeTestTone(int sampleRate, int channels, double seconds, double frequency) {
    const auto frames = static_cast<std::size_t>(sampleRate * seconds);
    std::vector<int16_t> pcm;
    pcm.reserve(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double time = static_cast<double>(i) / sampleRate;
        for (int channel = 0; channel < channels; ++channel) {
            const double phase = 2.0 * std::numbers::pi * frequency * (channel + 1) * time;
            pcm.push_back(static_cast<int16_t>(16000.0 * std::sin(phase)));
        }
    }
    return pcm;
}

}  // namespace tarveny::test
