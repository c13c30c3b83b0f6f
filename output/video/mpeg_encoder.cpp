/*
 * Encodes a disc-standard MPEG file by pulling frames and sound from two callbacks. MakeMpegFile
 * checks the request, Prepare sizes the buffers the callbacks may fill, and WriteFrames alternates
 * one frame with the sound up to that frame's end. PullSoundUntil keeps the running block and
 * sample counts that hold the two streams together. The callbacks run inside MakeMpegFile, on the
 * caller's thread, and a failure at any step abandons the file.
 */
#include "output/video/mpeg_encoder.h"

#include <algorithm>
#include <cstdlib>

namespace tarveny {
namespace {

constexpr int32_t kPalFrameRate = 25;
constexpr int32_t kNtscWholeFrameRate = 29;
constexpr int64_t kMp2BitRate = 224000;
constexpr int32_t kPacketSize = 2324;

// The Video CD standard: MPEG-1 at a constant 1,150 kbit/s in 2324-byte sectors.
void SetVideoCd(VideoEncoding& encoding) {
    encoding.container = "vcd";
    encoding.videoEncoder = "mpeg1video";
    encoding.width = 352;
    encoding.bitRate = 1150000;
    encoding.maxBitRate = 1150000;
    encoding.minBitRate = 1150000;
    encoding.bufferBits = 40 * 1024 * 8;
    // This comes to 1,411,200 bits a second, which leaves room above the 1,150,000 of video and
    // 224,000 of sound together (1,374,000).
    encoding.muxRate = 2352 * 75 * 8;
    encoding.preloadMicroseconds = 440000;
}

// The Super Video CD standard: MPEG-2 up to 2,516 kbit/s with room for scan offsets.
void SetSuperVideoCd(VideoEncoding& encoding, int32_t width) {
    encoding.container = "svcd";
    encoding.videoEncoder = "mpeg2video";
    encoding.width = width;
    encoding.bitRate = 2040000;
    // The maximum lies above the average rate, so the stream may vary. The minimum rate, mux rate
    // and preload are not set here and keep the defaults of VideoEncoding.
    encoding.maxBitRate = 2516000;
    encoding.bufferBits = 224 * 1024 * 8;
    encoding.scanOffsets = true;
}

}  // namespace

bool LoadMpegEncoder() {
    for (const char* muxer : {"vcd", "svcd"}) {
        if (!VideoFileWriter::HasMuxer(muxer)) {
            return false;
        }
    }
    for (const char* encoder : {"mpeg1video", "mpeg2video", "mp2"}) {
        if (!VideoFileWriter::HasEncoder(encoder)) {
            return false;
        }
    }
    return true;
}

VideoRate MpegEncoder::RateOf(bool pal) {
    // The NTSC rate is kept as an exact fraction, about 29.97; the whole rate of 29 serves only to
    // size the sound blocks.
    return pal ? VideoRate{kPalFrameRate, 1} : VideoRate{30000, 1001};
}

VideoEncoding MpegEncoder::EncodingOf(MpegKind kind, bool pal) {
    VideoEncoding encoding;
    switch (kind) {
        case MpegKind::VideoCd:
            SetVideoCd(encoding);
            encoding.height = pal ? 288 : 240;
            break;
        case MpegKind::SuperVideoCd:
            SetSuperVideoCd(encoding, 480);
            encoding.height = pal ? 576 : 480;
            break;
        case MpegKind::Dvd:
            // This kind shares the container, encoder and bit rates of SuperVideoCd and differs
            // from it only in the width.
            SetSuperVideoCd(encoding, 720);
            encoding.height = pal ? 576 : 480;
            break;
    }
    encoding.rateNumerator = static_cast<int32_t>(RateOf(pal).numerator);
    encoding.rateDenominator = static_cast<int32_t>(RateOf(pal).denominator);
    encoding.keyFrameInterval = pal ? 15 : 18;
    encoding.maxBFrames = 2;
    // The MPEG encoders' slices on several threads meet after every step of a frame; at
    // these sizes the hand-overs cost more than they share (an export took twice as long as
    // on one thread), and the drawing already runs beside the encoding.
    encoding.encoderThreads = 1;
    encoding.displayAspectWidth = 4;
    encoding.displayAspectHeight = 3;
    encoding.packetSize = kPacketSize;
    encoding.audioEncoder = "mp2";
    encoding.audioBitRate = kMp2BitRate;
    return encoding;
}

bool MpegEncoder::MakeMpegFile(VideoCallback video, AudioCallback audio, MpegKind kind, bool pal,
                               const std::string& path, int32_t frameCount, int32_t sampleRate,
                               bool stereo, int64_t sampleCount) {
    // Failed stands until the file is finished, so a refused request needs no status of its own.
    // Prepare comes last in the test: a request refused for its other arguments leaves the sizes
    // and buffers of the previous run untouched.
    status_ = VideoWriteStatus::Failed;
    if (!video || !audio || frameCount < 1 || sampleCount < 0 ||
        sampleRate != VideoFileWriter::kSampleRate || !stereo || !Prepare(kind, pal)) {
        return false;
    }
    video_ = std::move(video);
    audio_ = std::move(audio);
    sampleCount_ = sampleCount;
    VideoFileWriter writer;
    // The steps stop at the first that fails. An abort by a callback also ends here and is
    // reported as Failed, since only a full disc is told apart.
    if (!writer.Open(path, EncodingOf(kind, pal)) ||
        !WriteFrames(writer, frameCount) || !writer.Finish()) {
        writer.Abandon();
        status_ = writer.Status() == VideoWriteStatus::DiscFull ? VideoWriteStatus::DiscFull
                                                                : VideoWriteStatus::Failed;
        return false;
    }
    status_ = VideoWriteStatus::Finished;
    return true;
}

bool MpegEncoder::Prepare(MpegKind kind, bool pal) {
    // An enum value can be cast from any integer. One outside the three kinds would pass through
    // the switch in EncodingOf without a size, so it is turned away before anything is changed.
    if (kind != MpegKind::VideoCd && kind != MpegKind::SuperVideoCd && kind != MpegKind::Dvd) {
        return false;
    }
    const VideoEncoding encoding = EncodingOf(kind, pal);
    width_ = encoding.width;
    height_ = encoding.height;
    rateNumerator_ = encoding.rateNumerator;
    rateDenominator_ = encoding.rateDenominator;
    // PAL gives 44100 / 25 = 1764 sample frames a block and NTSC 44100 / 29 = 1520, rounded down.
    // An NTSC frame lasts only about 1471.5 samples, so a block there is slightly longer than a
    // frame.
    samplesPerBlock_ =
        VideoFileWriter::kSampleRate / (pal ? kPalFrameRate : kNtscWholeFrameRate);
    frameBuffer_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    audioBuffer_.assign(static_cast<std::size_t>(samplesPerBlock_) * VideoFileWriter::kChannels,
                        0);
    nextBlock_ = 0;
    samplesPulled_ = 0;
    return true;
}

bool MpegEncoder::WriteFrames(VideoFileWriter& writer, int32_t frameCount) {
    for (int32_t frame = 0; frame < frameCount; ++frame) {
        int32_t stride = 0;
        const uint8_t* pixels = nullptr;
        // The stride is widened before its sign is dropped, as the lowest 32-bit value has no
        // positive counterpart. A stride of 0 fails here too, being shorter than a row.
        if (video_(frame, stride, pixels) != 0 || pixels == nullptr ||
            std::abs(int64_t{stride}) < int64_t{width_} * 4) {
            return false;
        }
        // Rows running upwards from the bottom one are the picture top row first.
        const VideoFrameView view =
            stride > 0 ? VideoFrameView{pixels, width_, height_, stride, VideoPixelLayout::Bgrx32,
                                        VideoRowOrder::BottomUp}
                       : VideoFrameView{pixels + static_cast<std::ptrdiff_t>(height_ - 1) * stride,
                                        width_, height_, -stride, VideoPixelLayout::Bgrx32,
                                        VideoRowOrder::TopDown};
        if (!writer.AddFrame(view)) {
            return false;
        }
        // The end is computed from the frame number rather than added up, so rounding does not
        // accumulate: NTSC frames 0 and 1 end at samples 1471 and 2942, PAL frames at 1764 and
        // 3528.
        const int64_t frameEnd = (int64_t{frame} + 1) * VideoFileWriter::kSampleRate *
                                 rateDenominator_ / rateNumerator_;
        if (!PullSoundUntil(writer, std::min(frameEnd, sampleCount_))) {
            return false;
        }
    }
    // Sound reaching beyond the last frame's end is still written, up to the full sample count.
    return PullSoundUntil(writer, sampleCount_);
}

bool MpegEncoder::PullSoundUntil(VideoFileWriter& writer, int64_t endSample) {
    // A block may run past endSample, and the surplus counts towards the next frame. With NTSC the
    // surplus grows by about 48.5 samples a frame, so roughly one frame in 31 pulls no block.
    while (samplesPulled_ < endSample) {
        int32_t samples = 0;
        int32_t bytes = 0;
        const int16_t* buffer = nullptr;
        // A block without samples is refused because the loop would make no progress; one above
        // the block size would exceed what AudioBuffer() holds.
        if (audio_(nextBlock_, samples, bytes, buffer) != 0 || buffer == nullptr ||
            samples < 1 || samples > samplesPerBlock_) {
            return false;
        }
        ++nextBlock_;
        // Whole blocks are taken; only the track's end cuts one short.
        const auto taken =
            static_cast<std::size_t>(std::min<int64_t>(samples, sampleCount_ - samplesPulled_));
        if (!writer.AddAudio({buffer, taken * VideoFileWriter::kChannels})) {
            return false;
        }
        samplesPulled_ += static_cast<int64_t>(taken);
    }
    return true;
}

}  // namespace tarveny
