/*
 * Stands in for sound devices by spending the time that the sound would take. Both streams turn a
 * byte count into frames, the frames into a duration, and wait that long on their StreamInterrupt,
 * so Interrupt from another thread ends the wait early. Playback then reports whether the wait ran
 * its full length, while capture returns zero bytes for the time that passed.
 */
#include "platform/audio/null_audio_backend.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/stream_interrupt.h"

namespace tarveny {
namespace {

using NullClock = std::chrono::steady_clock;

NullClock::duration DurationOf(uint64_t frames, const AudioStreamFormat& format) {
    return std::chrono::duration_cast<NullClock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / format.sampleRate));
}

class NullPlaybackStream final : public PlaybackStream {
public:
    explicit NullPlaybackStream(const AudioStreamFormat& format) : format_(format) {}

    bool Write(std::span<const uint8_t> bytes) override {
        return interrupt_.WaitFor(DurationOf(bytes.size() / format_.BytesPerFrame(), format_));
    }
    bool Drain() override { return !interrupt_.IsInterrupted(); }
    void Discard() override {}
    void Interrupt() override { interrupt_.Interrupt(); }

private:
    AudioStreamFormat format_;
    StreamInterrupt interrupt_;
};

class NullCaptureStream final : public CaptureStream {
public:
    explicit NullCaptureStream(const AudioStreamFormat& format) : format_(format) {}

    int64_t Read(std::span<uint8_t> buffer) override {
        const uint32_t frameBytes = format_.BytesPerFrame();
        const uint64_t frames = buffer.size() / frameBytes;
        const auto start = NullClock::now();
        uint64_t captured = frames;
        if (!interrupt_.WaitFor(DurationOf(frames, format_))) {
            // Keep the part of the buffer that a device would have filled by now.
            const double elapsed = std::chrono::duration<double>(NullClock::now() - start).count();
            // With 1000 frames at 8000 Hz the full wait is 125 ms; an interrupt after 50 ms leaves
            // 400 frames. The minimum keeps a late wake-up from claiming more frames than the
            // buffer holds.
            captured = std::min<uint64_t>(frames, static_cast<uint64_t>(elapsed * format_.sampleRate));
            // Only the first interrupted read hands out a partial buffer. Later ones return 0, so
            // a caller that reads until 0 comes to an end.
            if (stoppedBefore_) {
                captured = 0;
            }
            stoppedBefore_ = true;
        }
        std::fill_n(buffer.begin(), captured * frameBytes, uint8_t{0});
        return static_cast<int64_t>(captured * frameBytes);
    }
    void Interrupt() override { interrupt_.Interrupt(); }

private:
    AudioStreamFormat format_;
    StreamInterrupt interrupt_;
    bool stoppedBefore_ = false;
};

}  // namespace

std::unique_ptr<PlaybackStream> NullAudioBackend::OpenPlayback(const AudioStreamFormat& format,
                                                               AudioError& error) {
    if (!MayOpen(format, error)) {
        return nullptr;
    }
    return std::make_unique<NullPlaybackStream>(format);
}

std::unique_ptr<CaptureStream> NullAudioBackend::OpenCapture(const AudioStreamFormat& format,
                                                             const std::string&,
                                                             AudioError& error) {
    if (!MayOpen(format, error)) {
        return nullptr;
    }
    return std::make_unique<NullCaptureStream>(format);
}

std::vector<AudioSourceItem> NullAudioBackend::ListSources() {
    return {{"null", "Silent input", AudioSourceKind::Input}};
}

}  // namespace tarveny
