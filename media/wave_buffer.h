#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// A block of sound bytes: either its own zeroed storage or a view of the caller's bytes.
// The size may be lowered below the capacity (a buffer filled partly) and raised again.
class WaveBuffer {
public:
    WaveBuffer() = default;
    // A zeroed block of its own; when the memory cannot be had, the warning box says
    // "Out of memory!" and the buffer stays empty.
    explicit WaveBuffer(int32_t size);
    WaveBuffer(const WaveBuffer&) = delete;
    WaveBuffer& operator=(const WaveBuffer&) = delete;

    // A view of the caller's bytes, which must outlive the use of the buffer; no data
    // gives an empty buffer.
    void Attach(uint8_t* data, int32_t size);

    uint8_t* GetData() { return data_; }
    const uint8_t* GetData() const { return data_; }
    int32_t GetSize() const { return size_; }
    int32_t GetCapacity() const { return capacity_; }
    bool OwnsData() const { return !storage_.empty(); }
    // Sets the size, limited to 0..capacity.
    void SetSize(int32_t size);
    std::span<uint8_t> Bytes() { return {data_, static_cast<size_t>(size_)}; }
    std::span<const uint8_t> Bytes() const { return {data_, static_cast<size_t>(size_)}; }

    void Zero();
    // Every pair of 8-bit samples becomes their mean; half as many bytes remain.
    void AveragePairs8();
    // Every 16-bit sample is written twice in a row; the buffer then owns twice the bytes.
    // False (buffer unchanged) when the result would not fit a buffer.
    bool MonoToStereo16();
    // Resamples the 16-bit frames from one rate to another; the buffer then owns the result.
    // False (buffer unchanged) for rates the resampler does not take.
    bool Resample16(int fromRate, int toRate, int channels);

private:
    void TakeSamples(const std::vector<int16_t>& samples);

    std::vector<uint8_t> storage_;
    uint8_t* data_ = nullptr;
    int32_t size_ = 0;
    int32_t capacity_ = 0;
};

}  // namespace tarveny
