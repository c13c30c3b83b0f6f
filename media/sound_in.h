#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "media/sound_worker.h"
#include "media/wave_buffer.h"
#include "media/wave_format.h"
#include "platform/audio/audio_backend.h"

namespace tarveny {

// Records from the selected recording source on its own worker thread: the worker reads
// one buffer of the format's frames at a time and hands it to the buffer callback.
// The format is the WaveFormat base (PCM 16-bit 44100 Hz mono when new).
class CSoundIn : public WaveFormat {
public:
    // Called on the worker with each buffer (not owned past the call). It may call Stop.
    using BufferCallback = std::function<void(WaveBuffer& buffer)>;

    explicit CSoundIn(std::shared_ptr<AudioBackend> backend = DefaultAudioBackend());
    ~CSoundIn() override;
    CSoundIn(const CSoundIn&) = delete;
    CSoundIn& operator=(const CSoundIn&) = delete;

    void SetBufferCallback(BufferCallback callback);

    // Opens the capture device on the caller's thread with the given format (or its own)
    // and starts the worker. False when recording already, without a callback, or when
    // the device cannot be opened (LastError tells why, in the context "in Start()").
    bool Start(const WaveFormat* format = nullptr);
    // Ends the recording; everything captured before is handed to the callback first, the
    // last partial buffer included. Returns once the worker has left the callback for good
    // (at once when called from the callback).
    void Stop();
    bool IsRecording() const { return recording_; }
    AudioError LastError() const;

private:
    void RecordLoop(CaptureStream& stream);

    std::shared_ptr<AudioBackend> backend_;
    BufferCallback callback_;
    std::atomic<bool> recording_{false};
    mutable std::mutex mutex_;  // the stream pointer and the last error
    std::unique_ptr<CaptureStream> stream_;
    AudioError lastError_;
    SoundWorker worker_;
};

}  // namespace tarveny
