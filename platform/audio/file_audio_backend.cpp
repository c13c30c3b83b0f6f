/*
 * Plays and records through plain files in place of sound devices. Opening a stream first asks
 * MayOpen, then opens the file and hands it to a stream object that owns and closes it. Playback
 * adds each write to the end of its file; capture reads on to the end of its file and then blocks
 * until Interrupt. The backend and its capture streams share one CaptureEnds counter, through
 * which WaitForCaptureEnds learns how many streams got to the end.
 */
#include "platform/audio/file_audio_backend.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/audio/stream_interrupt.h"

namespace tarveny {

// Held by shared_ptr in the backend and in each capture stream, so a stream that outlives the
// backend still has a counter to raise.
struct FileAudioBackend::CaptureEnds {
    mutable std::mutex mutex;
    mutable std::condition_variable reached;
    int count = 0;

    void Add() {
        {
            std::lock_guard lock(mutex);
            ++count;
        }
        // Notified after the lock is released, so a woken waiter need not block on the mutex.
        reached.notify_all();
    }
};

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

AudioError FileError(const std::string& path) {
    // errno is copied first, before strerror or the string building could change it. Call this
    // straight after the failed call.
    return {errno, std::string(std::strerror(errno)) + ": " + path};
}

class FilePlaybackStream final : public PlaybackStream {
public:
    explicit FilePlaybackStream(FilePtr file) : file_(std::move(file)) {}

    bool Write(std::span<const uint8_t> bytes) override {
        if (interrupt_.IsInterrupted()) {
            return false;
        }
        // Flushed at once, so a reader sees every byte that a Write accepted.
        return std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) == bytes.size() &&
               std::fflush(file_.get()) == 0;
    }
    bool Drain() override { return !interrupt_.IsInterrupted(); }
    void Discard() override {}
    void Interrupt() override { interrupt_.Interrupt(); }

private:
    FilePtr file_;
    StreamInterrupt interrupt_;
};

class FileCaptureStream final : public CaptureStream {
public:
    FileCaptureStream(FilePtr file, uint32_t frameBytes,
                      std::shared_ptr<FileAudioBackend::CaptureEnds> ends)
        : file_(std::move(file)), frameBytes_(frameBytes), ends_(std::move(ends)) {}

    int64_t Read(std::span<uint8_t> buffer) override {
        if (interrupt_.IsInterrupted()) {
            return 0;
        }
        // Rounds down to whole frames: 10 bytes with 4-byte frames ask for 8. The buffer must hold
        // at least one frame, as a read of zero bytes would pass for the end of the file.
        const size_t wanted = buffer.size() / frameBytes_ * frameBytes_;
        const size_t got = std::fread(buffer.data(), 1, wanted, file_.get());
        if (got > 0) {
            return static_cast<int64_t>(got);
        }
        if (std::ferror(file_.get())) {
            return -1;
        }
        // Counted once per stream, and before the wait below; otherwise WaitForCaptureEnds would
        // see the end only after an Interrupt.
        if (!endReported_) {
            endReported_ = true;
            ends_->Add();
        }
        interrupt_.WaitForInterrupt();
        return 0;
    }
    void Interrupt() override { interrupt_.Interrupt(); }

private:
    FilePtr file_;
    uint32_t frameBytes_;
    std::shared_ptr<FileAudioBackend::CaptureEnds> ends_;
    StreamInterrupt interrupt_;
    bool endReported_ = false;
};

}  // namespace

FileAudioBackend::FileAudioBackend(std::string playbackPath, std::string capturePath)
    : playbackPath_(std::move(playbackPath)),
      capturePath_(std::move(capturePath)),
      captureEnds_(std::make_shared<CaptureEnds>()) {}

bool FileAudioBackend::WaitForCaptureEnds(int count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(captureEnds_->mutex);
    // The count is never reset, so waiting for a second capture on the same backend takes a count
    // of 2.
    return captureEnds_->reached.wait_for(lock, timeout,
                                          [&] { return captureEnds_->count >= count; });
}

std::unique_ptr<PlaybackStream> FileAudioBackend::OpenPlayback(const AudioStreamFormat& format,
                                                               AudioError& error) {
    if (!MayOpen(format, error)) {
        return nullptr;
    }
    // Append mode creates a missing file and keeps what earlier streams wrote.
    FilePtr file(std::fopen(playbackPath_.c_str(), "ab"));
    if (!file) {
        error = FileError(playbackPath_);
        return nullptr;
    }
    return std::make_unique<FilePlaybackStream>(std::move(file));
}

std::unique_ptr<CaptureStream> FileAudioBackend::OpenCapture(const AudioStreamFormat& format,
                                                             const std::string&,
                                                             AudioError& error) {
    if (!MayOpen(format, error)) {
        return nullptr;
    }
    FilePtr file(std::fopen(capturePath_.c_str(), "rb"));
    if (!file) {
        error = FileError(capturePath_);
        return nullptr;
    }
    return std::make_unique<FileCaptureStream>(std::move(file), format.BytesPerFrame(),
                                               captureEnds_);
}

std::vector<AudioSourceItem> FileAudioBackend::ListSources() {
    return {{"file", "Capture file", AudioSourceKind::Input}};
}

}  // namespace tarveny
