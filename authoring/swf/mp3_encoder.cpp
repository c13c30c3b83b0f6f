/*
 * Encodes 16-bit PCM into a bare constant-rate MP3 stream with LAME and indexes its frames. The
 * constructor checks the settings, and each Encode call then starts a LAME instance of its own, so
 * no encoder state passes from one sound to the next. Within a call the order is fixed: set the
 * options, initialise, encode all samples, flush, trim the buffer, and only then split it into
 * frames. SplitMp3Frames also works alone on any Layer III bytes, since it reads nothing but the
 * frame headers.
 */
#include "authoring/swf/mp3_encoder.h"

#include <lame/lame.h>

#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarveny {
namespace {

// Lets the smart pointer close the encoder on every way out of Encode, the throwing ones included.
struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using LamePointer = std::unique_ptr<lame_global_flags, LameDeleter>;

bool IsSwfMp3Rate(int32_t rate) {
    return rate == 11025 || rate == 22050 || rate == 44100;
}

// Layer III bit rates in kbit/s by the header's index, for MPEG-1 and for MPEG-2/2.5.
constexpr std::array<uint16_t, 15> kMpeg1Bitrates{0,   32,  40,  48,  56,  64,  80, 96,
                                                  112, 128, 160, 192, 224, 256, 320};
constexpr std::array<uint16_t, 15> kMpeg2Bitrates{0,  8,  16, 24,  32,  40,  48, 56,
                                                  64, 80, 96, 112, 128, 144, 160};
// MPEG-1 rates in header index order; MPEG-2 has half and MPEG-2.5 a quarter of each, so 44100
// also yields 22050 and 11025.
constexpr std::array<uint32_t, 3> kMpeg1Rates{44100, 48000, 32000};

// The size of the frame whose 4-byte header starts at bytes, or 0 when it is none.
std::size_t FrameSize(std::span<const uint8_t> bytes) {
    // A header starts with eleven set bits: the whole first byte and the top three bits of the
    // second.
    if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) {
        return 0;
    }
    const unsigned version = (bytes[1] >> 3) & 0x03;  // 0: 2.5, 2: 2, 3: 1
    const unsigned layer = (bytes[1] >> 1) & 0x03;    // 1: layer III
    const unsigned bitrateIndex = bytes[2] >> 4;
    const unsigned rateIndex = (bytes[2] >> 2) & 0x03;
    const unsigned padding = (bytes[2] >> 1) & 0x01;
    // Turns away the reserved version, the other layers, the free-format and invalid bit rates and
    // the reserved sample rate. This also keeps both indexes inside their tables and the rate from
    // being zero.
    if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return 0;
    }
    const bool mpeg1 = version == 3;
    const uint32_t divisor = version == 3 ? 1 : (version == 2 ? 2 : 4);
    const uint32_t rate = kMpeg1Rates[rateIndex] / divisor;
    const uint32_t kbps = mpeg1 ? kMpeg1Bitrates[bitrateIndex] : kMpeg2Bitrates[bitrateIndex];
    // A frame holds 1152 samples in MPEG-1 and 576 otherwise; divided by 8 bits and multiplied by
    // 1000 for kbit/s, that gives 144000 and 72000. At 128 kbit/s and 44100 Hz the size is
    // 18432000 / 44100 = 417 bytes, rounded down, or 418 with padding.
    const uint32_t factor = mpeg1 ? 144000 : 72000;
    return factor * kbps / rate + padding;
}

}  // namespace

std::vector<Mp3Frame> SplitMp3Frames(std::span<const uint8_t> bytes) {
    std::vector<Mp3Frame> frames;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::size_t size = FrameSize(bytes.subspan(offset));
        // A size of 0 means no header, and a size beyond the remaining bytes means a cut-off
        // frame. Either ends the walk, so each recorded frame lies wholly inside bytes and offset
        // always moves forward.
        if (size == 0 || size > bytes.size() - offset) {
            break;
        }
        frames.push_back(Mp3Frame{offset, size});
        offset += size;
    }
    return frames;
}

