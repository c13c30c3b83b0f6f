/*
 * Changes the sample rate of 16-bit PCM by linear interpolation, with factor as output rate over
 * input rate. Push splits the input into one window per channel and runs a pass whenever the
 * windows are full; Finish pads them with silence and runs passes until the input is used up. Each
 * pass moves the unread tail to the front, so the read position carries on across calls.
 */
#include "media/pcm_resampler.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tarveny {

static_assert(std::endian::native == std::endian::little,
              "PCM samples are handled as little-endian in memory");

PcmResampler::PcmResampler(double factor, int channels) : channels_(channels) {
    // A NaN factor fails the comparisons too, and an invalid object ignores Push and Finish.
    valid_ = (channels == 1 || channels == 2) && factor >= kMinFactor && factor <= kMaxFactor;
    if (!valid_) {
        return;
    }
    // Input frames per output frame, with 15 fraction bits: factor 2 gives 16384, half an input
    // frame.
    step_ = std::lround(32768.0 / factor);
    for (int channel = 0; channel < channels_; ++channel) {
        window_[channel].assign(kWindowFrames, 0);
    }
}

void PcmResampler::Push(std::span<const int16_t> interleaved, std::vector<int16_t>& output) {
    if (!valid_ || done_) {
        return;
    }
    // Samples that do not fill a whole frame at the end of a call are dropped, not kept for the
    // next one.
    const size_t frames = interleaved.size() / channels_;
    size_t taken = 0;
    while (taken < frames && !done_) {
        const size_t count = std::min<size_t>(frames - taken, kWindowFrames - fill_);
        for (int channel = 0; channel < channels_; ++channel) {
            auto& window = window_[channel];
            for (size_t i = 0; i < count; ++i) {
                window[fill_ + i] = interleaved[(taken + i) * channels_ + channel];
            }
        }
        fill_ += static_cast<int>(count);
        taken += count;
        if (fill_ == kWindowFrames) {
            RunPass(output);
        }
    }
}

void PcmResampler::Finish(std::vector<int16_t>& output) {
    if (!valid_ || done_) {
        return;
    }
    end_ = fill_;
    for (int channel = 0; channel < channels_; ++channel) {
        std::fill(window_[channel].begin() + fill_, window_[channel].end(), 0);
    }
    while (!done_) {
        RunPass(output);
    }
}

void PcmResampler::RunPass(std::vector<int16_t>& output) {
    // A nonzero end_ marks the input as finished; the pass then shrinks to the real frames left,
    // and none left ends the stream.
    if (end_ != 0 && end_ - kHistoryFrames < passFrames_) {
        passFrames_ = end_ - kHistoryFrames;
        if (passFrames_ <= 0) {
            done_ = true;
            return;
        }
    }
    const int64_t limit = time_ + (int64_t{passFrames_} << 15);
    output.reserve(output.size() + static_cast<size_t>((limit - time_) / step_ + 1) * channels_);
    for (; time_ < limit; time_ += step_) {
        const auto index = static_cast<size_t>(time_ >> 15);
        const int64_t fraction = time_ & 32767;
        for (int channel = 0; channel < channels_; ++channel) {
            const auto& window = window_[channel];
            // At time 49152 the index is 1 and the fraction 16384, so neighbours 100 and 200 give
            // 150; adding 16384 rounds to nearest.
            const int64_t sample =
                (window[index] * (32768 - fraction) + window[index + 1] * fraction + 16384) >> 15;
            output.push_back(static_cast<int16_t>(std::clamp<int64_t>(sample, -32768, 32767)));
        }
    }
    // Start the next pass at the history's end; the creep is how far the last step overshot.
    time_ -= int64_t{passFrames_} << 15;
    int consumed = kHistoryFrames + passFrames_;
    const auto creep = static_cast<int>((time_ >> 15) - kHistoryFrames);
    time_ -= int64_t{creep} << 15;
    consumed += creep;
    const int kept = kWindowFrames - consumed + kHistoryFrames;
    for (int channel = 0; channel < channels_; ++channel) {
        auto& window = window_[channel];
        std::copy_n(window.begin() + (consumed - kHistoryFrames), kept, window.begin());
    }
    fill_ = kept;
    if (end_ != 0) {
        // The window moved by consumed - history frames, and so did the end.
        end_ -= consumed - kHistoryFrames;
        // Zero would read as input still running, and the loop in Finish relies on the end staying
        // known.
        if (end_ == 0) {
            end_ = 1;
        }
    }
}

int64_t ResamplePcm16(double factor, std::span<const int16_t> input, std::span<int16_t> output,
                      int channels) {
    PcmResampler resampler(factor, channels);
    if (!resampler.IsValid()) {
        return 0;
    }
    std::vector<int16_t> produced;
    resampler.Push(input, produced);
    resampler.Finish(produced);
    // Frames that do not fit into the output are cut off.
    const size_t frames = std::min(produced.size(), output.size()) / channels;
    std::copy_n(produced.begin(), frames * channels, output.begin());
    return static_cast<int64_t>(frames);
}

}  // namespace tarveny
