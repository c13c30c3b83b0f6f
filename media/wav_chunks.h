#pragma once

#include <cstdint>
#include <cstdio>

#include "media/wave_format.h"

namespace tarveny {

// Where a WAV file keeps its format and its samples.
struct WavLayout {
    // The file's record, with the block align set to the bytes per frame.
    WaveFormatRecord format;
    uint64_t dataOffset = 0;
    // Bytes of sample data, cut to the whole frames that the file holds.
    uint64_t dataSize = 0;

    // Bytes per frame from the channels and the sample size (whole bytes per sample).
    uint32_t BytesPerFrame() const;
};

enum class WavLayoutResult {
    Found = 1,
    NoRiffWave,     // the file does not begin with a RIFF chunk of form "WAVE"
    NoFormat,       // no "fmt " chunk
    FormatPastEnd,  // the "fmt " chunk runs past the end of the file
    // Under 16 bytes, not PCM, no rate or one above INT32_MAX (the readers' rates are
    // ints), or no (or over 65535) bytes per frame.
    BadFormat,
    NoData,  // no "data" chunk after the format
};

// Walks the RIFF chunks by their sizes (with the pad byte after an odd size) to the
// "fmt " chunk and the first "data" chunk after it. A "data" chunk that runs past the end
// of the file is cut to the whole frames present; any other chunk that does ends the walk.
WavLayoutResult WalkWavChunks(std::FILE* file, uint64_t fileSize, WavLayout& layout);

// The letter scan: slides a 4-byte window over the file to "WAVE", then "fmt ", then
// "data", wherever the letters first occur, also inside other chunks. Reads files whose
// chunk sizes are broken.
WavLayoutResult ScanWavChunks(std::FILE* file, uint64_t fileSize, WavLayout& layout);

// The walk, and the scan when the walk fails. Leaves the file at the first sample byte
// when found.
WavLayoutResult LocateWavData(std::FILE* file, WavLayout& layout);

}  // namespace tarveny
