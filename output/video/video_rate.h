#pragma once

#include <cstdint>

namespace tarveny {

// A video stream's exact frame rate as a fraction (25/1, 30000/1001, 29970/1000).
struct VideoRate {
    int64_t numerator = 25;
    int64_t denominator = 1;

    double FramesPerSecond() const { return static_cast<double>(numerator) / denominator; }
    // The first sample (at the rate given) of video frame `frame`.
    int64_t SampleAtFrame(int64_t frame, int64_t sampleRate) const {
        return frame * sampleRate * denominator / numerator;
    }
    // Whole frames in that many seconds.
    int64_t FramesIn(int64_t seconds) const { return seconds * numerator / denominator; }
};

}  // namespace tarveny
