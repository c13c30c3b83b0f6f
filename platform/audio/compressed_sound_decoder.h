#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tarveny {

// The compressed sound formats a movie may carry besides MP3.
enum class CompressedSoundCodec {
    Adpcm = 1,   // the movie format's own ADPCM, 2 to 5 bits a sample
    Nellymoser,  // mono, at any rate
    Speex,       // mono wideband, 16 kHz
};

// Decodes ADPCM, Nellymoser and Speex sound data through libavcodec. The library is
// loaded at the first decoder made, not linked: most programs that play movies never meet
// such a sound, and the self-running viewer must not carry the library with it. Without
// the library (or its decoder) no decoder is made. One thread at a time per decoder;
// decoders on different threads are independent.
class CompressedSoundDecoder {
public:
    // A decoder for sound of that codec at the rate (Hz) and channel count (1 or 2) the
    // movie states; nullptr when libavcodec or the codec's decoder is missing or refuses
    // the format.
    static std::unique_ptr<CompressedSoundDecoder> Create(CompressedSoundCodec codec,
                                                          int32_t sampleRate, int channels);
    // True when libavcodec could be loaded and has the codec's decoder.
    static bool IsAvailable(CompressedSoundCodec codec);

    ~CompressedSoundDecoder();
    CompressedSoundDecoder(const CompressedSoundDecoder&) = delete;
    CompressedSoundDecoder& operator=(const CompressedSoundDecoder&) = delete;

    int Channels() const { return channels_; }

    // Decodes one packet (a whole event sound, or one stream block) and appends its
    // samples, interleaved 16-bit with Channels() channels at the stated rate. At most
    // `maxFrames` sample frames are decoded: data beyond what they can take is not read.
    // False when the packet did not decode (nothing is appended); the decoder stays
    // usable for the next packet.
    bool DecodePacket(std::span<const uint8_t> packet, int64_t maxFrames,
                      std::vector<int16_t>& samples);

private:
    struct State;
    CompressedSoundDecoder(CompressedSoundCodec codec, int channels, std::unique_ptr<State> state);

    CompressedSoundCodec codec_;
    int channels_;
    std::unique_ptr<State> state_;
};

}  // namespace tarveny
