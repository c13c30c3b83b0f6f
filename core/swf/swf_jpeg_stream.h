#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarveny {

// A JFIF JPEG starts with SOI and APP0: what the rewriter looks for in a picture tag and
// what the writer's DefineBitsJPEG2 asks for.
inline constexpr std::array<uint8_t, 4> kJfifStart = {0xFF, 0xD8, 0xFF, 0xE0};

// The block that show movies put before each picture's JPEG, where encoding tables could
// stand: an EOI, then an SOI. Players skip it.
inline constexpr std::array<uint8_t, 4> kSwfEmptyJpegTables = {0xFF, 0xD9, 0xFF, 0xD8};

// True when the bytes begin with kJfifStart.
bool StartsWithJfif(std::span<const uint8_t> bytes);

// One plain JPEG stream, as a JPEG decoder takes it, of a bitmap tag's JPEG data: the
// tables of a JPEGTables tag (empty for DefineBitsJPEG2 and 3) followed by the tag's image
// data. Movies split and pad their JPEGs: a leading EOI-SOI block, tables and image each
// with their own SOI and EOI, an extra EOI after the image. The result has one SOI first,
// the segments and scans of both parts in order, and one EOI last. The segments are
// copied as they stand, bounded by the input: damaged data gives a stream the decoder
// refuses, never a read outside the parts.
std::vector<uint8_t> MakePlainJpegStream(std::span<const uint8_t> tables,
                                         std::span<const uint8_t> image);

// A JPEG file split as a JPEGTables tag and a DefineBits tag hold it: the tables stream
// (SOI, the quantisation and Huffman table segments, EOI) and the image stream (SOI, the
// other segments, the scans and what follows them). MakePlainJpegStream joins them again.
struct SwfJpegParts {
    std::vector<uint8_t> tables;
    std::vector<uint8_t> image;
};

// Nothing for bytes that are not a JPEG file with a scan, or whose segments run past
// the end.
std::optional<SwfJpegParts> SplitJpegTables(std::span<const uint8_t> jpeg);

}  // namespace tarveny
