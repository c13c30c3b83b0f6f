#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "output/video/bitmap_info.h"
#include "output/video/video_rate.h"
#include "platform/video/video_file_writer.h"

namespace tarveny {

// The sound stream of an AVI: PCM. Only 44,100 Hz stereo 16-bit is written.
struct AviAudioFormat {
    int32_t sampleRate = VideoFileWriter::kSampleRate;
    int32_t channels = VideoFileWriter::kChannels;
    int32_t bitsPerSample = 16;
};

// Writes an AVI file of an announced number of frames, each given in the caller's DIB
// format (24 or 32 bits, rows padded to 4 bytes, bottom row first unless the height is
// negative), with an optional PCM sound stream interleaved. The file appears under its name
// only when Close succeeds; a failed frame or write closes the writer and removes it.
class AviWriter {
  public:
    AviWriter() = default;
    // Abandons an unfinished file.
    ~AviWriter() = default;
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // The rate is cut to thousandths of a frame a second. Quality 0..10000 is the
    // compressor's constant quality and keyRate its key-frame interval; negative values
    // take its defaults. The data rate is kept for the record; the compressors ignore it.
    // False when the writer is open, the format is not 24 or 32 bits, the compressor is
    // unknown or refuses the size, the sound format is not the one written, or the file
    // cannot be made.
    bool Open(const std::string& path, const BitmapInfo& format, int32_t frameCount, float fps,
              uint32_t compressor, int32_t quality, int32_t keyRate, int32_t dataRate,
              std::optional<AviAudioFormat> audio = std::nullopt);
    // One frame of GetFrameBytes() bytes; false past the announced count or on a failure.
    bool AddFrame(const uint8_t* pixels);
    // Interleaved samples of the sound stream; false without one or on a failure.
    bool AddAudio(std::span<const int16_t> samples);
    // Finishes the file and puts it in place; false when it was not open or failed.
    bool Close();
    // Stops and removes the unfinished file.
    void Abandon();

    // The rate the file declares for `fps`: cut to thousandths of a frame a second.
    static VideoRate RateOf(float fps);

    bool IsOpen() const { return open_; }
    int64_t GetFrameBytes() const;
    int32_t GetFramesWritten() const { return framesWritten_; }
    // DiscFull after a write that failed for want of space.
    VideoWriteStatus GetStatus() const { return writer_.Status(); }

  private:
    VideoFileWriter writer_;
    VideoFrameView frameLayout_;
    int32_t frameCount_ = 0;
    int32_t framesWritten_ = 0;
    bool open_ = false;
};

}  // namespace tarveny
