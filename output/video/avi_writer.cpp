/*
 * Turns DIB rows and PCM samples into an AVI through one VideoFileWriter. Open checks the format,
 * derives a row layout and an encoding from it and starts the writer; AddFrame then puts each
 * pixel pointer into a copy of that layout. The open_ flag gates frames, sound and Close, and a
 * failed write clears it, so a later Close returns false.
 */
#include "output/video/avi_writer.h"

#include <cstdlib>

#include "output/video/fourcc.h"
#include "output/video/video_codecs.h"

namespace tarveny {
namespace {

bool IsWrittenAudio(const AviAudioFormat& audio) {
    return audio.sampleRate == VideoFileWriter::kSampleRate &&
           audio.channels == VideoFileWriter::kChannels && audio.bitsPerSample == 16;
}

// The layout of the caller's DIB rows, or nullopt for depths that are not written.
std::optional<VideoFrameView> FrameLayoutOf(const BitmapInfoHeader& header) {
    // A zero height has no rows, and INT32_MIN has no positive counterpart, so std::abs below
    // would overflow on it.
    if ((header.bitCount != 24 && header.bitCount != 32) || header.width < 1 ||
        header.height == 0 || header.height == INT32_MIN) {
        return std::nullopt;
    }
    VideoFrameView view;
    view.width = header.width;
    view.height = std::abs(header.height);
    // Rows round up to whole 4-byte words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    view.stride = static_cast<int32_t>((int64_t{header.bitCount} * header.width + 31) / 32 * 4);
    view.layout = header.bitCount == 24 ? VideoPixelLayout::Bgr24 : VideoPixelLayout::Bgrx32;
    view.order = header.height > 0 ? VideoRowOrder::BottomUp : VideoRowOrder::TopDown;
    return view;
}

}  // namespace

bool AviWriter::Open(const std::string& path, const BitmapInfo& format, int32_t frameCount,
                     float fps, uint32_t compressor, int32_t quality, int32_t keyRate,
                     int32_t /*dataRate*/, std::optional<AviAudioFormat> audio) {
    const std::optional<VideoFrameView> layout = FrameLayoutOf(format.header);
    const int64_t rateThousandths = RateOf(fps).numerator;
    // These refusals come before the writer is touched, so calling Open while a file is being
    // written leaves that file going.
    if (open_ || path.empty() || !layout || frameCount < 0 || rateThousandths < 1 ||
        rateThousandths > INT32_MAX || (audio && !IsWrittenAudio(*audio)) ||
        !CodecAcceptsFormat(compressor, format)) {
        return false;
    }
    VideoEncoding encoding;
    encoding.container = "avi";
    encoding.videoEncoder = "rawvideo";
    if (IsCompressedCodec(compressor)) {
        const VideoCompressor* known = FindVideoCompressor(compressor);
        encoding.videoEncoder = known->encoder;
        encoding.codecTag = compressor;
        encoding.quality = quality;
        encoding.keyFrameInterval = keyRate;
    }
    encoding.width = layout->width;
    encoding.height = layout->height;
    encoding.rateNumerator = static_cast<int32_t>(rateThousandths);
    encoding.rateDenominator = 1000;
    if (audio) {
        encoding.audioEncoder = "pcm_s16le";
    }
    if (!writer_.Open(path, encoding)) {
        return false;
    }
    frameLayout_ = *layout;
    frameCount_ = frameCount;
    framesWritten_ = 0;
    open_ = true;
    return true;
}

VideoRate AviWriter::RateOf(float fps) {
    // The negated range also catches NaN; the numerator 0 then makes Open refuse the rate.
    if (!(fps > 0 && fps < 1e6f)) {
        return VideoRate{0, 1000};
    }
    // Cut, not rounded: the float nearest 29.97 lies just below it and gives 29969, while
    // 30000/1001 gives 29970.
    return VideoRate{static_cast<int64_t>(static_cast<double>(fps) * 1000), 1000};
}

int64_t AviWriter::GetFrameBytes() const {
    return int64_t{frameLayout_.stride} * frameLayout_.height;
}

bool AviWriter::AddFrame(const uint8_t* pixels) {
    // A null pointer or a frame past the count is refused with the file left open; a failed write
    // below abandons it.
    if (!open_ || pixels == nullptr || framesWritten_ >= frameCount_) {
        return false;
    }
    VideoFrameView frame = frameLayout_;
    frame.pixels = pixels;
    if (!writer_.AddFrame(frame)) {
        Abandon();
        return false;
    }
    ++framesWritten_;
    return true;
}

bool AviWriter::AddAudio(std::span<const int16_t> samples) {
    if (!open_) {
        return false;
    }
    if (!writer_.AddAudio(samples)) {
        Abandon();
        return false;
    }
    return true;
}

bool AviWriter::Close() {
    if (!open_) {
        return false;
    }
    // Cleared first, so the object counts as closed even when Finish fails.
    open_ = false;
    return writer_.Finish();
}

void AviWriter::Abandon() {
    open_ = false;
    writer_.Abandon();
}

}  // namespace tarveny
