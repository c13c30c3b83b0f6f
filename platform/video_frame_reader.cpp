/*
 * Decodes a video file's best video stream and hands out its pictures as packed RGB. Opening sets
 * up the demuxer and decoder and fixes the output size; each read then pulls a decoded frame,
 * feeding packets in when the decoder runs dry, and scales it into the caller's buffer. Once the
 * input ends, the decoder is drained of the frames it still holds. The public methods forward to
 * one state object, and without a successful open they return zero or false.
 */
#include "platform/video_frame_reader.h"

#include <algorithm>

#include "platform/libav_handles.h"

namespace tarveny {
namespace {

constexpr int64_t kMaxFramePixels = 100'000'000;

}  // namespace

struct VideoFrameReader::Stream {
    std::string path;
    AvInputFormatHandle format;
    AvCodecContextHandle codec;
    AvFrameHandle frame{av_frame_alloc()};
    AvPacketHandle packet{av_packet_alloc()};
    SwsContextHandle scaler;
    int streamIndex = -1;
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0;
    // Zero means the container gave no count, which makes CountFrames decode instead.
    int64_t containerFrameCount = 0;
    // Set once the decoder has been told that no more input comes; from then on no packet is read
    // or sent.
    bool flushed = false;

    bool Open(const std::string& filePath) {
        path = filePath;
        AVFormatContext* opened = nullptr;
        if (!frame || !packet || avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0) {
            return false;
        }
        // The handle takes ownership here, so the later failure returns need no cleanup of their
        // own.
        format.reset(opened);
        if (avformat_find_stream_info(format.get(), nullptr) < 0) {
            return false;
        }
        const AVCodec* decoder = nullptr;
        streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (streamIndex < 0 || decoder == nullptr) {
            return false;
        }
        const AVStream* stream = format->streams[streamIndex];
        codec.reset(avcodec_alloc_context3(decoder));
        if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0 ||
            avcodec_open2(codec.get(), decoder, nullptr) < 0) {
            return false;
        }
        width = codec->width;
        height = codec->height;
        frameRate = RateOf(*stream);
        containerFrameCount = std::max<int64_t>(stream->nb_frames, 0);
        // Widened to 64 bits before multiplying: 50000 x 50000 is 2.5 billion, more than an
        // int32_t holds.
        return width >= 1 && height >= 1 && int64_t{width} * height <= kMaxFramePixels;
    }

    // Takes the average rate first, then the base rate, skipping unset ones such as 0/0. For
    // example, 30000/1001 gives about 29.97.
    static double RateOf(const AVStream& stream) {
        for (AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate}) {
            if (rate.num > 0 && rate.den > 0) {
                return av_q2d(rate);
            }
        }
        return 0;
    }

    // The next decoded frame into `frame`; false at the end or on an error.
    bool DecodeNext() {
        for (;;) {
            const int received = avcodec_receive_frame(codec.get(), frame.get());
            if (received == 0) {
                return true;
            }
            // EAGAIN means the decoder needs more input before it can give a frame; any other
            // code, end of stream included, stops the loop.
            if (received != AVERROR(EAGAIN) || !SendNextPacket()) {
                return false;
            }
        }
    }

    bool SendNextPacket() {
        for (;;) {
            if (flushed) {
                return false;
            }
            if (av_read_frame(format.get(), packet.get()) < 0) {
                // The end of the file: the decoder gives out the frames it still holds.
                flushed = true;
                return avcodec_send_packet(codec.get(), nullptr) == 0;
            }
            const bool ours = packet->stream_index == streamIndex;
            const int sent = ours ? avcodec_send_packet(codec.get(), packet.get()) : 0;
            // Released before the result is checked, so that failed packets and those of other
            // streams are freed too.
            av_packet_unref(packet.get());
            if (sent < 0) {
                return false;
            }
            if (ours) {
                return true;
            }
        }
    }

    // A frame whose size changed mid-stream is scaled to the stream's size.
    bool ConvertFrame(std::vector<uint8_t>& rgb) {
        // sws_getCachedContext keeps the context if the parameters match and otherwise frees it
        // and makes another, so the handle must give it up first.
        scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                          static_cast<AVPixelFormat>(frame->format), width, height,
                                          AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr,
                                          nullptr));
        if (!scaler) {
            return false;
        }
        rgb.resize(static_cast<std::size_t>(width) * height * 3);
        uint8_t* planes[4] = {rgb.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 3, 0, 0, 0};
        return sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes,
                         strides) == height;
    }
};

// Defined here, where Stream is complete, because unique_ptr needs the full type to delete it.
VideoFrameReader::VideoFrameReader() = default;

VideoFrameReader::~VideoFrameReader() = default;

bool VideoFrameReader::Open(const std::string& path) {
    SilenceLibav();
    stream_ = std::make_unique<Stream>();
    if (!stream_->Open(path)) {
        stream_.reset();
        return false;
    }
    return true;
}

int32_t VideoFrameReader::GetWidth() const {
    return stream_ ? stream_->width : 0;
}

int32_t VideoFrameReader::GetHeight() const {
    return stream_ ? stream_->height : 0;
}

double VideoFrameReader::GetFrameRate() const {
    return stream_ ? stream_->frameRate : 0;
}

int64_t VideoFrameReader::CountFrames(int64_t limit) const {
    if (!stream_) {
        return 0;
    }
    if (stream_->containerFrameCount > 0) {
        return std::min(stream_->containerFrameCount, limit);
    }
    // A separate Stream does the counting, so this reader's position in the file stays where it
    // was.
    Stream counter;
    if (!counter.Open(stream_->path)) {
        return 0;
    }
    int64_t count = 0;
    while (count < limit && counter.DecodeNext()) {
        ++count;
    }
    return count;
}

bool VideoFrameReader::ReadNextFrame(std::vector<uint8_t>& rgb) {
    return stream_ && stream_->DecodeNext() && stream_->ConvertFrame(rgb);
}

}  // namespace tarveny
