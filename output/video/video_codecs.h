#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "output/video/bitmap_info.h"

namespace tarveny {

// The AVI compressors the program offers, in place of the installed Video for Windows ones.
struct VideoCompressor {
    uint32_t fourcc;
    const char* encoder;  // libavcodec's encoder
    const char* name;     // shown to the user
    // How many times smaller than the raw frames the compressor's frames usually come out,
    // at its lowest (for the estimate of the space a video takes).
    int32_t usualRatio;
};

// Every compressor offered, in the order the chooser lists them.
std::span<const VideoCompressor> VideoCompressors();

// The compressor of a FOURCC; nullptr for 'DIB ', 0 and unknown codes.
const VideoCompressor* FindVideoCompressor(uint32_t fourcc);

// 'XVID': fast and small; libavcodec's Cinepak is far slower than real time.
uint32_t GetDefaultVideoCodec();

// Any code other than 0 and 'DIB '.
bool IsCompressedCodec(uint32_t fourcc);

// How many times smaller than raw frames the code's frames usually are: 1 uncompressed.
int32_t UsualCompressionRatio(uint32_t fourcc);

// "<Uncompressed>", the compressor's name, or "Unknown".
std::string GetCodecName(uint32_t fourcc);

// Whether frames of the format can be written with the compressor: always uncompressed;
// otherwise when the compressor's encoder opens for the frame size.
bool CodecAcceptsFormat(uint32_t fourcc, const BitmapInfo& format);

}  // namespace tarveny
