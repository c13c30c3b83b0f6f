#include "platform/audio/mp3_decoder.h"

#include <lame/lame.h>

#include <cstdarg>

namespace tarveny {
namespace {

// The decoder reports damaged frames on the standard error stream unless told otherwise;
// a damaged file is the caller's to report.
void Silent(const char*, va_list) {}

}  // namespace

void Mp3Decoder::Release::operator()(void* decoder) const {
    hip_decode_exit(static_cast<hip_t>(decoder));
}

Mp3Decoder::Mp3Decoder() : decoder_(hip_decode_init()) {
    if (decoder_) {
        auto* hip = static_cast<hip_t>(decoder_.get());
        hip_set_errorf(hip, Silent);
        hip_set_debugf(hip, Silent);
        hip_set_msgf(hip, Silent);
    }
}

Mp3Decoder::~Mp3Decoder() = default;

int Mp3Decoder::DecodeFrame(std::span<const uint8_t> bytes, Mp3PcmFrame& frame,
                            Mp3StreamInfo& info) {
    if (!decoder_) {
        return -1;
    }
    mp3data_struct data{};
    // The decoder copies the bytes and never writes them; its interface is not const.
    const int samples = hip_decode1_headers(static_cast<hip_t>(decoder_.get()),
                                            const_cast<unsigned char*>(bytes.data()),
                                            bytes.size(), frame.left.data(), frame.right.data(),
                                            &data);
    if (data.header_parsed != 0) {
        info.headerParsed = 1;
        info.channels = data.stereo;
        info.sampleRate = data.samplerate;
        info.bitrate = data.bitrate;
        info.mode = data.mode;
        info.modeExtension = data.mode_ext;
        info.frameSize = data.framesize;
        info.sampleCount = data.nsamp > 0 ? static_cast<int64_t>(data.nsamp) : -1;
        info.totalFrames = data.totalframes;
        info.frameNumber = data.framenum;
    }
    if (samples > 0 && info.channels == 1) {
        frame.right = frame.left;
    }
    return samples < 0 ? -1 : samples;
}

}  // namespace tarveny
