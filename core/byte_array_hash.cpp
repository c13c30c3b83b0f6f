/*
 * Turns a byte buffer into one line of text for the trace, built from its byte sum, its first
 * bytes and its size.
 */
#include "core/byte_array_hash.h"

#include <algorithm>
#include <numeric>

#include "platform/trace.h"

namespace tarveny {

std::string FormatByteArrayHash(std::span<const uint8_t> bytes) {
    const uint32_t sum = std::accumulate(bytes.begin(), bytes.end(), uint32_t{0});
    // The min is needed: first() must not ask for more bytes than there are.
    const std::span<const uint8_t> head = bytes.first(std::min<std::size_t>(bytes.size(), 5));
    return "Hash = " + std::to_string(static_cast<int32_t>(sum)) + " " + std::string(head.begin(), head.end()) +
           " size = " + std::to_string(bytes.size());
}

void TraceByteArrayHash(std::span<const uint8_t> bytes) { Trace(FormatByteArrayHash(bytes)); }

}  // namespace tarveny
