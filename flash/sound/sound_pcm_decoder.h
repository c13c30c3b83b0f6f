#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/sound/pcm_resampler.h"
#include "core/swf/swf_sound_format.h"
#include "platform/audio/compressed_sound_decoder.h"
#include "platform/audio/mp3_decoder.h"

namespace tarveny {

// Turns a movie's sound data (MP3 frames, uncompressed PCM, ADPCM, Nellymoser or Speex)
// into interleaved 16-bit stereo at the mixing rate, piece by piece: the decoder and the
// resampler carry over from one piece to the next, so pieces sound as the whole would.
// Output past a limit of sample frames is dropped. MP3 output starts after the decoder's
// own delay, and a frame that does not decode plays as silence of its length. A piece of
// ADPCM, Nellymoser or Speex (a whole event sound, or one stream block) that does not
// decode plays as silence of the piece's stated length and is counted.
class SoundPcmDecoder {
public:
    // `pieceSourceFrames` is the length, in frames at the sound's own rate, that a piece
    // of compressed data stands for when it does not decode: an event sound's stated
    // sample count, a stream's samples per block.
    SoundPcmDecoder(const SwfSoundFlags& flags, int64_t maxOutputFrames, int64_t pieceSourceFrames = 0);
    SoundPcmDecoder(const SoundPcmDecoder&) = delete;
    SoundPcmDecoder& operator=(const SoundPcmDecoder&) = delete;

    static bool Supports(uint8_t formatCode);
    // The rate (Hz) the sound's data is at: the flags' rate, but for the formats that name
    // their own (Nellymoser at 8 or 16 kHz, Speex).
    static int32_t SourceRateOf(const SwfSoundFlags& flags);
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
    // Pieces of compressed data that did not decode and played as silence.
    int64_t DamagedPieces() const { return damagedPieces_; }

private:
    void DecodeMp3(std::span<const uint8_t> data, std::vector<int16_t>& stereo);
    void DecodeCompressed(std::span<const uint8_t> data, std::vector<int16_t>& stereo);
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
    int64_t pieceSourceFrames_;
    int64_t damagedPieces_ = 0;
    std::optional<Mp3Decoder> mp3_;
    std::unique_ptr<CompressedSoundDecoder> compressed_;
    std::optional<PcmResampler> resampler_;
    Mp3PcmFrame frame_;
    Mp3StreamInfo info_;
};

}  // namespace tarveny
