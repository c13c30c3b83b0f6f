#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Sound coded at test time by libavcodec's encoders, laid out as a movie stores it.
namespace tarveny::test {

// ADPCM of interleaved 16-bit samples: one stream of the 2-bit code size followed by
// packets of 4096 sample frames, as a DefineSound or one stream block holds it. Empty
// when the encoder is missing.
std::vector<uint8_t> EncodeSwfAdpcm(std::span<const int16_t> pcm, int sampleRate, int channels);

// Nellymoser of mono samples: blocks of 64 bytes for 256 samples each, the last one filled
// up with silence. Empty when the encoder is missing.
std::vector<uint8_t> EncodeNellymoser(std::span<const int16_t> pcm, int sampleRate);

// Speex (wideband, 16 kHz) of mono samples in packets of `framesPerPacket` frames of 320
// samples. Empty when the encoder is missing.
std::vector<std::vector<uint8_t>> EncodeSpeexPackets(std::span<const int16_t> pcm, int framesPerPacket);

}  // namespace tarveny::test
