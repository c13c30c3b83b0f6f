#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tarveny {

// How the pixels handed to VideoFileWriter::AddFrame are laid out.
enum class VideoPixelLayout { Bgr24 = 1, Bgrx32 };
enum class VideoRowOrder { TopDown = 1, BottomUp };

// One frame of the caller's pixels, read in place: `pixels` is the first stored row (the
// bottom one for BottomUp), rows `stride` bytes apart.
struct VideoFrameView {
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    VideoPixelLayout layout = VideoPixelLayout::Bgrx32;
    VideoRowOrder order = VideoRowOrder::TopDown;
};

// The stream to write: a libavformat muxer, a libavcodec video encoder with its settings,
// and optionally a 44,100 Hz stereo 16-bit sound stream.
struct VideoEncoding {
    std::string container;     // muxer name: "avi", "vcd", "svcd"
    std::string videoEncoder;  // encoder name: "rawvideo", "mpeg4", "mjpeg", "cinepak", ...
    // The FOURCC the container declares for the video ('XVID' as 'X' | 'V' << 8 | ...);
    // 0 for the muxer's own choice.
    uint32_t codecTag = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Frames a second as a fraction.
    int32_t rateNumerator = 0;
    int32_t rateDenominator = 1;
    // The shape of the picture on screen (4:3); 0 for square pixels.
    int32_t displayAspectWidth = 0;
    int32_t displayAspectHeight = 0;
    // 0 (worst) to 10000 (best) as the encoder's constant quality; negative: its default.
    int32_t quality = -1;
    // Frames between key frames; negative: the encoder's default.
    int32_t keyFrameInterval = -1;
    int32_t maxBFrames = -1;
    // Bits a second and the decoder's buffer in bits; 0: the encoder's default.
    int64_t bitRate = 0;
    int64_t maxBitRate = 0;
    int64_t minBitRate = 0;
    int64_t bufferBits = 0;
    // Threads the video encoder may use; 0: as many as it chooses for the machine.
    int32_t encoderThreads = 0;
    // Room for the Super Video CD's scan offsets in the picture headers.
    bool scanOffsets = false;
    // Muxer: packet size in bytes, multiplex rate in bits a second, start delay; 0 defaults.
    int32_t packetSize = 0;
    int64_t muxRate = 0;
    int64_t preloadMicroseconds = 0;
    // Sound: empty for none, else "pcm_s16le" or "mp2", at audioBitRate bits a second.
    std::string audioEncoder;
    int64_t audioBitRate = 0;
    // Tests: writes past this many bytes fail as on a full disc; negative: never.
    int64_t failWritesAfterBytes = -1;
};

enum class VideoWriteStatus { Writing = 1, Finished, Failed, DiscFull };

// Writes a video file through libavformat and libavcodec (libswscale converts the caller's
// pixels). The file is written under a temporary name in the target's folder and renamed
// over the target only by Finish, so a failed, abandoned or cancelled write leaves no file
// and an older file of that name stays whole. Sound and video are interleaved by time. One
// writer is used from one thread at a time.
class VideoFileWriter {
  public:
    static constexpr int32_t kSampleRate = 44100;
    static constexpr int32_t kChannels = 2;

    VideoFileWriter();
    // Abandons an unfinished file.
    ~VideoFileWriter();
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    // The muxer and encoder exist in the libraries.
    static bool HasMuxer(const std::string& container);
    static bool HasEncoder(const std::string& encoder);
    // The encoder opens for frames of that size (some need even sizes).
    static bool EncoderAcceptsSize(const std::string& encoder, int32_t width, int32_t height);

    // Opens the encoders and starts the file; false (nothing left on disc) when the encoding
    // cannot be set up or the file cannot be made.
    bool Open(const std::string& path, const VideoEncoding& encoding);
    // Encodes one frame of the open size; false, and the file abandoned, on a failure.
    bool AddFrame(const VideoFrameView& frame);
    // Encodes interleaved stereo samples (left, right, ...); false, and the file abandoned,
    // on a failure or without a sound stream.
    bool AddAudio(std::span<const int16_t> samples);
    // Flushes the encoders, writes the trailer and renames the file into place.
    bool Finish();
    // Stops and removes the unfinished file.
    void Abandon();

    VideoWriteStatus Status() const;
    int64_t FramesWritten() const;
    int64_t AudioSamplesWritten() const;

  private:
    struct Output;
    // Drops the unfinished file and notes why.
    void FailWith(bool discFull);

    std::unique_ptr<Output> output_;
    VideoWriteStatus status_ = VideoWriteStatus::Failed;
};

}  // namespace tarveny
