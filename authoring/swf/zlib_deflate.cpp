/*
 * Compresses a byte range in one zlib call at the highest compression level.
 */
#include "authoring/swf/zlib_deflate.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace tarveny {

std::vector<uint8_t> DeflateWithZlib(std::span<const uint8_t> bytes) {
    // Leaves room for compressBound, whose result is somewhat larger than its input, to stay
    // within uLong.
    if (bytes.size() > std::numeric_limits<uLong>::max() / 2) {
        throw std::runtime_error("zlib: too many bytes to compress at once");
    }
    // Passed in as the buffer's capacity; compress2 replaces it with the length actually written.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> compressed(size);
    if (compress2(compressed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib: the bytes could not be compressed");
    }
    compressed.resize(size);
    return compressed;
}

}  // namespace tarveny
