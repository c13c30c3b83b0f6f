#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/sound/pcm_resampler.h"
#include "core/swf/swf_sound_format.h"
#include "platform/audio/mp3_decoder.h"

namespace tarveny {

// Turns a movie's sound data, MP3 frames or uncompressed PCM, into interleaved 16-bit
// stereo at the mixing rate, piece by piece: the MP3 decoder and the resampler carry over
// from one piece to the next, so pieces sound as the whole would. Output past a limit of
// sample frames is dropped. MP3 output starts after the decoder's own delay, and a frame
// that does not decode plays as silence of its length. Other formats (ADPCM, Nellymoser,
// Speex) are not decoded.
class SoundPcmDecoder {
public:
    SoundPcmDecoder(const SwfSoundFlags& flags, int64_t maxOutputFrames);
    SoundPcmDecoder(const SoundPcmDecoder&) = delete;
    SoundPcmDecoder& operator=(const SoundPcmDecoder&) = delete;

    static bool Supports(uint8_t formatCode);
    bool IsSupported() const { return supported_; }

    // Source sample frames to drop before the next decoded ones (an MP3's seek samples),
    // or, for a negative count, source frames of silence to put first.
    void Skip(int64_t sourceFrames);
    // Appends what the piece of data completes.
    void Decode(std::span<const uint8_t> data, std::vector<int16_t>& output);
    // Appends what the resampler still holds; later pieces start afresh.
    void Finish(std::vector<int16_t>& output);
    // False once an MP3 stream was found undecodable; it then gives nothing more.
    bool IsDecodable() const { return decodable_; }

private:
    void DecodeMp3(std::span<const uint8_t> data, std::vector<int16_t>& stereo);
    // False once the decoder failed.
    bool DecodeMp3Piece(std::span<const uint8_t> bytes, std::vector<int16_t>& stereo);
    void Resample(std::span<const int16_t> stereo, std::vector<int16_t>& output);
    void Append(std::span<const int16_t> stereo, std::vector<int16_t>& output) const;

    SwfSoundFlags flags_;
    int64_t maxOutputSamples_;
    bool supported_;
    int32_t sourceRate_;
    bool decodable_ = true;
    int64_t skipFrames_ = 0;
    std::optional<Mp3Decoder> mp3_;
    std::optional<PcmResampler> resampler_;
    Mp3PcmFrame frame_;
    Mp3StreamInfo info_;
};

}  // namespace tarveny
