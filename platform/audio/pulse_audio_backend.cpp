/*
 * Connects the playback and capture streams to a PulseAudio server through its blocking simple
 * API. Opening a stream turns the format into a sample specification, chooses the buffer sizes and
 * connects; a failure at any of these steps yields nullptr. The stream object then owns the
 * connection and frees it when destroyed. Interrupt sets an atomic flag that is tested before a
 * blocking call starts, and nothing clears it, so an interrupted stream cannot be put back to use.
 */
#include "platform/audio/pulse_audio_backend.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <chrono>

#include "platform/audio/pulse_source_lister.h"

namespace tarveny {
namespace {

// Frames per buffer of the sound threads; the server keeps about three of them queued.
constexpr uint32_t kBufferFrames = 1000;
constexpr uint32_t kBuffersInFlight = 3;
constexpr auto kListWait = std::chrono::milliseconds(1000);

struct SimpleFree {
    void operator()(pa_simple* stream) const { pa_simple_free(stream); }
};
using SimplePtr = std::unique_ptr<pa_simple, SimpleFree>;

AudioError PulseError(int code) {
    return {code, pa_strerror(code)};
}

// Samples of 16 bits are taken as signed little-endian and samples of 8 bits as unsigned; other
// sizes are refused. On failure spec may be partly filled and must not be used.
bool ToSampleSpec(const AudioStreamFormat& format, pa_sample_spec& spec, AudioError& error) {
    if (!CheckStreamFormat(format, error)) {
        return false;
    }
    if (format.bitsPerSample == 16) {
        spec.format = PA_SAMPLE_S16LE;
    } else if (format.bitsPerSample == 8) {
        spec.format = PA_SAMPLE_U8;
    } else {
        error = PulseError(PA_ERR_NOTSUPPORTED);
        return false;
    }
    spec.rate = format.sampleRate;
    spec.channels = static_cast<uint8_t>(format.channels);
    if (!pa_sample_spec_valid(&spec)) {
        error = PulseError(PA_ERR_NOTSUPPORTED);
        return false;
    }
    return true;
}

SimplePtr OpenSimple(const std::string& server, pa_stream_direction_t direction,
                     const std::string& device, const pa_sample_spec& spec,
                     const pa_buffer_attr& attributes, AudioError& error) {
    int code = 0;
    // A null server or device lets PulseAudio choose its default, so empty strings are turned into
    // null here. The null after the specification asks for the default channel map.
    SimplePtr stream(pa_simple_new(server.empty() ? nullptr : server.c_str(), "Tarveny",
                                   direction, device.empty() ? nullptr : device.c_str(),
                                   direction == PA_STREAM_PLAYBACK ? "Playback" : "Recording",
                                   &spec, nullptr, &attributes, &code));
    if (!stream) {
        error = PulseError(code);
    }
    return stream;
}

class PulsePlaybackStream final : public PlaybackStream {
public:
    explicit PulsePlaybackStream(SimplePtr stream) : stream_(std::move(stream)) {}

    // pa_simple is not safe to call from two threads, so Interrupt only raises a flag; a
    // blocked write returns within about one buffer.
    bool Write(std::span<const uint8_t> bytes) override {
        int code = 0;
        return !interrupted_ && pa_simple_write(stream_.get(), bytes.data(), bytes.size(), &code) == 0;
    }
    // Blocks until the server has played what is queued. An Interrupt during that time does not
    // cut it short, as the flag is read only beforehand.
    bool Drain() override {
        int code = 0;
        return !interrupted_ && pa_simple_drain(stream_.get(), &code) == 0;
    }
    // Does not test the flag, so queued sound can still be dropped after an Interrupt. It uses the
    // same pa_simple, so it must not run while another thread is in Write or Drain.
    void Discard() override {
        int code = 0;
        pa_simple_flush(stream_.get(), &code);
    }
    void Interrupt() override { interrupted_ = true; }

private:
    SimplePtr stream_;
    std::atomic<bool> interrupted_{false};
};

class PulseCaptureStream final : public CaptureStream {
public:
    explicit PulseCaptureStream(SimplePtr stream) : stream_(std::move(stream)) {}

    int64_t Read(std::span<uint8_t> buffer) override {
        if (interrupted_) {
            return 0;
        }
        int code = 0;
        // Returns only once the whole buffer is filled, so there are no short reads. An Interrupt
        // during the call still lets this buffer through, and the next Read returns 0.
        if (pa_simple_read(stream_.get(), buffer.data(), buffer.size(), &code) != 0) {
            return -1;
        }
        return static_cast<int64_t>(buffer.size());
    }
    void Interrupt() override { interrupted_ = true; }

private:
    SimplePtr stream_;
    std::atomic<bool> interrupted_{false};
};

}  // namespace

PulseAudioBackend::PulseAudioBackend(std::string serverAddress)
    : serverAddress_(std::move(serverAddress)) {}

std::unique_ptr<PlaybackStream> PulseAudioBackend::OpenPlayback(const AudioStreamFormat& format,
                                                                AudioError& error) {
    pa_sample_spec spec{};
    if (!ToSampleSpec(format, spec, error)) {
        return nullptr;
    }
    const uint32_t bufferBytes = kBufferFrames * format.BytesPerFrame();
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<uint32_t>(-1);
    // For 16-bit stereo a frame has 4 bytes, so a buffer is 4000 bytes and the target queue 12000,
    // about 68 ms at 44100 Hz. minreq makes the server ask for about one buffer at a time. The
    // fields set to -1 are left to the server; fragsize matters only for recording.
    attributes.tlength = kBuffersInFlight * bufferBytes;
    attributes.prebuf = static_cast<uint32_t>(-1);
    attributes.minreq = bufferBytes;
    attributes.fragsize = static_cast<uint32_t>(-1);
    SimplePtr stream = OpenSimple(serverAddress_, PA_STREAM_PLAYBACK, {}, spec, attributes, error);
    if (!stream) {
        return nullptr;
    }
    return std::make_unique<PulsePlaybackStream>(std::move(stream));
}

std::unique_ptr<CaptureStream> PulseAudioBackend::OpenCapture(const AudioStreamFormat& format,
                                                              const std::string& sourceName,
                                                              AudioError& error) {
    pa_sample_spec spec{};
    if (!ToSampleSpec(format, spec, error)) {
        return nullptr;
    }
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<uint32_t>(-1);
    attributes.tlength = static_cast<uint32_t>(-1);
    attributes.prebuf = static_cast<uint32_t>(-1);
    attributes.minreq = static_cast<uint32_t>(-1);
    // The one size that shapes recording latency: the server delivers pieces of about 1000 frames,
    // which is 2000 bytes or 125 ms for 16-bit mono at 8000 Hz. The target length, prebuffer and
    // minimum request apply only to playback.
    attributes.fragsize = kBufferFrames * format.BytesPerFrame();
    SimplePtr stream =
        OpenSimple(serverAddress_, PA_STREAM_RECORD, sourceName, spec, attributes, error);
    if (!stream) {
        return nullptr;
    }
    return std::make_unique<PulseCaptureStream>(std::move(stream));
}

std::vector<AudioSourceItem> PulseAudioBackend::ListSources() {
    return ListPulseSources(serverAddress_, kListWait);
}

}  // namespace tarveny
