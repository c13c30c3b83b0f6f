#pragma once

// Owners of libav's objects, each released by its own function; for the code that reads
// and writes video through libavformat and libavcodec.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <memory>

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

using AvCodecContextHandle = std::unique_ptr<AVCodecContext, AvCodecContextFreer>;
using AvFrameHandle = std::unique_ptr<AVFrame, AvFrameFreer>;
using AvPacketHandle = std::unique_ptr<AVPacket, AvPacketFreer>;

}  // namespace tarveny
