#include "platform/audio/compressed_sound_decoder.h"

#include <dlfcn.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

namespace tarveny {

// The few libavcodec and libavutil functions the decoders call, looked up once. Only the
// declarations of the headers are used; the library itself is opened by its versioned
// name, so the one it was built against (or none) is taken.
struct LibavSoundFunctions {
    decltype(&avcodec_find_decoder_by_name) findDecoderByName = nullptr;
    decltype(&avcodec_alloc_context3) allocContext = nullptr;
    decltype(&avcodec_open2) open = nullptr;
    decltype(&avcodec_free_context) freeContext = nullptr;
    decltype(&avcodec_send_packet) sendPacket = nullptr;
    decltype(&avcodec_receive_frame) receiveFrame = nullptr;
    decltype(&avcodec_flush_buffers) flushBuffers = nullptr;
    decltype(&av_packet_alloc) packetAlloc = nullptr;
    decltype(&av_packet_free) packetFree = nullptr;
    decltype(&av_frame_alloc) frameAlloc = nullptr;
    decltype(&av_frame_free) frameFree = nullptr;
    decltype(&av_frame_unref) frameUnref = nullptr;
    decltype(&av_channel_layout_default) defaultLayout = nullptr;
    decltype(&av_log_set_level) setLogLevel = nullptr;

    bool loaded = false;
};

namespace {

template <typename Function>
bool LookUpLibavSymbol(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

const LibavSoundFunctions& LibavSound() {
    static LibavSoundFunctions functions;
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string name = "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR);
        // Kept open for the life of the process: decoders may be made at any time.
        void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return;
        }
        LibavSoundFunctions found;
        found.loaded =
            LookUpLibavSymbol(library, "avcodec_find_decoder_by_name", found.findDecoderByName) &&
            LookUpLibavSymbol(library, "avcodec_alloc_context3", found.allocContext) &&
            LookUpLibavSymbol(library, "avcodec_open2", found.open) &&
            LookUpLibavSymbol(library, "avcodec_free_context", found.freeContext) &&
            LookUpLibavSymbol(library, "avcodec_send_packet", found.sendPacket) &&
            LookUpLibavSymbol(library, "avcodec_receive_frame", found.receiveFrame) &&
            LookUpLibavSymbol(library, "avcodec_flush_buffers", found.flushBuffers) &&
            LookUpLibavSymbol(library, "av_packet_alloc", found.packetAlloc) &&
            LookUpLibavSymbol(library, "av_packet_free", found.packetFree) &&
            LookUpLibavSymbol(library, "av_frame_alloc", found.frameAlloc) &&
            LookUpLibavSymbol(library, "av_frame_free", found.frameFree) &&
            LookUpLibavSymbol(library, "av_frame_unref", found.frameUnref) &&
            LookUpLibavSymbol(library, "av_channel_layout_default", found.defaultLayout) &&
            LookUpLibavSymbol(library, "av_log_set_level", found.setLogLevel);
        if (found.loaded) {
            // Damaged sound is the player's to count, not the library's to print.
            found.setLogLevel(AV_LOG_QUIET);
            functions = found;
        }
    });
    return functions;
}

// The decoder names to try, best first: libspeex decodes every frame of a packet, the
// native Speex decoder only the first.
std::vector<const char*> CompressedSoundDecoderNames(CompressedSoundCodec codec) {
    switch (codec) {
    case CompressedSoundCodec::Adpcm:
        return {"adpcm_swf"};
    case CompressedSoundCodec::Nellymoser:
        return {"nellymoser"};
    case CompressedSoundCodec::Speex:
        return {"libspeex", "speex"};
    }
    return {};
}

const AVCodec* FindCompressedSoundDecoder(const LibavSoundFunctions& av, CompressedSoundCodec codec) {
    for (const char* name : CompressedSoundDecoderNames(codec)) {
        if (const AVCodec* decoder = av.findDecoderByName(name)) {
            return decoder;
        }
    }
    return nullptr;
}

// The most bytes that `frames` sample frames can take, so that a packet far longer than
// its sound is not decoded in full: ADPCM packs at least two bits a sample plus a header
// of 22 bits a channel every 4096 frames; Nellymoser 256 frames in 64 bytes; Speex at
// most about 44 kbit/s at 16 kHz, well under a byte a frame.
int64_t CompressedSoundMaxPacketBytes(CompressedSoundCodec codec, int64_t frames, int channels) {
    constexpr int64_t kSlackBytes = 64;
    switch (codec) {
    case CompressedSoundCodec::Adpcm:
        return (frames * channels * 5 + (frames / 4096 + 1) * channels * 22) / 8 + kSlackBytes;
    case CompressedSoundCodec::Nellymoser:
        return (frames / 256 + 1) * 64;
    case CompressedSoundCodec::Speex:
        return frames + kSlackBytes;
    }
    return 0;
}

int16_t ClampDecodedFloatSample(float value) {
    const float scaled = std::round(value * 32767.0F);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0F, 32767.0F));
}

