/*
 * Converts PCM between sample rates by stepping a fixed-point position through a window of input
 * frames. Pushed input fills the window, and each time it is full a pass interpolates output,
 * moves the unused tail to the front and rebases the position. Finishing records where the real
 * input ends and runs shorter passes until nothing is left. The one-shot function drives the same
 * push and finish sequence on a temporary resampler.
 */
#include "core/sound/pcm_resampler.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tarveny {

static_assert(std::endian::native == std::endian::little,
              "PCM samples are handled as little-endian in memory");

PcmResampler::PcmResampler(double factor, int channels) : channels_(channels) {
    // A NaN factor fails both comparisons and so is invalid too.
    valid_ = (channels == 1 || channels == 2) && factor >= kMinFactor && factor <= kMaxFactor;
    if (!valid_) {
        return;
    }
    // Input frames per output frame with 15 fraction bits: a factor of 2 gives 16384, half a
    // frame.
    step_ = std::lround(32768.0 / factor);
    window_.assign(static_cast<size_t>(kWindowFrames * channels_), 0);
}

void PcmResampler::Push(std::span<const int16_t> interleaved, std::vector<int16_t>& output) {
    if (!valid_ || done_) {
        return;
    }
    // Samples that do not make up a whole frame at the end of the input are dropped, not kept for
    // the next call.
    const size_t frames = interleaved.size() / channels_;
    size_t taken = 0;
    while (taken < frames && !done_) {
        const size_t count = std::min<size_t>(frames - taken, kWindowFrames - fill_);
        const auto piece = interleaved.subspan(taken * channels_, count * channels_);
        std::copy(piece.begin(), piece.end(), window_.begin() + fill_ * channels_);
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
    // fill_ is at least 4 here, so end_ cannot become 0, which would mean that input goes on.
    end_ = fill_;
    std::fill(window_.begin() + fill_ * channels_, window_.end(), 0);
    while (!done_) {
        RunPass(output);
    }
}

template <int Channels>
void PcmResampler::Interpolate(int64_t limit, int16_t* output) {
    const int32_t* window = window_.data();
    for (; time_ < limit; time_ += step_) {
        const int32_t* frame = window + (time_ >> 15) * Channels;
        const auto fraction = static_cast<int32_t>(time_ & 32767);
        for (int channel = 0; channel < Channels; ++channel) {
            // Both weights add up to 32768, so the sum stays within 32 bits.
            const int32_t sample =
                (frame[channel] * (32768 - fraction) + frame[channel + Channels] * fraction + 16384) >> 15;
            *output++ = static_cast<int16_t>(std::clamp<int32_t>(sample, -32768, 32767));
        }
    }
}

void PcmResampler::RunPass(std::vector<int16_t>& output) {
    // Near the end a pass covers only the real frames that remain; when none remain the resampler
    // is done.
    if (end_ != 0 && end_ - kHistoryFrames < passFrames_) {
        passFrames_ = end_ - kHistoryFrames;
        if (passFrames_ <= 0) {
            done_ = true;
            return;
        }
    }
    const int64_t limit = time_ + (int64_t{passFrames_} << 15);
    // Rounded up to match the number of steps Interpolate takes before the limit, so it fills
    // exactly the space added here.
    const auto frames = static_cast<size_t>((limit - time_ + step_ - 1) / step_);
    const size_t start = output.size();
    output.resize(start + frames * channels_);
    if (channels_ == 2) {
        Interpolate<2>(limit, output.data() + start);
    } else {
        Interpolate<1>(limit, output.data() + start);
    }
    // Start the next pass at the history's end; the creep is how far the last step overshot.
    time_ -= int64_t{passFrames_} << 15;
    int consumed = kHistoryFrames + passFrames_;
    // With a factor of 1/3 the step is 3 frames, so the first pass takes 1359 steps over 4077
    // frames instead of 4076: creep is 1 and 19 frames are kept.
    const auto creep = static_cast<int>((time_ >> 15) - kHistoryFrames);
    time_ -= int64_t{creep} << 15;
    consumed += creep;
    const int kept = kWindowFrames - consumed + kHistoryFrames;
    std::copy_n(window_.begin() + (consumed - kHistoryFrames) * channels_, kept * channels_,
                window_.begin());
    fill_ = kept;
    if (end_ != 0) {
        // The window moved by consumed - history frames, and so did the end.
        end_ -= consumed - kHistoryFrames;
        // A creep of 10 can bring the end to exactly 0, which would read as input going on and
        // keep Finish looping. With 1 the next pass stops.
        if (end_ == 0) {
            end_ = 1;
        }
    }
}

int64_t ResamplePcm16(double factor, std::span<const int16_t> input, std::span<int16_t> output,
                      int channels) {
    PcmResampler resampler(factor, channels);
    // This must come before the divisions by channels, which may be 0.
    if (!resampler.IsValid()) {
        return 0;
    }
    std::vector<int16_t> produced;
    // Room for every frame the passes make, so the output grows without a copy.
    const auto expected = static_cast<size_t>(static_cast<double>(input.size() / channels) * factor) + 2;
    produced.reserve(expected * channels);
    resampler.Push(input, produced);
    resampler.Finish(produced);
    // Output that does not fit is cut at a whole frame.
    const size_t frames = std::min(produced.size(), output.size()) / channels;
    std::copy_n(produced.begin(), frames * channels, output.begin());
    return static_cast<int64_t>(frames);
}

}  // namespace tarveny
