#include "media/sound_in.h"

#include "media/recording_mixer.h"

namespace tarveny {

CSoundIn::CSoundIn(std::shared_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

CSoundIn::~CSoundIn() {
    Stop();
}

void CSoundIn::SetBufferCallback(BufferCallback callback) {
    callback_ = std::move(callback);
}

bool CSoundIn::Start(const WaveFormat* format) {
    if (recording_ || !callback_ || !backend_) {
        return false;
    }
    worker_.WaitUntilIdle();
    if (format) {
        WaveFormat::operator=(*format);
    }
    AudioError error;
    std::unique_ptr<CaptureStream> stream =
        backend_->OpenCapture(GetStreamFormat(), SelectedRecordingSource(), error);
    std::lock_guard lock(mutex_);
    if (!stream) {
        error.text += " in Start()";
        lastError_ = error;
        return false;
    }
    stream_ = std::move(stream);
    recording_ = true;
    CaptureStream* capture = stream_.get();
    worker_.Begin([this, capture] { RecordLoop(*capture); });
    return true;
}

void CSoundIn::Stop() {
    recording_ = false;
    {
        std::lock_guard lock(mutex_);
        if (stream_) {
            stream_->Interrupt();
        }
    }
    worker_.WaitUntilIdle();
}

AudioError CSoundIn::LastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void CSoundIn::RecordLoop(CaptureStream& stream) {
    WaveBuffer buffer(GetBlockAlign() * GetFramesPerBuffer());
    while (buffer.GetCapacity() > 0) {
        buffer.SetSize(buffer.GetCapacity());
        const int64_t got = stream.Read(buffer.Bytes());
        if (got > 0) {
            buffer.SetSize(static_cast<int32_t>(got));
            callback_(buffer);
        }
        if (got <= 0 || !recording_) {
            break;
        }
    }
    recording_ = false;
    std::lock_guard lock(mutex_);
    stream_.reset();
}

}  // namespace tarveny
