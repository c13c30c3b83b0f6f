#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarveny {

// One zlib stream (RFC 1950) of the whole data at level 9, as every format of the coders
// asks, with room sized by compressBound so it always fits. Nothing when zlib fails.
std::optional<std::vector<uint8_t>> DeflateStream(std::span<const uint8_t> data);

// Inflates one zlib stream; bytes after its end are ignored. Nothing when the stream is
// damaged or cut short, or would inflate to more than maxLength bytes: the output grows
// as data arrives, so a stream that claims much and holds little costs little memory.
std::optional<std::vector<uint8_t>> InflateStream(std::span<const uint8_t> stream,
                                                  uint64_t maxLength);

}  // namespace tarveny
