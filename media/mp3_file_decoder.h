#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/files/stdio_file.h"
#include "platform/audio/mp3_decoder.h"

namespace tarveny {

// Decodes an MP3 file to interleaved 16-bit PCM piece by piece, from its first frame on,
// with the channels and rate of that frame.
class Mp3FileDecoder {
public:
    // False when the file cannot be opened or holds no recognisable MP3 stream.
    bool Open(const std::string& path);

    int GetChannels() const { return channels_; }
    int GetSampleRate() const { return sampleRate_; }

    // Appends up to `frames` frames to the samples; returns the frames appended, 0 at the
    // end of the stream (or where the decoder can go no further).
    int64_t Read(std::vector<int16_t>& samples, int64_t frames);

private:
    // Decodes one more frame into pending_; false at the end.
    bool DecodeMore();
    // Puts the frame's first samples of each channel into pending_, interleaved.
    void Interleave(int samples);

    StdioFile file_;
    Mp3Decoder decoder_;
    Mp3StreamInfo info_;
    Mp3PcmFrame frame_;
    std::vector<uint8_t> piece_;
    std::vector<int16_t> pending_;
    size_t pendingStart_ = 0;
    int channels_ = 0;
    int sampleRate_ = 0;
    bool ended_ = true;
};

// Decodes an MP3 file into a 16-bit WAV at the stream's rate and channels. False when the
// MP3 holds no stream or no sample, or the WAV cannot be written (a file at the WAV path
// then stays as it was: the WAV is written through a temporary file).
bool DecodeMp3ToWav(const std::string& mp3Path, const std::string& wavPath);

}  // namespace tarveny
