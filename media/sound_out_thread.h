#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "media/sound_worker.h"
#include "media/wave_buffer.h"
#include "media/wave_format.h"
#include "platform/audio/audio_backend.h"

namespace tarveny {

// Plays on its own worker thread: the worker asks the buffer callback to fill one buffer
// of the format's frames at a time and writes it to the device, until the callback leaves
// a buffer empty (the end of the data, which is then played out) or Stop (which drops
// what is queued). The format is the WaveFormat base.
class SoundOutThread : public WaveFormat {
public:
    // Called on the worker with a buffer of full capacity; fills it and sets its size to
    // the bytes filled (0: no more). It may call Stop.
    using BufferCallback = std::function<void(WaveBuffer& buffer)>;

    explicit SoundOutThread(std::shared_ptr<AudioBackend> backend = DefaultAudioBackend());
    ~SoundOutThread() override;
    SoundOutThread(const SoundOutThread&) = delete;
    SoundOutThread& operator=(const SoundOutThread&) = delete;

    void SetBufferCallback(BufferCallback callback);

    // Opens the playback device on the caller's thread with the given format (or its own)
    // and starts the worker. False when playing already, without a callback, or when the
    // device cannot be opened (LastError tells why).
    bool Start(const WaveFormat* format = nullptr);
    // Stops at once, dropping what is queued. Returns once the worker has left the
    // callback for good (at once when called from the callback).
    void Stop();
    bool IsPlaying() const { return playing_; }
    AudioError LastError() const;

    // Shows "WAVEOUT:<code in hex>:<error text> <context>" in the warning box.
    static void ReportWaveOutError(const AudioError& error, const std::string& context);

private:
    void PlayLoop(PlaybackStream& stream);

    std::shared_ptr<AudioBackend> backend_;
    BufferCallback callback_;
    std::atomic<bool> playing_{false};
    mutable std::mutex mutex_;  // the stream pointer and the last error
    std::unique_ptr<PlaybackStream> stream_;
    AudioError lastError_;
    SoundWorker worker_;
};

}  // namespace tarveny
