/*
 * Keeps one fixed table of compressors and answers the questions about a FOURCC from it. The name,
 * the ratio and the size check go through the same lookup, so a new table row serves them all.
 * Uncompressed codes have no row and are handled apart.
 */
#include "output/video/video_codecs.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "output/video/fourcc.h"
#include "platform/video/video_file_writer.h"

namespace tarveny {
namespace {

// The ratios are those of show pictures at the quality the codec dialog keeps, rounded down.
constexpr std::array<VideoCompressor, 3> kCompressors = {{
    {kFourccXvid, "mpeg4", "MPEG-4 Part 2 (Xvid compatible)", 40},
    {kFourccMotionJpeg, "mjpeg", "Motion JPEG", 6},
    {kFourccCinepak, "cinepak", "Cinepak Codec", 10},
}};

}  // namespace

std::span<const VideoCompressor> VideoCompressors() {
    return kCompressors;
}

// The pointer leads into the static table, so it stays valid for the whole run and is not the
// caller's to free.
const VideoCompressor* FindVideoCompressor(uint32_t fourcc) {
    for (const VideoCompressor& compressor : kCompressors) {
        if (compressor.fourcc == fourcc) {
            return &compressor;
        }
    }
    return nullptr;
}

uint32_t GetDefaultVideoCodec() {
    return kFourccXvid;
}

bool IsCompressedCodec(uint32_t fourcc) {
    return fourcc != 0 && fourcc != kFourccUncompressed;
}

// Codes without a row count as raw size, which makes a space estimate too high rather than too
// low.
int32_t UsualCompressionRatio(uint32_t fourcc) {
    const VideoCompressor* compressor = FindVideoCompressor(fourcc);
    return compressor != nullptr ? compressor->usualRatio : 1;
}

std::string GetCodecName(uint32_t fourcc) {
    if (!IsCompressedCodec(fourcc)) {
        return "<Uncompressed>";
    }
    const VideoCompressor* compressor = FindVideoCompressor(fourcc);
    return compressor != nullptr ? compressor->name : "Unknown";
}

// The height is widened before its sign is dropped: -480 gives 480, and the lowest 32-bit value,
// whose positive does not fit, is capped at INT32_MAX.
bool CodecAcceptsFormat(uint32_t fourcc, const BitmapInfo& format) {
    if (!IsCompressedCodec(fourcc)) {
        return true;
    }
    const VideoCompressor* compressor = FindVideoCompressor(fourcc);
    // A negative height marks top-down rows; the size is the same.
    const int64_t height = std::min<int64_t>(std::llabs(int64_t{format.header.height}), INT32_MAX);
    return compressor != nullptr &&
           VideoFileWriter::EncoderAcceptsSize(compressor->encoder, format.header.width,
                                               static_cast<int32_t>(height));
}

}  // namespace tarveny
