#include "media/wav_to_mp3.h"

#include <cstring>
#include <vector>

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

bool WriteBytes(std::FILE* file, const std::vector<uint8_t>& bytes) {
    return WriteAll(file, bytes.data(), bytes.size());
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
    StdioFile mp3 = OpenStdioFile(mp3Path, "wb");
    if (!mp3) {
        return false;
    }
    const size_t chunkSamples = static_cast<size_t>(encoder.GetSamplesPerChunk());
    std::vector<int16_t> samples(chunkSamples);
    std::vector<uint8_t> output;
    uint64_t samplesLeft = layout.dataSize / sizeof(int16_t);
    bool ok = true;
    while (ok && samplesLeft > 0) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(chunkSamples, samplesLeft));
        // A file shorter than its data chunk says gives only the samples it holds.
        const size_t got = std::fread(samples.data(), sizeof(int16_t), wanted, wav.get());
        if (got == 0) {
            break;
        }
        output.clear();
        ok = encoder.Encode(std::span(samples).first(got), output) && WriteBytes(mp3.get(), output);
        samplesLeft -= got;
    }
    output.clear();
    ok = ok && encoder.Finish(output) && WriteBytes(mp3.get(), output);
    return CloseStdioFile(mp3) && ok;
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
    if (!encoder.Encode(samples, music) || !encoder.Finish(tail)) {
        return false;
    }
    StdioFile mp3 = OpenStdioFile(mp3Path, "wb");
    if (!mp3) {
        return false;
    }
    const bool ok = WriteBytes(mp3.get(), music) && WriteBytes(mp3.get(), tail);
    return CloseStdioFile(mp3) && ok;
}

}  // namespace tarveny
