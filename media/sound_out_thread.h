#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "media/device_thread.h"
#include "media/wave_buffer.h"
#include "media/wave_format.h"
#include "platform/audio/audio_backend.h"

namespace tarveny {

// Plays on a device thread: the thread asks the buffer callback to fill one buffer of the
// format's frames at a time and writes it to the device, until the callback leaves a
// buffer empty (the end of the data, which is then played out) or Stop (which drops what
// is queued). The format is the WaveFormat base.
class SoundOutThread : public WaveFormat {
public:
    // How long Stop waits for the device to let go of the thread.
    static constexpr std::chrono::milliseconds kStopWait{50};

    // Called on the device thread with a buffer of full capacity; fills it and sets its
    // size to the bytes filled (0: no more). It may call Stop.
    using BufferCallback = std::function<void(WaveBuffer& buffer)>;

    explicit SoundOutThread(std::shared_ptr<AudioBackend> backend = DefaultAudioBackend());
    ~SoundOutThread() override;
    SoundOutThread(const SoundOutThread&) = delete;
    SoundOutThread& operator=(const SoundOutThread&) = delete;

    void SetBufferCallback(BufferCallback callback);

    // Opens the playback device on the caller's thread with the given format (or its own)
    // and starts the device thread. False when playing already, without a callback, or when
    // the device cannot be opened (LastError tells why).
    bool Start(const WaveFormat* format = nullptr);
    // Stops at once, dropping what is queued, and returns within about kStopWait whatever
    // the device does; after the return the callback is never called again for this
    // playback. At once when called from the callback.
    void Stop();
    bool IsPlaying() const;
    AudioError LastError() const;

    // Shows "WAVEOUT:<code in hex>:<error text> <context>" in the warning box.
    static void ReportWaveOutError(const AudioError& error, const std::string& context);

private:
    struct Session;
    static void PlayLoop(const std::shared_ptr<Session>& session, int32_t bufferBytes);

    std::shared_ptr<AudioBackend> backend_;
    BufferCallback callback_;
    mutable std::mutex mutex_;  // the session and the last error
    std::shared_ptr<Session> session_;
    AudioError lastError_;
    DeviceThread thread_;
};

}  // namespace tarveny
