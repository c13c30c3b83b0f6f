#pragma once

// Owners of libav's objects, each released by its own function; for the code that reads
// and writes video through libavformat and libavcodec.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <mutex>

namespace tarveny {

struct AvCodecContextFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct AvFrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct AvPacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

struct SwsContextFreer {
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};
// An input opened by avformat_open_input is closed, an output context only freed.
struct AvInputFormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct AvOutputFormatFreer {
    void operator()(AVFormatContext* format) const { avformat_free_context(format); }
};

using AvCodecContextHandle = std::unique_ptr<AVCodecContext, AvCodecContextFreer>;
using AvFrameHandle = std::unique_ptr<AVFrame, AvFrameFreer>;
using AvPacketHandle = std::unique_ptr<AVPacket, AvPacketFreer>;
using SwsContextHandle = std::unique_ptr<SwsContext, SwsContextFreer>;
using AvInputFormatHandle = std::unique_ptr<AVFormatContext, AvInputFormatCloser>;
using AvOutputFormatHandle = std::unique_ptr<AVFormatContext, AvOutputFormatFreer>;

// libav prints its warnings and errors to the console; the program reports failures
// itself. The level is process-wide, so it is set once.
inline void SilenceLibav() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

}  // namespace tarveny
