#include "tests/support/test_video.h"

#include <memory>
#include <stdexcept>

#include "platform/libav_handles.h"

namespace tarveny::test {
namespace {

void CheckAvi(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string("WriteTestAvi: ") + what);
    }
}

struct OutputCloser {
    void operator()(AVFormatContext* format) const {
        if (format->pb != nullptr) {
            avio_closep(&format->pb);
        }
        avformat_free_context(format);
    }
};
// Sends a frame (nullptr: the end) and writes every packet the encoder gives back.
void Encode(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    CheckAvi(avcodec_send_frame(codec, frame) == 0, "encoder refused a frame");
    AvPacketHandle packet(av_packet_alloc());
    while (avcodec_receive_packet(codec, packet.get()) == 0) {
        av_packet_rescale_ts(packet.get(), codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        CheckAvi(av_interleaved_write_frame(format, packet.get()) == 0, "frame not written");
    }
}

}  // namespace

void WriteTestAvi(const std::string& path, const std::vector<std::vector<uint8_t>>& frames,
                  int width, int height, int framesPerSecond) {
    AVFormatContext* allocated = nullptr;
    CheckAvi(avformat_alloc_output_context2(&allocated, nullptr, "avi", path.c_str()) >= 0,
             "no AVI muxer");
    std::unique_ptr<AVFormatContext, OutputCloser> format(allocated);
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_RAWVIDEO);
    CheckAvi(encoder != nullptr, "no raw video encoder");
    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    AvCodecContextHandle codec(avcodec_alloc_context3(encoder));
    CheckAvi(stream != nullptr && codec != nullptr, "out of memory");
    codec->width = width;
    codec->height = height;
    codec->pix_fmt = AV_PIX_FMT_BGR24;
    codec->time_base = AVRational{1, framesPerSecond};
    codec->framerate = AVRational{framesPerSecond, 1};
    CheckAvi(avcodec_open2(codec.get(), encoder, nullptr) == 0, "encoder not opened");
    CheckAvi(avcodec_parameters_from_context(stream->codecpar, codec.get()) >= 0, "parameters");
    stream->time_base = codec->time_base;
    CheckAvi(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0, "file not created");
    CheckAvi(avformat_write_header(format.get(), nullptr) >= 0, "header not written");
    AvFrameHandle frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_BGR24;
    frame->width = width;
    frame->height = height;
    CheckAvi(av_frame_get_buffer(frame.get(), 0) == 0, "frame buffer");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        CheckAvi(av_frame_make_writable(frame.get()) == 0, "frame not writable");
        for (int y = 0; y < height; ++y) {
            const uint8_t* source = &frames[i][static_cast<std::size_t>(y) * width * 3];
            uint8_t* target = frame->data[0] + static_cast<std::ptrdiff_t>(y) * frame->linesize[0];
            for (int x = 0; x < width; ++x) {
                target[x * 3] = source[x * 3 + 2];
                target[x * 3 + 1] = source[x * 3 + 1];
                target[x * 3 + 2] = source[x * 3];
            }
        }
        frame->pts = static_cast<int64_t>(i);
        Encode(format.get(), codec.get(), stream, frame.get());
    }
    Encode(format.get(), codec.get(), stream, nullptr);
    CheckAvi(av_write_trailer(format.get()) == 0, "trailer not written");
}

}  // namespace tarveny::test
