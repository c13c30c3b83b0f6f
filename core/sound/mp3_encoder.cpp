/*
 * Drives libmp3lame through one owned handle, whose presence marks an open stream. Open configures
 * it and reads back the frame size and delay, Encode appends whatever bytes the library has ready,
 * and Finish flushes and closes it. Output is grown to the worst case before each library call and
 * cut back to what was written.
 */
#include "core/sound/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>

namespace tarveny {
namespace {

// Larger inputs are fed in pieces so the output buffer stays small.
constexpr int kMaxFramesPerCall = 1 << 16;

MPEG_mode ToLameMode(Mp3ChannelMode mode) {
    switch (mode) {
        case Mp3ChannelMode::Stereo:
            return STEREO;
        case Mp3ChannelMode::JointStereo:
            return JOINT_STEREO;
        case Mp3ChannelMode::Mono:
            break;
    }
    return MONO;
}

}  // namespace

void Mp3Encoder::Close::operator()(lame_global_struct* flags) const {
    lame_close(flags);
}

Mp3Encoder::Mp3Encoder() = default;
Mp3Encoder::~Mp3Encoder() = default;

int Mp3Encoder::OutputBufferSizeFor(int64_t frames) {
    // One 1152-sample frame gives 1152 + 288 + 7200 = 8640 bytes; a flush, with 0 frames, gets
    // 7200.
    return static_cast<int>(frames + frames / 4 + 7200);
}

bool Mp3Encoder::Open(int sampleRate, Mp3ChannelMode mode, int bitrateKbps) {
    // Replacing the handle closes a stream still open, without flushing it.
    flags_.reset(lame_init());
    samplesPerChunk_ = 0;
    encoderDelay_ = 0;
    if (!flags_ || sampleRate <= 0 || bitrateKbps < 0) {
        flags_.reset();
        return false;
    }
    channels_ = mode == Mp3ChannelMode::Mono ? 1 : 2;
    lame_global_flags* flags = flags_.get();
    lame_set_in_samplerate(flags, sampleRate);
    // Left unset, LAME may choose a lower output rate by itself.
    lame_set_out_samplerate(flags, sampleRate);
    lame_set_num_channels(flags, channels_);
    lame_set_mode(flags, ToLameMode(mode));
    if (bitrateKbps != kDefaultBitrate) {
        lame_set_brate(flags, bitrateKbps);
    }
    // The frame walk and SWF players take every byte for audio frames: an Info/Xing frame
    // would be counted as music, and an ID3 tag would stand among the frames.
    lame_set_bWriteVbrTag(flags, 0);
    lame_set_write_id3tag_automatic(flags, 0);
    // Applies the settings above, so they must come before it, and the frame size and delay can
    // only be read after it.
    if (lame_init_params(flags) < 0) {
        flags_.reset();
        return false;
    }
    samplesPerChunk_ = lame_get_framesize(flags) * channels_;
    encoderDelay_ = lame_get_encoder_delay(flags);
    return true;
}

bool Mp3Encoder::Encode(std::span<const int16_t> samples, std::vector<uint8_t>& output) {
    if (!flags_) {
        return false;
    }
    // Samples that do not fill a last frame for all channels are dropped.
    const size_t frames = samples.size() / channels_;
    for (size_t done = 0; done < frames;) {
        const int count = static_cast<int>(std::min<size_t>(frames - done, kMaxFramesPerCall));
        const size_t start = output.size();
        output.resize(start + static_cast<size_t>(OutputBufferSizeFor(count)));
        const int16_t* pcm = samples.data() + done * channels_;
        unsigned char* out = output.data() + start;
        const int size = static_cast<int>(output.size() - start);
        // The library takes non-const sample pointers but only reads them.
        auto* writable = const_cast<int16_t*>(pcm);
        // The interleaved call reads two samples a frame, so mono uses the other one, with the
        // same samples passed for both sides.
        const int written = channels_ == 2
                                ? lame_encode_buffer_interleaved(flags_.get(), writable, count, out, size)
                                : lame_encode_buffer(flags_.get(), pcm, pcm, count, out, size);
        if (written < 0) {
            // Removes only this piece's space; bytes from earlier pieces of the same call stay in
            // the output.
            output.resize(start);
            return false;
        }
        // Zero bytes written is normal, as the library holds samples back until a frame is
        // complete.
        output.resize(start + static_cast<size_t>(written));
        done += static_cast<size_t>(count);
    }
    return true;
}

bool Mp3Encoder::Finish(std::vector<uint8_t>& output) {
    if (!flags_) {
        return false;
    }
    const size_t start = output.size();
    output.resize(start + static_cast<size_t>(OutputBufferSizeFor(0)));
    const int written = lame_encode_flush(flags_.get(), output.data() + start,
                                          static_cast<int>(output.size() - start));
    // Closed whether or not the flush succeeded, so Encode and Finish return false until the next
    // Open.
    flags_.reset();
    if (written < 0) {
        output.resize(start);
        return false;
    }
    output.resize(start + static_cast<size_t>(written));
    return true;
}

}  // namespace tarveny
