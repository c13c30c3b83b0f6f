#include "core/coders/block_compression.h"

#include <new>

#include "core/coders/little_endian_field.h"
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
        StoreUint32Le(static_cast<uint32_t>(data.size()), block->data());
        return block;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> UncompressBlock(std::span<const uint8_t> block) {
    if (block.size() < kBlockHeaderLength) {
        return std::nullopt;
    }
    const uint32_t rawLength = LoadUint32Le(block.data());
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
