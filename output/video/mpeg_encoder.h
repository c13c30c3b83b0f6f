#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "output/video/video_rate.h"
#include "platform/video/video_file_writer.h"

namespace tarveny {

enum class MpegKind : int32_t { VideoCd = 0, SuperVideoCd = 1, Dvd = 2 };

// The libraries hold the MPEG-1 and MPEG-2 encoders, the MP2 encoder and the Video CD and
// Super Video CD muxers.
bool LoadMpegEncoder();

// One MPEG encoding to the Video CD or Super Video CD standard: frames and sound are pulled
// from the caller's callbacks in the order they are written, frame n followed by the sound
// blocks up to its end time. A status other than 0 from a callback aborts (the video job
// returns kAbortStatus).
class MpegEncoder {
  public:
    static constexpr int kAbortStatus = 30;

    // Fills FrameBuffer() (or points at its own B,G,R,x rows, bottom row first) with frame n
    // and gives the row stride in bytes and the pixels back. A negative stride reads rows
    // upwards from `pixels`: a picture stored top row first is given by its last row.
    using VideoCallback =
        std::function<int(int32_t frame, int32_t& rowStride, const uint8_t*& pixels)>;
    // Fills AudioBuffer() with block n, interleaved 16-bit samples, and gives the sample
    // frames, the bytes and the samples back; fewer than a block only at the end.
    using AudioCallback = std::function<int(int32_t block, int32_t& sampleCount,
                                            int32_t& byteCount, const int16_t*& samples)>;

    // Writes the MPEG file. Only 44,100 Hz stereo sound is written; anything else, an
    // unknown kind or a frame count below 1 is refused. False, and no file, on a refusal,
    // a failure or an abort.
    bool MakeMpegFile(VideoCallback video, AudioCallback audio, MpegKind kind, bool pal,
                      const std::string& path, int32_t frameCount, int32_t sampleRate,
                      bool stereo, int64_t sampleCount);

    // The running encoding's frame size and buffers, for the callbacks.
    int32_t GetWidth() const { return width_; }
    int32_t GetHeight() const { return height_; }
    std::vector<uint8_t>& FrameBuffer() { return frameBuffer_; }
    std::vector<int16_t>& AudioBuffer() { return audioBuffer_; }
    // Sample frames a block: the sample rate over the whole frame rate (25 or 29).
    int32_t GetSamplesPerBlock() const { return samplesPerBlock_; }
    int32_t GetBytesPerBlock() const { return samplesPerBlock_ * VideoFileWriter::kChannels * 2; }
    // Why the last encoding ended: Finished, Failed or DiscFull.
    VideoWriteStatus GetStatus() const { return status_; }

    // The frame rate of the system: 25 or 30000/1001.
    static VideoRate RateOf(bool pal);
    // The stream settings of the kind and system, at 4:3.
    static VideoEncoding EncodingOf(MpegKind kind, bool pal);

  private:
    bool Prepare(MpegKind kind, bool pal);
    bool WriteFrames(VideoFileWriter& writer, int32_t frameCount);
    bool PullSoundUntil(VideoFileWriter& writer, int64_t endSample);

    VideoCallback video_;
    AudioCallback audio_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t rateNumerator_ = 25;
    int32_t rateDenominator_ = 1;
    int32_t samplesPerBlock_ = 0;
    int32_t nextBlock_ = 0;
    int64_t samplesPulled_ = 0;
    int64_t sampleCount_ = 0;
    std::vector<uint8_t> frameBuffer_;
    std::vector<int16_t> audioBuffer_;
    VideoWriteStatus status_ = VideoWriteStatus::Failed;
};

}  // namespace tarveny
