/*
 * Hands mixed audio from the caller to a device through a queue that a writing thread empties.
 * Queue and Discard change the shared state under the mutex and wake the thread, and Run takes one
 * buffer at a time and writes it with the mutex released, so a slow device does not hold up the
 * caller. Once failed_ is set, it stays set and further samples are ignored.
 */
#include "flash/sound/sound_output.h"

#include <span>
#include <utility>

#include "flash/sound/mixed_audio.h"

namespace tarveny {

SoundOutput::SoundOutput(std::shared_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), thread_([this](std::stop_token stop) { Run(std::move(stop)); }) {}

SoundOutput::~SoundOutput() {
    // The stop is requested before the interrupt, so a thread that returns from a write finds it
    // at the loop's test. The lock is needed because OpenDevice may be setting stream_ meanwhile.
    thread_.request_stop();
    {
        std::lock_guard lock(mutex_);
        if (stream_) {
            stream_->Interrupt();
        }
    }
    changed_.notify_all();
}

void SoundOutput::Queue(std::vector<int16_t> samples) {
    if (failed_ || samples.empty()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queuedFrames_ += static_cast<int64_t>(samples.size() / kMixChannels);
        queue_.push_back(std::move(samples));
        // The newest buffer stays even when it alone is over the limit: at 2 frames a second one
        // holds 22050 frames against 11025.
        while (queuedFrames_ > kMaxQueuedFrames && queue_.size() > 1) {
            const auto frames = static_cast<int64_t>(queue_.front().size() / kMixChannels);
            queuedFrames_ -= frames;
            droppedFrames_ += frames;
            queue_.pop_front();
        }
    }
    changed_.notify_all();
}

void SoundOutput::Discard() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        queuedFrames_ = 0;
        // Only a request: the thread makes the device call itself, before its next write.
        discardDevice_ = true;
    }
    changed_.notify_all();
}

bool SoundOutput::WaitUntilWritten(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // writing_ covers the buffer already taken off the queue but not yet written.
    return changed_.wait_for(lock, timeout, [this] { return failed_ || (queue_.empty() && !writing_); }) &&
           !failed_;
}

int64_t SoundOutput::DroppedFrames() const {
    std::lock_guard lock(mutex_);
    return droppedFrames_;
}

bool SoundOutput::OpenDevice() {
    AudioError error;
    auto stream = backend_ ? backend_->OpenPlayback(AudioStreamFormat{kMixRate, kMixChannels, 16}, error)
                           : nullptr;
    std::lock_guard lock(mutex_);
    stream_ = std::move(stream);
    return stream_ != nullptr;
}

void SoundOutput::Run(std::stop_token stop) {
    if (!OpenDevice()) {
        {
            std::lock_guard lock(mutex_);
            // Set before Discard wakes the waiters, so that they see the failure.
            failed_ = true;
        }
        Discard();
        return;
    }
    while (!stop.stop_requested()) {
        std::vector<int16_t> samples;
        bool discard = false;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, stop, [this] { return !queue_.empty() || discardDevice_; });
            if (stop.stop_requested()) {
                return;
            }
            discard = std::exchange(discardDevice_, false);
            if (!queue_.empty()) {
                samples = std::move(queue_.front());
                queue_.pop_front();
                queuedFrames_ -= static_cast<int64_t>(samples.size() / kMixChannels);
                writing_ = true;
            }
        }
        // Comes before the write: Discard emptied the queue, so the samples just taken were queued
        // after it and must not be dropped with the old ones.
        if (discard) {
            stream_->Discard();
        }
        const auto bytes = std::as_bytes(std::span(samples));
        // A wake-up for a discard alone brings no samples, which counts as written.
        const bool written =
            bytes.empty() || stream_->Write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
        {
            std::lock_guard lock(mutex_);
            writing_ = false;
            failed_ = failed_ || !written;
        }
        changed_.notify_all();
        if (!written) {
            Discard();
            return;
        }
    }
}

}  // namespace tarveny
