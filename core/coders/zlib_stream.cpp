/*
 * Wraps zlib's one-shot compressor and its incremental decompressor behind functions that return a
 * filled vector or nothing. DeflateStream allocates the largest size the result can need, then
 * trims it. InflateStream cannot know its result's size, so it loops: grow the output when full,
 * refill the input window when empty, call inflate, and add up what moved on both sides.
 */
#include "core/coders/zlib_stream.h"

// Lets zlib take the input through a pointer to const.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace tarveny {
namespace {

// The least room given at first, unless the limit is smaller, so that short streams do not start
// with a string of tiny reallocations.
constexpr uint64_t kFirstOutputGuess = 64 * 1024;
// zlib counts the bytes of one call in uInt, which can be narrower than the 64-bit sizes here, so
// longer buffers are handed over in pieces of at most this size.
constexpr uint64_t kMaxZlibChunk = std::numeric_limits<uInt>::max();

// Frees only what inflateInit allocated inside the z_stream; the z_stream itself is a local of
// InflateStream and must not be deleted.
struct InflateEnder {
    void operator()(z_stream* stream) const { inflateEnd(stream); }
};

}  // namespace

std::optional<std::vector<uint8_t>> DeflateStream(std::span<const uint8_t> data) {
    std::vector<uint8_t> stream(compressBound(data.size()));
    // Carries the buffer's capacity into compress2 and the number of bytes written out of it.
    uLongf streamLength = stream.size();
    if (compress2(stream.data(), &streamLength, data.data(), data.size(),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return std::nullopt;
    }
    stream.resize(streamLength);
    return stream;
}

std::optional<std::vector<uint8_t>> InflateStream(std::span<const uint8_t> stream,
                                                  uint64_t maxLength) {
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK) {
        return std::nullopt;
    }
    // Declared only after inflateInit succeeds, so that every later return, early or not, ends the
    // inflater exactly once.
    const std::unique_ptr<z_stream, InflateEnder> inflaterEnder(&inflater);

    // One byte of room past the limit tells a stream that ends exactly at the limit from
    // one that goes on.
    const uint64_t room = maxLength == std::numeric_limits<uint64_t>::max() ? maxLength
                                                                            : maxLength + 1;
    // Between rounds, produced and consumed are offsets from the start of the output and the
    // input. The pointers are worked out from them again because resize may move the output.
    std::vector<uint8_t> output;
    uint64_t produced = 0;
    uint64_t consumed = 0;
    for (;;) {
        if (produced == output.size()) {
            // With maxLength 100 the output stops growing at 101 bytes. If those are full and the
            // stream has not ended, it is too long.
            if (output.size() >= room) {
                return std::nullopt;
            }
            // Starts at four times the input or 64 KB, whichever is more, then doubles, so the
            // copying done by resize stays in proportion to the final length.
            const uint64_t guess = std::max<uint64_t>(4 * stream.size(), kFirstOutputGuess);
            output.resize(std::min(room, std::max(guess, 2 * output.size())));
        }
        // Refilled only once the last piece is used up. At the end of the input this leaves
        // avail_in at 0, and inflate can still hand out output it holds back.
        if (inflater.avail_in == 0) {
            inflater.next_in = stream.data() + consumed;
            inflater.avail_in = static_cast<uInt>(std::min(stream.size() - consumed, kMaxZlibChunk));
        }
        inflater.next_out = output.data() + produced;
        inflater.avail_out = static_cast<uInt>(std::min(output.size() - produced, kMaxZlibChunk));
        const uInt inputBefore = inflater.avail_in;
        const uInt outputBefore = inflater.avail_out;
        const int result = inflate(&inflater, Z_NO_FLUSH);
        consumed += inputBefore - inflater.avail_in;
        produced += outputBefore - inflater.avail_out;
        if (result == Z_STREAM_END) {
            // Catches a stream that ends exactly on the one extra byte, such as 101 bytes against
            // a limit of 100.
            if (produced > maxLength) {
                return std::nullopt;
            }
            output.resize(produced);
            return output;
        }
        // Output room is always given, so Z_BUF_ERROR means the input ran out mid-stream.
        if (result != Z_OK) {
            return std::nullopt;
        }
    }
}

}  // namespace tarveny
