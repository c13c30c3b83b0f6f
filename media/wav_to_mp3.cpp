/*
 * Turns 16-bit WAV samples into an MP3 file in two ways: EncodeWavToMp3 streams chunks through the
 * encoder, while ResampleWavToMp3 holds the whole input and output in memory. Both open the
 * encoder with the source's rate and channels, encode, finish the encoder for its last bytes, and
 * commit the writer at the very end.
 */
#include "media/wav_to_mp3.h"

#include <cstring>
#include <vector>

#include "core/files/safe_file_writer.h"
#include "core/files/stdio_file.h"
#include "core/sound/mp3_encoder.h"
#include "media/wav_readers.h"

namespace tarveny {
namespace {

// The encoder takes 16-bit samples in one or two channels.
bool IsEncodable(int channels, int bitsPerSample) {
    return (channels == 1 || channels == 2) && bitsPerSample == 16;
}

bool OpenEncoder(Mp3Encoder& encoder, int sampleRate, int channels) {
    return encoder.Open(sampleRate, channels == 2 ? Mp3ChannelMode::Stereo : Mp3ChannelMode::Mono);
}

}  // namespace

bool EncodeWavToMp3(const std::string& wavPath, const std::string& mp3Path) {
    StdioFile wav = OpenFileForReading(wavPath);
    WavLayout layout;
    if (!wav || !SeekWavData(wav.get(), &layout) ||
        !IsEncodable(layout.format.channels, layout.format.bitsPerSample)) {
        return false;
    }
    Mp3Encoder encoder;
    if (!OpenEncoder(encoder, static_cast<int>(layout.format.sampleRate), layout.format.channels)) {
        return false;
    }
    // Through a temporary file: a failed encoding leaves no partial MP3 and keeps an old one.
    SafeFileWriter mp3(mp3Path);
    const size_t chunkSamples = static_cast<size_t>(encoder.GetSamplesPerChunk());
    std::vector<int16_t> samples(chunkSamples);
    std::vector<uint8_t> output;
    // Counts the samples of both channels together: 4000 bytes of stereo data are 2000 samples, or
    // 1000 frames.
    uint64_t samplesLeft = layout.dataSize / sizeof(int16_t);
    bool ok = true;
    while (ok && samplesLeft > 0) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(chunkSamples, samplesLeft));
        // A file shorter than its data chunk says gives only the samples it holds.
        const size_t got = std::fread(samples.data(), sizeof(int16_t), wanted, wav.get());
        // Running out of input early is no failure; what was encoded so far is still finished and
        // committed.
        if (got == 0) {
            break;
        }
        // Emptied before each use, so a write holds only the bytes of the current step.
        output.clear();
        ok = encoder.Encode(std::span(samples).first(got), output) && mp3.Write(output);
        samplesLeft -= got;
    }
    output.clear();
    // The chain stops at the first failure, and without Commit the file at the path is not
    // replaced.
    return ok && encoder.Finish(output) && mp3.Write(output) && mp3.Commit();
}

bool ResampleWavToMp3(const std::string& wavPath, const std::string& mp3Path) {
    WavHeader header;
    std::vector<uint8_t> data;
    if (!ReadWavFile(wavPath, header, data) || !IsEncodable(header.channels, header.bytesPerSample * 8)) {
        return false;
    }
    Mp3Encoder encoder;
    if (!OpenEncoder(encoder, header.sampleRate, header.channels)) {
        return false;
    }
    std::vector<int16_t> samples(data.size() / sizeof(int16_t));
    std::memcpy(samples.data(), data.data(), samples.size() * sizeof(int16_t));
    std::vector<uint8_t> music;
    std::vector<uint8_t> tail;
    // All encoding is done before the writer exists, so a failure here does not touch the output
    // path. The tail is kept apart and must be written after the music.
    if (!encoder.Encode(samples, music) || !encoder.Finish(tail)) {
        return false;
    }
    SafeFileWriter mp3(mp3Path);
    return mp3.Write(music) && mp3.Write(tail) && mp3.Commit();
}

}  // namespace tarveny
