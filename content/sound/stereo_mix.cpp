/*
 * Sums float sound into two channel buffers of equal length, shapes the result, and turns it into
 * 16-bit samples. Levels are not limited while mixing: the conversions look for the loudest sample
 * first and scale the whole mix by one gain. Reverb and fade change the buffers in place, so they
 * act only on what has been added before them. A fade therefore belongs after the reverb, or the
 * room's echoes would sound on through the faded end.
 */
#include "content/sound/stereo_mix.h"

#include <algorithm>
#include <cmath>

namespace tarveny {
namespace {

// Feedback delay line: the comb of the reverb.
class CombFilter {
public:
    // The length must be at least 1, because the position wraps by a modulo of the buffer size.
    CombFilter(std::size_t length, float feedback, float damping)
        : buffer_(length, 0.0f), feedback_(feedback), damping_(damping) {}

    float Process(float input) {
        // The old sample is read before its slot is overwritten, which makes the delay exactly one
        // buffer length.
        const float output = buffer_[position_];
        // A low-pass inside the feedback loop: each pass round the loop dulls the echo further, as
        // high tones do in a real room.
        filtered_ = output * (1 - damping_) + filtered_ * damping_;
        buffer_[position_] = input + filtered_ * feedback_;
        position_ = (position_ + 1) % buffer_.size();
        return output;
    }

private:
    std::vector<float> buffer_;
    float feedback_;
    float damping_;
    float filtered_ = 0;
    std::size_t position_ = 0;
};

// Thickens the echoes of the combs. A single 1 comes out as -1 at once, then as 1, 0.5, 0.25 and
// so on, one buffer length apart.
class AllPassFilter {
public:
    explicit AllPassFilter(std::size_t length) : buffer_(length, 0.0f) {}

    float Process(float input) {
        const float delayed = buffer_[position_];
        const float output = delayed - input;
        buffer_[position_] = input + delayed * 0.5f;
        position_ = (position_ + 1) % buffer_.size();
        return output;
    }

private:
    std::vector<float> buffer_;
    std::size_t position_ = 0;
};

// A Schroeder room over one channel; `spread` lengthens every delay a little for the
// second channel.
std::vector<float> Reverberate(const std::vector<float>& input, int sampleRate, std::size_t spread) {
    const double scale = sampleRate / 44100.0;
    const auto length = [&](std::size_t samples) {
        // Delays are written for 44100 Hz. At 22050 Hz with a spread of 23, 1116 becomes 569; the
        // minimum of 1 keeps the buffers from being empty.
        return std::max<std::size_t>(1, static_cast<std::size_t>((samples + spread) * scale));
    };
    std::vector<CombFilter> combs;
    for (const std::size_t delay : {1116u, 1188u, 1277u, 1356u}) {
        combs.emplace_back(length(delay), 0.8f, 0.25f);
    }
    std::vector<AllPassFilter> allPasses;
    for (const std::size_t delay : {556u, 341u}) {
        allPasses.emplace_back(length(delay));
    }
    // As long as the input, so echoes that would ring past the end are cut off.
    std::vector<float> output(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        float sum = 0;
        for (CombFilter& comb : combs) {
            // Four combs run side by side on the same input, so each gets a quarter of it.
            sum += comb.Process(input[i] * 0.25f);
        }
        for (AllPassFilter& allPass : allPasses) {
            sum = allPass.Process(sum);
        }
        output[i] = sum;
    }
    return output;
}

int16_t ToSample(float value) {
    // Clamping first keeps the rounded value within 16 bits: 1 gives 32767 and -1 gives -32767.
    return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

StereoMix::StereoMix(int sampleRate, double seconds)
    : sampleRate_(sampleRate),
      left_(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate), 0.0f),
      right_(left_.size(), 0.0f) {}

void StereoMix::Add(std::size_t frame, float value, float pan) {
    if (frame >= left_.size()) {
        return;
    }
    // Constant-power panning; notes add many samples at one pan, so its gains are kept.
    if (pan != cachedPan_) {
        // Maps -1..1 to a quarter circle. The centre gives 0.7071 on both sides, the values the
        // cached gains start with.
        const float angle = (pan + 1) * 0.25f * 3.14159265f;
        cachedLeftGain_ = std::cos(angle);
        cachedRightGain_ = std::sin(angle);
        cachedPan_ = pan;
    }
    left_[frame] += value * cachedLeftGain_;
    right_[frame] += value * cachedRightGain_;
}

void StereoMix::AddStereo(std::size_t frame, float left, float right) {
    if (frame >= left_.size()) {
        return;
    }
    left_[frame] += left;
    right_[frame] += right;
}

void StereoMix::AddReverb(float wet) {
    const std::vector<float> roomLeft = Reverberate(left_, sampleRate_, 0);
    const std::vector<float> roomRight = Reverberate(right_, sampleRate_, 23);
    for (std::size_t i = 0; i < left_.size(); ++i) {
        left_[i] += roomLeft[i] * wet;
        right_[i] += roomRight[i] * wet;
    }
}

void StereoMix::FadeOut(double seconds) {
    // A fade longer than the mix covers all of it. With a length of 0 the loop does not run, so
    // nothing is divided by zero.
    const auto length = std::min(left_.size(), static_cast<std::size_t>(seconds * sampleRate_));
    const std::size_t start = left_.size() - length;
    for (std::size_t i = start; i < left_.size(); ++i) {
        // Squared below: a fade of four frames scales them by 1, 0.5625, 0.25 and 0.0625.
        const float gain = static_cast<float>(left_.size() - i) / static_cast<float>(length);
        left_[i] *= gain * gain;
        right_[i] *= gain * gain;
    }
}

std::vector<int16_t> StereoMix::ToPcm16(float peak) const {
    // Not zero, so that a silent mix can be divided by it and stays silent.
    float loudest = 1e-9f;
    for (std::size_t i = 0; i < left_.size(); ++i) {
        loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
    }
    const float gain = peak / loudest;
    std::vector<int16_t> pcm;
    pcm.reserve(left_.size() * 2);
    for (std::size_t i = 0; i < left_.size(); ++i) {
        pcm.push_back(ToSample(left_[i] * gain));
        pcm.push_back(ToSample(right_[i] * gain));
    }
    return pcm;
}

std::vector<int16_t> StereoMix::ToMonoPcm16(float peak) const {
    float loudest = 1e-9f;
    for (std::size_t i = 0; i < left_.size(); ++i) {
        // Measured on the mixed-down signal, since opposite left and right samples cancel and the
        // stereo peak would then leave the result too quiet.
        loudest = std::max(loudest, std::abs(left_[i] + right_[i]) / 2);
    }
    const float gain = peak / loudest;
    std::vector<int16_t> pcm;
    pcm.reserve(left_.size());
    for (std::size_t i = 0; i < left_.size(); ++i) {
        pcm.push_back(ToSample((left_[i] + right_[i]) / 2 * gain));
    }
    return pcm;
}

}  // namespace tarveny