Mp3Encoder::Mp3Encoder(const Mp3EncoderSettings& settings) : settings_(settings) {
    if (!IsSwfMp3Rate(settings.sampleRate)) {
        throw std::invalid_argument("Mp3Encoder: " + std::to_string(settings.sampleRate) +
                                    " Hz is not 11025, 22050 or 44100 Hz");
    }
    if (settings.bitrateKbps < 8 || settings.bitrateKbps > 320) {
        throw std::invalid_argument("Mp3Encoder: the bit rate must lie between 8 and 320 kbit/s");
    }
}

Mp3Audio Mp3Encoder::Encode(std::span<const int16_t> pcm) const {
    // The enumerators equal their channel counts, so the cast gives 1 or 2 and the remainder test
    // can fail only for stereo.
    const auto channels = static_cast<std::size_t>(settings_.channels);
    if (pcm.size() % channels != 0) {
        throw std::invalid_argument("Mp3Encoder: stereo PCM needs a right sample for each left one");
    }
    const std::size_t sampleCount = pcm.size() / channels;
    // Half of the int range leaves room for the output buffer of 1.25 times the samples plus 14400
    // bytes, whose size is also passed to LAME as an int.
    if (sampleCount > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
        throw std::invalid_argument("Mp3Encoder: too many samples for one sound");
    }

    LamePointer lame(lame_init());
    if (!lame) {
        throw std::runtime_error("Mp3Encoder: LAME could not be started");
    }
    // Equal input and output rates keep LAME from choosing another output rate by itself.
    lame_set_in_samplerate(lame.get(), settings_.sampleRate);
    lame_set_out_samplerate(lame.get(), settings_.sampleRate);
    lame_set_num_channels(lame.get(), static_cast<int>(channels));
    lame_set_mode(lame.get(), settings_.channels == Mp3Channels::Mono ? MONO : JOINT_STEREO);
    lame_set_brate(lame.get(), settings_.bitrateKbps);
    // SWF players take every byte of a sound for audio frames: no Xing/Info frame and no
    // ID3 tag may stand among them.
    lame_set_bWriteVbrTag(lame.get(), 0);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    // Must follow the setters above, as LAME works out its internal setup from them here.
    if (lame_init_params(lame.get()) < 0) {
        throw std::runtime_error("Mp3Encoder: LAME refused the settings");
    }

    const int samples = static_cast<int>(sampleCount);
    // LAME's own bound for the output of one call, plus room for the flush.
    std::vector<uint8_t> bytes(sampleCount + sampleCount / 4 + 7200 + 7200);
    // Mono passes the same samples as left and right; stereo uses the interleaved call. In both,
    // the count is per channel, not the length of pcm.
    const int written =
        channels == 1
            ? lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), samples, bytes.data(),
                                 static_cast<int>(bytes.size()))
            // LAME only reads the samples, though its interleaved call takes them non-const.
            : lame_encode_buffer_interleaved(lame.get(), const_cast<short*>(pcm.data()), samples,
                                             bytes.data(), static_cast<int>(bytes.size()));
    if (written < 0) {
        throw std::runtime_error("Mp3Encoder: LAME failed to encode");
    }
    // LAME holds back samples until a frame is full, so the flush is needed to get the end of the
    // sound. It writes straight after the bytes already produced.
    const int flushed = lame_encode_flush(lame.get(), bytes.data() + written,
                                          static_cast<int>(bytes.size()) - written);
    if (flushed < 0) {
        throw std::runtime_error("Mp3Encoder: LAME failed to finish the stream");
    }
    bytes.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(flushed));

    Mp3Audio audio;
    // Split before the move below empties bytes. Frames hold offsets, not pointers, so they stay
    // valid for the moved data.
    audio.frames = SplitMp3Frames(bytes);
    audio.bytes = std::move(bytes);
    audio.sampleRate = settings_.sampleRate;
    audio.channels = static_cast<uint8_t>(channels);
    audio.sampleCount = static_cast<uint32_t>(sampleCount);
    audio.samplesPerFrame = static_cast<uint32_t>(lame_get_framesize(lame.get()));
    audio.encoderDelay = static_cast<uint16_t>(lame_get_encoder_delay(lame.get()));
    return audio;
}

}  // namespace tarveny
