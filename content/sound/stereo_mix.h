#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarveny {

// A stereo mixing buffer of float samples at one rate: instruments add their sound into
// it, and it becomes 16-bit PCM at the end.
class StereoMix {
public:
    StereoMix(int sampleRate, double seconds);

    int SampleRate() const { return sampleRate_; }
    std::size_t FrameCount() const { return left_.size(); }

    // Adds one sample frame; frames outside the buffer are dropped. pan: -1 left .. 1 right.
    void Add(std::size_t frame, float value, float pan = 0);
    void AddStereo(std::size_t frame, float left, float right);
    std::vector<float>& Left() { return left_; }
    std::vector<float>& Right() { return right_; }

    // A small room: comb and all-pass filters per channel (of slightly different lengths,
    // for width), mixed in at `wet`.
    void AddReverb(float wet);
    // Fades the last `seconds` out to silence.
    void FadeOut(double seconds);

    // Interleaved 16-bit PCM, scaled so that the loudest sample reaches `peak` (0..1).
    std::vector<int16_t> ToPcm16(float peak = 0.89f) const;
    // The same mixed down to one channel.
    std::vector<int16_t> ToMonoPcm16(float peak = 0.89f) const;

private:
    int sampleRate_;
    std::vector<float> left_;
    std::vector<float> right_;
    float cachedPan_ = 0;
    float cachedLeftGain_ = 0.70710678f;
    float cachedRightGain_ = 0.70710678f;
};

}  // namespace tarveny
