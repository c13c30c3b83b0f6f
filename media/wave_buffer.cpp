/*
 * Holds a block of sound bytes and converts samples in it. The data pointer refers either to the
 * buffer's own storage or to the caller's bytes; the 16-bit conversions build their result
 * separately and then switch the buffer to owning it, whereas zeroing and averaging write straight
 * into the current bytes, the caller's included.
 */
#include "media/wave_buffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "core/sound/pcm_resampler.h"
#include "platform/prompt_service.h"

namespace tarveny {

WaveBuffer::WaveBuffer(int32_t size) {
    if (size <= 0) {
        return;
    }
    try {
        storage_.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        WarningBox("Out of memory!");
        return;
    }
    data_ = storage_.data();
    size_ = capacity_ = size;
}

void WaveBuffer::Attach(uint8_t* data, int32_t size) {
    // Frees the buffer's own storage first, so the data passed in must not point into it.
    storage_.clear();
    storage_.shrink_to_fit();
    data_ = data;
    size_ = capacity_ = data ? std::max(size, 0) : 0;
}

void WaveBuffer::SetSize(int32_t size) {
    size_ = std::clamp(size, 0, capacity_);
}

void WaveBuffer::Zero() {
    std::fill_n(data_, size_, uint8_t{0});
}

void WaveBuffer::AveragePairs8() {
    // Works in place from the front. 10 and 13 give 11, an odd last byte is dropped, and the
    // capacity stays as it was.
    const int32_t pairs = size_ / 2;
    for (int32_t i = 0; i < pairs; ++i) {
        data_[i] = static_cast<uint8_t>((data_[2 * i] + data_[2 * i + 1]) >> 1);
    }
    size_ = pairs;
}

bool WaveBuffer::MonoToStereo16() {
    if (size_ > INT32_MAX / 2) {
        return false;
    }
    // The division drops an odd last byte: 5 bytes hold 2 samples, which become 4.
    std::vector<int16_t> samples(static_cast<size_t>(size_ / 2) * 2);
    for (int32_t i = 0; i < size_ / 2; ++i) {
        int16_t sample = 0;
        std::memcpy(&sample, data_ + 2 * i, sizeof(sample));
        samples[2 * i] = samples[2 * i + 1] = sample;
    }
    TakeSamples(samples);
    return true;
}

bool WaveBuffer::Resample16(int fromRate, int toRate, int channels) {
    if (fromRate <= 0 || toRate <= 0 || channels <= 0) {
        return false;
    }
    // Frames, not samples: counting samples would read a stereo buffer twice as far.
    const int64_t frames = size_ / (2 * channels);
    const int64_t outputFrames = frames * toRate / fromRate;
    if (frames == 0 || outputFrames * channels * 2 > INT32_MAX) {
        return false;
    }
    std::vector<int16_t> input(static_cast<size_t>(frames * channels));
    std::memcpy(input.data(), data_, input.size() * sizeof(int16_t));
    std::vector<int16_t> output(static_cast<size_t>(outputFrames * channels));
    // The ratio comes from the rounded frame count, so it agrees with the output's size. 1000
    // frames from 44100 to 22050 Hz give 500 frames and a ratio of 0.5.
    const int64_t made = ResamplePcm16(static_cast<double>(outputFrames) / static_cast<double>(frames),
                                       input, output, channels);
    if (made == 0) {
        return false;
    }
    // Keeps just the frames that were really made.
    output.resize(static_cast<size_t>(made * channels));
    TakeSamples(output);
    return true;
}

void WaveBuffer::TakeSamples(const std::vector<int16_t>& samples) {
    // The bytes are complete before the old storage is replaced.
    std::vector<uint8_t> bytes(samples.size() * sizeof(int16_t));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    storage_ = std::move(bytes);
    data_ = storage_.data();
    size_ = capacity_ = static_cast<int32_t>(storage_.size());
}

}  // namespace tarveny
