#pragma once

#include <memory>
#include <span>

#include "flash/movie/bitmap_character.h"

namespace tarveny {

// The pixels of a bitmap tag's data, or why there are none.
struct BitmapDecodeResult {
    std::unique_ptr<const DecodedBitmap> pixels;
    DiagnosticKind failure = DiagnosticKind::UndecodableBitmap;  // when pixels is null
};

// Decodes the bitmap tags: JPEG through core's libjpeg-turbo codec (MakePlainJpegStream
// joins tables and unwraps the movies' padding), lossless data through core's zlib
// inflate bounded by the size the tag declares. The size is checked against
// kMaxBitmapSide and the budget before any pixel is allocated; a failed decode gives
// its reservation back.
class BitmapDecoder {
public:
    static BitmapDecodeResult Decode(BitmapTagKind kind, std::span<const uint8_t> data,
                                     std::span<const uint8_t> tables, BitmapMemoryBudget& budget);
};

}  // namespace tarveny
