#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "media/device_thread.h"
#include "media/wave_buffer.h"
#include "media/wave_format.h"
#include "platform/audio/audio_backend.h"

namespace tarveny {

// Records from the selected recording source on a device thread: the thread reads one
// buffer of the format's frames at a time and hands it to the buffer callback.
// The format is the WaveFormat base (PCM 16-bit 44100 Hz mono when new).
class CSoundIn : public WaveFormat {
public:
    // How long Stop waits for the device to give its last buffer back.
    static constexpr std::chrono::milliseconds kStopWait{50};

    // Called on the device thread with each buffer (not owned past the call). It may call
    // Stop.
    using BufferCallback = std::function<void(WaveBuffer& buffer)>;

    explicit CSoundIn(std::shared_ptr<AudioBackend> backend = DefaultAudioBackend());
    ~CSoundIn() override;
    CSoundIn(const CSoundIn&) = delete;
    CSoundIn& operator=(const CSoundIn&) = delete;

    void SetBufferCallback(BufferCallback callback);

    // Opens the capture device on the caller's thread with the given format (or its own)
    // and starts the device thread. False when recording already, without a callback, or
    // when the device cannot be opened (LastError tells why, in the context "in Start()").
    bool Start(const WaveFormat* format = nullptr);
    // Ends the recording and returns within about kStopWait whatever the device does.
    // What the device gives back within that time (the last partial buffer included) is
    // handed to the callback first; after the return the callback is never called again
    // for this recording (a device that gives nothing back keeps its thread until it
    // returns, and that thread then ends by itself). At once when called from the callback.
    void Stop();
    bool IsRecording() const;
    AudioError LastError() const;

private:
    struct Session;
    static void RecordLoop(const std::shared_ptr<Session>& session, int32_t bufferBytes);

    std::shared_ptr<AudioBackend> backend_;
    BufferCallback callback_;
    mutable std::mutex mutex_;  // the session and the last error
    std::shared_ptr<Session> session_;
    AudioError lastError_;
    DeviceThread thread_;
};

}  // namespace tarveny
