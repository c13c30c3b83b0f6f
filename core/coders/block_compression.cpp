/*
 * Wraps a zlib stream in a block that starts with the raw length, and unwraps it again. Both
 * directions check the length limit before the costly work and turn a failed allocation into an
 * empty result.
 */
#include "core/coders/block_compression.h"

#include <new>

#include "core/bytes/byte_order.h"
#include "core/coders/zlib_stream.h"

namespace tarveny {
std::optional<std::vector<uint8_t>> CompressBlock(std::span<const uint8_t> data) {
    if (data.size() > kMaxBlockRawLength) {
        return std::nullopt;
    }
    try {
        auto block = DeflateStream(data);
        if (!block) {
            return std::nullopt;
        }
        block->insert(block->begin(), kBlockHeaderLength, 0);
        // Written after the insert, which may have moved the buffer; the limit checked above keeps
        // the size within 32 bits.
        PutLittleEndian32(block->data(), static_cast<uint32_t>(data.size()));
        return block;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> UncompressBlock(std::span<const uint8_t> block) {
    if (block.size() < kBlockHeaderLength) {
        return std::nullopt;
    }
    const uint32_t rawLength = ReadLittleEndian32(block.data());
    if (rawLength > kMaxBlockRawLength) {
        return std::nullopt;
    }
    try {
        return InflateStream(block.subspan(kBlockHeaderLength), rawLength);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace tarveny
