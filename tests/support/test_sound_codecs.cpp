/*
 * Compresses 16-bit samples with libavcodec encoders chosen by name. EncodeTestPackets does the
 * encoding and returns the packets one by one; the public functions differ in what they make of
 * them: one bit stream, blocks end to end, or the packets as they are. An encoder that is absent
 * or fails to open gives an empty result, not an exception, so callers have to check for that.
 */
#include "tests/support/test_sound_codecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <memory>

namespace tarveny::test {
namespace {

// The library's free functions take the pointer's address and null it; here that is only the
// deleter's own parameter.
struct TestEncoderContextFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct TestEncoderFrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct TestEncoderPacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Encodes mono or interleaved samples with an encoder of libavcodec, one frame of the
// encoder's size at a time (the last one filled up with silence), and gives each packet.
std::vector<std::vector<uint8_t>> EncodeTestPackets(const char* encoderName, std::span<const int16_t> pcm,
                                                    int sampleRate, int channels,
                                                    int framesPerPacket = 0) {
    // This setting holds for the whole process and stays in force after the call.
    av_log_set_level(AV_LOG_QUIET);
    const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName);
    if (encoder == nullptr) {
        return {};
    }
    std::unique_ptr<AVCodecContext, TestEncoderContextFreer> context(avcodec_alloc_context3(encoder));
    context->sample_rate = sampleRate;
    av_channel_layout_default(&context->ch_layout, channels);
    // The copy loop below knows 16-bit samples and otherwise writes floats, all into the first
    // data plane. An encoder with another first format, or a planar one with several channels,
    // would need its own branch.
    context->sample_fmt = encoder->sample_fmts[0];
    if (framesPerPacket > 0) {
        // A private option of the encoder, to be set before it is opened. With 0 the encoder keeps
        // its default.
        av_opt_set_int(context->priv_data, "frames_per_packet", framesPerPacket, 0);
    }
    if (avcodec_open2(context.get(), encoder, nullptr) < 0) {
        return {};
    }
    std::unique_ptr<AVFrame, TestEncoderFrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, TestEncoderPacketFreer> packet(av_packet_alloc());
    std::vector<std::vector<uint8_t>> packets;
    // Takes packets until the encoder wants more input or has ended. The bytes are copied because
    // the packet is reused.
    const auto drain = [&] {
        while (avcodec_receive_packet(context.get(), packet.get()) == 0) {
            packets.emplace_back(packet->data, packet->data + packet->size);
            av_packet_unref(packet.get());
        }
    };
    // frame_size is set by opening the encoder and counts samples per channel: 4096 in stereo
    // makes 8192 values.
    const std::size_t frameSamples = static_cast<std::size_t>(context->frame_size) * static_cast<std::size_t>(channels);
    for (std::size_t start = 0; start < pcm.size(); start += frameSamples) {
        // The unref at the end of each round clears these fields, and av_frame_get_buffer needs
        // them to size the buffer, so they are set every time.
        frame->nb_samples = context->frame_size;
        frame->format = context->sample_fmt;
        frame->sample_rate = sampleRate;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0) {
            return {};
        }
        const std::size_t count = std::min(frameSamples, pcm.size() - start);
        for (std::size_t index = 0; index < frameSamples; ++index) {
            // With 10000 mono samples and frames of 4096, the third frame gets 1808 samples and
            // 2288 zeros.
            const int16_t sample = index < count ? pcm[start + index] : int16_t{0};
            if (context->sample_fmt == AV_SAMPLE_FMT_S16) {
                reinterpret_cast<int16_t*>(frame->data[0])[index] = sample;
            } else {
                reinterpret_cast<float*>(frame->data[0])[index] = static_cast<float>(sample) / 32768.0F;
            }
        }
        if (avcodec_send_frame(context.get(), frame.get()) < 0) {
            return {};
        }
        av_frame_unref(frame.get());
        drain();
    }
    // A null frame tells the encoder that the input has ended, so it gives out what it still
    // holds.
    avcodec_send_frame(context.get(), nullptr);
    drain();
    return packets;
}

// Copies `count` bits of a packet from bit `from` on (most significant bit first).
void AppendTestBits(std::span<const uint8_t> source, std::size_t from, std::size_t count,
                    std::vector<uint8_t>& target, std::size_t& targetBits) {
    for (std::size_t bit = from; bit < from + count; ++bit) {
        // target and targetBits go together and start out empty and 0; a new zero byte is added at
        // each multiple of 8.
        if (targetBits % 8 == 0) {
            target.push_back(0);
        }
        // Bit 10 is in byte 1, shifted down by 5.
        const bool set = (source[bit / 8] >> (7 - bit % 8)) & 1;
        target.back() = static_cast<uint8_t>(target.back() | (set ? 1 << (7 - targetBits % 8) : 0));
        ++targetBits;
    }
}

}  // namespace

std::vector<uint8_t> EncodeSwfAdpcm(std::span<const int16_t> pcm, int sampleRate, int channels) {
    const std::vector<std::vector<uint8_t>> packets = EncodeTestPackets("adpcm_swf", pcm, sampleRate, channels);
    if (packets.empty()) {
        return {};
    }
    // Each encoder packet is a stream of its own (code size, one packet of 4096 frames);
    // one stream has the code size once and the packets' bits end to end.
    constexpr std::size_t kPacketFrames = 4096;
    constexpr std::size_t kCodeBits = 4;
    const auto frames = static_cast<std::size_t>(pcm.size()) / static_cast<std::size_t>(channels);
    std::vector<uint8_t> stream;
    std::size_t streamBits = 0;
    AppendTestBits(packets.front(), 0, 2, stream, streamBits);
    for (std::size_t index = 0; index < packets.size(); ++index) {
        // Leaves out the silence that filled up the last packet: 10000 frames are taken as 4096,
        // 4096 and 1808.
        const std::size_t packetFrames = std::min(kPacketFrames, frames - index * kPacketFrames);
        // The first frame takes 22 bits a channel and each later one 4: a full mono packet has 22
        // + 4095 × 4 = 16402 bits. That is no whole number of bytes, so the packets are joined bit
        // by bit.
        const std::size_t bits = static_cast<std::size_t>(channels) * (22 + (packetFrames - 1) * kCodeBits);
        AppendTestBits(packets[index], 2, bits, stream, streamBits);
    }
    return stream;
}

std::vector<uint8_t> EncodeNellymoser(std::span<const int16_t> pcm, int sampleRate) {
    std::vector<uint8_t> blocks;
    // Blocks follow each other without separators, and the last one includes the silence it was
    // filled up with.
    for (const std::vector<uint8_t>& packet : EncodeTestPackets("nellymoser", pcm, sampleRate, 1)) {
        blocks.insert(blocks.end(), packet.begin(), packet.end());
    }
    return blocks;
}

std::vector<std::vector<uint8_t>> EncodeSpeexPackets(std::span<const int16_t> pcm, int framesPerPacket) {
    // The samples are taken as 16 kHz mono. Packets stay separate, so their boundaries are kept.
    return EncodeTestPackets("libspeex", pcm, 16000, 1, framesPerPacket);
}

}  // namespace tarveny::test
