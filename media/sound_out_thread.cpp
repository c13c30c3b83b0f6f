#include "media/sound_out_thread.h"

#include <atomic>
#include <cstdio>
#include <thread>

#include "platform/prompt_service.h"

namespace tarveny {

// One playback, shared by the owner and the device thread, which may outlive the owner
// when the device blocks.
struct SoundOutThread::Session {
    std::shared_ptr<AudioBackend> backend;  // the stream's maker lives as long as it
    std::unique_ptr<PlaybackStream> stream;
    BufferCallback callback;
    std::atomic<bool> playing{true};
    std::atomic<std::thread::id> thread;
    // Held while the callback runs; a Stop that gave up waiting clears `fill` under it.
    std::mutex callbackMutex;
    bool fill = true;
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
    std::lock_guard lock(mutex_);
    if (!session->stream) {
        lastError_ = error;
        return false;
    }
    session_ = session;
    const int32_t bufferBytes = GetBlockAlign() * GetFramesPerBuffer();
    thread_.Start([session, bufferBytes] { PlayLoop(session, bufferBytes); }, kStopWait);
    return true;
}

void SoundOutThread::Stop() {
    std::shared_ptr<Session> session;
    {
        std::lock_guard lock(mutex_);
        session = session_;
    }
    if (!session) {
        return;
    }
    session->playing = false;
    if (session->thread.load() == std::this_thread::get_id()) {
        return;
    }
    session->stream->Interrupt();
    if (!thread_.Join(kStopWait)) {
        std::lock_guard lock(session->callbackMutex);
        session->fill = false;
    }
    std::lock_guard lock(mutex_);
    if (session_ == session) {
        session_.reset();
    }
}

bool SoundOutThread::IsPlaying() const {
    std::lock_guard lock(mutex_);
    return session_ != nullptr && session_->playing;
}

AudioError SoundOutThread::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void SoundOutThread::ReportWaveOutError(const AudioError& error, const std::string& context) {
    char code[16];
    std::snprintf(code, sizeof(code), "%x", static_cast<unsigned>(error.code));
    WarningBox("WAVEOUT:" + std::string(code) + ":" + error.text + " " + context);
}

void SoundOutThread::PlayLoop(const std::shared_ptr<Session>& session, int32_t bufferBytes) {
    session->thread = std::this_thread::get_id();
    WaveBuffer buffer(bufferBytes);
    bool endOfData = false;
    while (session->playing && buffer.GetCapacity() > 0) {
        buffer.SetSize(buffer.GetCapacity());
        {
            std::lock_guard lock(session->callbackMutex);
            if (!session->fill) {
                break;
            }
            session->callback(buffer);
        }
        if (buffer.GetSize() == 0) {
            endOfData = true;
            break;
        }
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
    session->playing = false;
}

}  // namespace tarveny
