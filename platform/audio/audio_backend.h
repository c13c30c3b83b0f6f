#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tarveny {

// Interleaved little-endian PCM: a frame is one sample per channel.
struct AudioStreamFormat {
    uint32_t sampleRate = 44100;
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;

    uint32_t BytesPerFrame() const { return uint32_t{channels} * ((bitsPerSample + 7u) / 8u); }
};

// A device failure: the device's own code and text.
struct AudioError {
    int code = 0;
    std::string text;
};

enum class AudioSourceKind { Input = 1, SinkMonitor };

// One recording source: a device input (a microphone) or the monitor of an output device
// (what the program and the desktop play).
struct AudioSourceItem {
    std::string name;         // what OpenCapture takes
    std::string description;  // what the user reads
    AudioSourceKind kind = AudioSourceKind::Input;
};

// A playback stream. Write, Drain and Discard are called by one thread; Interrupt may be
// called from any other thread.
class PlaybackStream {
public:
    virtual ~PlaybackStream() = default;

    // Blocks until the device has taken every byte; false on a device error or after
    // Interrupt.
    virtual bool Write(std::span<const uint8_t> bytes) = 0;
    // Blocks until everything written has been played (returns at once after Interrupt).
    virtual bool Drain() = 0;
    // Drops what is queued and not yet played.
    virtual void Discard() = 0;
    // Makes a blocked Write or Drain return soon; it and later calls then do nothing.
    virtual void Interrupt() = 0;
};

// A capture stream. Read is called by one thread; Interrupt may be called from any other.
class CaptureStream {
public:
    virtual ~CaptureStream() = default;

    // Blocks until the buffer is full and returns its size; after Interrupt returns the
    // bytes captured so far (whole frames, possibly 0) and from then on 0. -1 on a device
    // error.
    virtual int64_t Read(std::span<uint8_t> buffer) = 0;
    virtual void Interrupt() = 0;
};

// False (with the error) for a format no device can take: no channels, no bits or no rate.
bool CheckStreamFormat(const AudioStreamFormat& format, AudioError& error);

// The sound devices of one kind. Implementations are safe to use from several threads.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // nullptr and the error when the device cannot be opened.
    virtual std::unique_ptr<PlaybackStream> OpenPlayback(const AudioStreamFormat& format,
                                                         AudioError& error) = 0;
    // An empty source name opens the default source.
    virtual std::unique_ptr<CaptureStream> OpenCapture(const AudioStreamFormat& format,
                                                       const std::string& sourceName,
                                                       AudioError& error) = 0;
    // The recording sources, the defaults first; empty when there is no sound server.
    virtual std::vector<AudioSourceItem> ListSources() = 0;
};

// The backend that TARVENY_AUDIO names: "null", "file:<folder>" (playback appends to
// <folder>/playback.raw, capture reads <folder>/capture.raw), anything else PulseAudio.
std::shared_ptr<AudioBackend> MakeAudioBackendFromEnvironment();

// The process-wide backend that sound objects use unless they are given one; made from
// the environment on first use.
std::shared_ptr<AudioBackend> DefaultAudioBackend();
// Replaces the process-wide backend; nullptr makes the next use read the environment again.
void SetDefaultAudioBackend(std::shared_ptr<AudioBackend> backend);

}  // namespace tarveny
