#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarveny {

// Block compression, used for the packed pixels of pictures. Block, little-endian:
//   [raw length as 32 bits][zlib stream of the raw data at level 9]

inline constexpr std::size_t kBlockHeaderLength = 4;
// The largest raw length either direction accepts: a header from a damaged file must not
// make the reader reserve gigabytes, and no picture of the program comes near it.
inline constexpr uint64_t kMaxBlockRawLength = 256 * 1024 * 1024;

// Nothing when data is longer than kMaxBlockRawLength or memory runs out. The zlib room is
// sized by compressBound, so short and incompressible blocks compress too.
std::optional<std::vector<uint8_t>> CompressBlock(std::span<const uint8_t> data);

// The inflated data, which may be shorter than the stated raw length. Nothing when the
// block is shorter than its header, states a raw length over kMaxBlockRawLength, holds a
// damaged stream or inflates to more than the stated raw length.
std::optional<std::vector<uint8_t>> UncompressBlock(std::span<const uint8_t> block);

}  // namespace tarveny
