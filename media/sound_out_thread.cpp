/*
 * Plays sound that the callback supplies, with one session object for each playback, shared by the
 * caller and the device thread. Start opens the stream, copies the callback into the session and
 * launches PlayLoop, which alternates between filling a buffer and writing it. The loop ends by
 * draining the stream after an empty buffer and by discarding its queue otherwise.
 */
#include "media/sound_out_thread.h"

#include <cstdio>
#include <thread>

#include "platform/prompt_service.h"

namespace tarveny {

// One playback, shared by the owner and the device thread, which may outlive the owner
// when the device blocks.
struct SoundOutThread::Session : DeviceSession {
    std::shared_ptr<AudioBackend> backend;  // the stream's maker lives as long as it
    std::unique_ptr<PlaybackStream> stream;
    BufferCallback callback;
};

SoundOutThread::SoundOutThread(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

SoundOutThread::~SoundOutThread() {
    Stop();
}

void SoundOutThread::SetBufferCallback(BufferCallback callback) {
    callback_ = std::move(callback);
}

bool SoundOutThread::Start(const WaveFormat* format) {
    if (IsPlaying() || !callback_ || !backend_) {
        return false;
    }
    if (format) {
        WaveFormat::operator=(*format);
    }
    AudioError error;
    auto session = std::make_shared<Session>();
    session->backend = backend_;
    session->callback = callback_;
    session->stream = backend_->OpenPlayback(GetStreamFormat(), error);
    {
        std::lock_guard lock(mutex_);
        if (!session->stream) {
            lastError_ = error;
            return false;
        }
        session_ = session;
    }
    const int32_t bufferBytes = GetBlockAlign() * GetFramesPerBuffer();
    thread_.Start([session, bufferBytes] { PlayLoop(session, bufferBytes); }, kStopWait);
    return true;
}

void SoundOutThread::Stop() {
    StopCurrentSession(thread_, mutex_, session_, kStopWait);
}

bool SoundOutThread::IsPlaying() const {
    std::lock_guard lock(mutex_);
    return session_ != nullptr && session_->running;
}

AudioError SoundOutThread::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void SoundOutThread::ReportWaveOutError(const AudioError& error, const std::string& context) {
    char code[16];
    // The cast prints a negative code as its unsigned bits, so -1 gives "ffffffff"; eight digits
    // and the terminator fit in the 16 characters.
    std::snprintf(code, sizeof(code), "%x", static_cast<unsigned>(error.code));
    WarningBox("WAVEOUT:" + std::string(code) + ":" + error.text + " " + context);
}

void SoundOutThread::PlayLoop(const std::shared_ptr<Session>& session, int32_t bufferBytes) {
    session->thread = std::this_thread::get_id();
    WaveBuffer buffer(bufferBytes);
    bool endOfData = false;
    while (session->running && buffer.GetCapacity() > 0) {
        buffer.SetSize(buffer.GetCapacity());
        {
            // The flag is checked and the callback run under one lock, so once callbacksAllowed is
            // cleared under callbackMutex no new call can begin.
            std::lock_guard lock(session->callbackMutex);
            if (!session->callbacksAllowed) {
                break;
            }
            session->callback(buffer);
        }
        if (buffer.GetSize() == 0) {
            endOfData = true;
            break;
        }
        // The write runs outside callbackMutex, so a blocked device does not hold it. A failed
        // write leaves endOfData false and so ends in Discard.
        if (!session->stream->Write(buffer.Bytes())) {
            break;
        }
    }
    // The end of the data is played out; only a Stop drops what is queued.
    if (endOfData) {
        session->stream->Drain();
    } else {
        session->stream->Discard();
    }
    // Cleared only after Drain returns, so without a Stop IsPlaying stays true while the queued
    // end is played out.
    session->running = false;
}

}  // namespace tarveny
