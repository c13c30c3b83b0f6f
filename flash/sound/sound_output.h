#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace tarveny {

// Plays the mixed frames on a device: a std::jthread writes them to a playback stream
// (44100 Hz, stereo, 16-bit) opened from the backend. The queue holds at most 250 ms:
// when the pictures run ahead of the device, the oldest audio is dropped, so the sound
// lags by at most the device's latency and never drifts. A device that cannot be opened
// or fails leaves the output silent; the caller goes on as before.
class SoundOutput {
public:
    static constexpr int64_t kMaxQueuedFrames = 44100 / 4;

    explicit SoundOutput(std::shared_ptr<AudioBackend> backend);
    // Stops the writing thread at once; what was queued is not played.
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Queues interleaved stereo samples.
    void Queue(std::vector<int16_t> samples);
    // Drops what is queued, here and in the device.
    void Discard();
    // Waits until everything queued was written to the device, or the device failed, or
    // the timeout passed; true when nothing is left to write.
    bool WaitUntilWritten(std::chrono::milliseconds timeout);

    bool DeviceFailed() const { return failed_; }
    // Sample frames dropped because the queue was full.
    int64_t DroppedFrames() const;

private:
    void Run(std::stop_token stop);
    bool OpenDevice();

    std::shared_ptr<AudioBackend> backend_;
    std::unique_ptr<PlaybackStream> stream_;  // used by the thread only, but Interrupt
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<std::vector<int16_t>> queue_;
    int64_t queuedFrames_ = 0;
    int64_t droppedFrames_ = 0;
    bool writing_ = false;
    bool discardDevice_ = false;
    std::atomic<bool> failed_{false};
    // Last: it joins before the members it uses go.
    std::jthread thread_;
};

}  // namespace tarveny