// Appends up to `frames` frames of a decoded frame as interleaved 16-bit samples; false
// for a sample format none of these decoders gives.
bool AppendDecodedFrame(const AVFrame& frame, int channels, int64_t frames,
                        std::vector<int16_t>& samples) {
    const auto format = static_cast<AVSampleFormat>(frame.format);
    for (int64_t index = 0; index < frames; ++index) {
        for (int channel = 0; channel < channels; ++channel) {
            switch (format) {
            case AV_SAMPLE_FMT_S16:
                samples.push_back(reinterpret_cast<const int16_t*>(frame.data[0])[index * channels + channel]);
                break;
            case AV_SAMPLE_FMT_S16P:
                samples.push_back(reinterpret_cast<const int16_t*>(frame.extended_data[channel])[index]);
                break;
            case AV_SAMPLE_FMT_FLT:
                samples.push_back(ClampDecodedFloatSample(reinterpret_cast<const float*>(frame.data[0])[index * channels + channel]));
                break;
            case AV_SAMPLE_FMT_FLTP:
                samples.push_back(ClampDecodedFloatSample(reinterpret_cast<const float*>(frame.extended_data[channel])[index]));
                break;
            default:
                return false;
            }
        }
    }
    return true;
}

}  // namespace

struct CompressedSoundDecoder::State {
    const LibavSoundFunctions* av = nullptr;
    AVCodecContext* context = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    std::vector<uint8_t> padded;

    ~State() {
        if (av == nullptr) {
            return;
        }
        av->frameFree(&frame);
        av->packetFree(&packet);
        av->freeContext(&context);
    }
};

bool CompressedSoundDecoder::IsAvailable(CompressedSoundCodec codec) {
    const LibavSoundFunctions& av = LibavSound();
    return av.loaded && FindCompressedSoundDecoder(av, codec) != nullptr;
}

std::unique_ptr<CompressedSoundDecoder> CompressedSoundDecoder::Create(CompressedSoundCodec codec,
                                                                       int32_t sampleRate,
                                                                       int channels) {
    if (sampleRate <= 0 || channels < 1 || channels > 2) {
        return nullptr;
    }
    const LibavSoundFunctions& av = LibavSound();
    if (!av.loaded) {
        return nullptr;
    }
    const AVCodec* decoder = FindCompressedSoundDecoder(av, codec);
    if (decoder == nullptr) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->av = &av;
    state->context = av.allocContext(decoder);
    state->packet = av.packetAlloc();
    state->frame = av.frameAlloc();
    if (state->context == nullptr || state->packet == nullptr || state->frame == nullptr) {
        return nullptr;
    }
    state->context->sample_rate = sampleRate;
    av.defaultLayout(&state->context->ch_layout, channels);
    if (av.open(state->context, decoder, nullptr) < 0) {
        return nullptr;
    }
    return std::unique_ptr<CompressedSoundDecoder>(
        new CompressedSoundDecoder(codec, channels, std::move(state)));
}

CompressedSoundDecoder::CompressedSoundDecoder(CompressedSoundCodec codec, int channels,
                                               std::unique_ptr<State> state)
    : codec_(codec), channels_(channels), state_(std::move(state)) {}

CompressedSoundDecoder::~CompressedSoundDecoder() = default;

bool CompressedSoundDecoder::DecodePacket(std::span<const uint8_t> packet, int64_t maxFrames,
                                          std::vector<int16_t>& samples) {
    if (packet.empty() || maxFrames <= 0) {
        return false;
    }
    const LibavSoundFunctions& av = *state_->av;
    const auto taken = static_cast<std::size_t>(
        std::min<int64_t>(static_cast<int64_t>(packet.size()), CompressedSoundMaxPacketBytes(codec_, maxFrames, channels_)));
    // The decoders may read a little past the end: the library asks for zeroed padding.
    state_->padded.assign(taken + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::memcpy(state_->padded.data(), packet.data(), taken);
    AVPacket& input = *state_->packet;
    input.data = state_->padded.data();
    input.size = static_cast<int>(taken);
    const int sent = av.sendPacket(state_->context, &input);
    input.data = nullptr;
    input.size = 0;
    if (sent < 0) {
        return false;
    }
    const std::size_t before = samples.size();
    int64_t framesLeft = maxFrames;
    bool damaged = false;
    // A packet is decoded to its end: some decoders (libspeex) give the frames after the
    // first only when drained. The decoder is then flushed for the next packet.
    bool drained = false;
    while (true) {
        const int received = av.receiveFrame(state_->context, state_->frame);
        if (received == AVERROR(EAGAIN) && !drained) {
            drained = true;
            if (av.sendPacket(state_->context, nullptr) < 0) {
                break;
            }
            continue;
        }
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            break;
        }
        if (received < 0) {
            damaged = true;
            break;
        }
        const int64_t frames = std::min<int64_t>(state_->frame->nb_samples, framesLeft);
        const bool appended = state_->frame->ch_layout.nb_channels == channels_ &&
                              AppendDecodedFrame(*state_->frame, channels_, frames, samples);
        av.frameUnref(state_->frame);
        if (!appended) {
            damaged = true;
            break;
        }
        framesLeft -= frames;
    }
    av.flushBuffers(state_->context);
    if (damaged && samples.size() == before) {
        return false;
    }
    return samples.size() > before;
}

}  // namespace tarveny
