#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/wav_chunks.h"

namespace tarveny {

// The format and size of a WAV file's samples.
struct WavHeader {
    int channels = 0;
    int bytesPerSample = 0;
    int sampleRate = 0;
    int64_t frames = 0;
    uint64_t dataSize = 0;  // frames x channels x bytes per sample
};

// Reads the format and the sample count; false when the file cannot be opened, has no
// PCM format or no "data" chunk.
bool ReadWavHeader(const std::string& path, WavHeader& header);

// The same, and every sample byte.
bool ReadWavFile(const std::string& path, WavHeader& header, std::vector<uint8_t>& data);

// Moves an open file to its first sample byte; false when it has no PCM format or no
// "data" chunk. The layout, when given, receives the format and the data's place.
bool SeekWavData(std::FILE* file, WavLayout* layout = nullptr);

}  // namespace tarveny
