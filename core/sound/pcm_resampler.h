#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// Resamples interleaved 16-bit PCM (1 or 2 channels) by linear interpolation with a 15-bit
// fixed-point time register, over a window of 4096 frames per channel whose first 10
// frames are the history of the previous pass. Input may come in pieces of any size: the
// window and the time register carry over, so the output is the same as for the whole
// input at once and no piece ends with a click.
class PcmResampler {
public:
    // Factors outside this range would step past the window's history.
    static constexpr double kMinFactor = 1.0 / 16;
    static constexpr double kMaxFactor = 16.0;

    // factor = output rate / input rate.
    PcmResampler(double factor, int channels);

    // False for a factor outside the range or a channel count other than 1 or 2; such a
    // resampler produces nothing.
    bool IsValid() const { return valid_; }

    // Takes whole frames and appends the output frames they complete.
    void Push(std::span<const int16_t> interleaved, std::vector<int16_t>& output);
    // Marks the end of the input and appends the last output frames; later calls do nothing.
    void Finish(std::vector<int16_t>& output);

private:
    static constexpr int kWindowFrames = 4096;
    static constexpr int kHistoryFrames = 10;

    void RunPass(std::vector<int16_t>& output);
    // Writes the frames from the time register up to the limit, one step apart.
    template <int Channels>
    void Interpolate(int64_t limit, int16_t* output);

    bool valid_ = false;
    bool done_ = false;
    int channels_ = 1;
    int64_t step_ = 0;
    std::vector<int32_t> window_;                    // frames, channels interleaved
    int fill_ = kHistoryFrames;                      // next input frame goes here
    int64_t time_ = int64_t{kHistoryFrames} << 15;   // position of the next output frame
    int passFrames_ = kWindowFrames - 2 * kHistoryFrames;
    int end_ = 0;                                    // after the last real frame; 0 while input goes on
};

// Resamples the whole input at once (factor = output rate / input rate) into at most the
// output's frames; returns the frames written. A factor of 1 copies the input.
int64_t ResamplePcm16(double factor, std::span<const int16_t> input, std::span<int16_t> output,
                      int channels);

}  // namespace tarveny
