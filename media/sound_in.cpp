/*
 * Runs a capture as a session object that the caller and the device thread share. Start opens the
 * stream, publishes the session under mutex_ and starts RecordLoop, which reads a buffer and
 * passes it to the callback until a read gives nothing or the session stops running. The callback
 * has to be set before Start, which copies it into the session.
 */
#include "media/sound_in.h"

#include <thread>

#include "media/recording_mixer.h"

namespace tarveny {

// One recording, shared by the owner and the device thread, which may outlive the owner
// when the device blocks.
struct CSoundIn::Session : DeviceSession {
    std::shared_ptr<AudioBackend> backend;  // the stream's maker lives as long as it
    std::unique_ptr<CaptureStream> stream;
    BufferCallback callback;
};

CSoundIn::CSoundIn(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

CSoundIn::~CSoundIn() {
    Stop();
}

void CSoundIn::SetBufferCallback(BufferCallback callback) {
    callback_ = std::move(callback);
}

bool CSoundIn::Start(const WaveFormat* format) {
    if (IsRecording() || !callback_ || !backend_) {
        return false;
    }
    if (format) {
        // A given format replaces the object's own and stays for later calls, even when the open
        // below fails.
        WaveFormat::operator=(*format);
    }
    AudioError error;
    auto session = std::make_shared<Session>();
    session->backend = backend_;
    session->callback = callback_;
    session->stream = backend_->OpenCapture(GetStreamFormat(), SelectedRecordingSource(), error);
    {
        std::lock_guard lock(mutex_);
        if (!session->stream) {
            error.text += " in Start()";
            lastError_ = error;
            return false;
        }
        session_ = session;
    }
    const int32_t bufferBytes = GetBlockAlign() * GetFramesPerBuffer();
    // The thread gets its own share of the session and no pointer to this object, which may be
    // gone before a blocked read returns.
    thread_.Start([session, bufferBytes] { RecordLoop(session, bufferBytes); }, kStopWait);
    return true;
}

void CSoundIn::Stop() {
    StopCurrentSession(thread_, mutex_, session_, kStopWait);
}

bool CSoundIn::IsRecording() const {
    std::lock_guard lock(mutex_);
    return session_ != nullptr && session_->running;
}

AudioError CSoundIn::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void CSoundIn::RecordLoop(const std::shared_ptr<Session>& session, int32_t bufferBytes) {
    session->thread = std::this_thread::get_id();
    WaveBuffer buffer(bufferBytes);
    while (buffer.GetCapacity() > 0) {
        buffer.SetSize(buffer.GetCapacity());
        const int64_t got = session->stream->Read(buffer.Bytes());
        if (got > 0) {
            buffer.SetSize(static_cast<int32_t>(got));
            std::lock_guard lock(session->callbackMutex);
            if (!session->callbacksAllowed) {
                break;
            }
            session->callback(buffer);
        }
        // running is checked after the callback, so the last partial buffer read during a stop is
        // still delivered while callbacks are allowed.
        if (got <= 0 || !session->running) {
            break;
        }
    }
    session->running = false;
}

}  // namespace tarveny
