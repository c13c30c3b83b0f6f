#include "media/sound_out_thread.h"

#include <cstdio>

#include "platform/prompt_service.h"

namespace tarveny {

SoundOutThread::SoundOutThread(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

SoundOutThread::~SoundOutThread() {
    Stop();
}

void SoundOutThread::SetBufferCallback(BufferCallback callback) {
    callback_ = std::move(callback);
}

bool SoundOutThread::Start(const WaveFormat* format) {
    if (playing_ || !callback_ || !backend_) {
        return false;
    }
    worker_.WaitUntilIdle();
    if (format) {
        WaveFormat::operator=(*format);
    }
    AudioError error;
    std::unique_ptr<PlaybackStream> stream = backend_->OpenPlayback(GetStreamFormat(), error);
    std::lock_guard lock(mutex_);
    if (!stream) {
        lastError_ = error;
        return false;
    }
    stream_ = std::move(stream);
    playing_ = true;
    PlaybackStream* playback = stream_.get();
    worker_.Begin([this, playback] { PlayLoop(*playback); });
    return true;
}

void SoundOutThread::Stop() {
    playing_ = false;
    {
        std::lock_guard lock(mutex_);
        if (stream_) {
            stream_->Interrupt();
        }
    }
    worker_.WaitUntilIdle();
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

void SoundOutThread::PlayLoop(PlaybackStream& stream) {
    WaveBuffer buffer(GetBlockAlign() * GetFramesPerBuffer());
    bool endOfData = false;
    while (playing_ && buffer.GetCapacity() > 0) {
        buffer.SetSize(buffer.GetCapacity());
        callback_(buffer);
        if (buffer.GetSize() == 0) {
            endOfData = true;
            break;
        }
        if (!stream.Write(buffer.Bytes())) {
            break;
        }
    }
    // The end of the data is played out; only a Stop drops what is queued.
    if (endOfData) {
        stream.Drain();
    } else {
        stream.Discard();
    }
    playing_ = false;
    std::lock_guard lock(mutex_);
    stream_.reset();
}

}  // namespace tarveny
