#include "core/swf/swf_compression.h"

#include <algorithm>
#include <limits>

#include "core/coders/zlib_stream.h"

namespace tarveny {
namespace {

bool HasSignature(std::span<const uint8_t> movie, char first) {
    return movie.size() >= 3 && movie[0] == first && movie[1] == 'W' && movie[2] == 'S';
}

// The 8-byte header followed by a new body, with the signature's first letter replaced
// and the length field set to the plain movie's length.
std::vector<uint8_t> WithNewBody(const std::vector<uint8_t>& movie, char first,
                                 std::span<const uint8_t> body, uint32_t plainLength) {
    std::vector<uint8_t> result(kSwfFileHeaderSize + body.size());
    std::copy_n(movie.begin(), kSwfFileHeaderSize, result.begin());
    std::copy(body.begin(), body.end(), result.begin() + kSwfFileHeaderSize);
    result[0] = static_cast<uint8_t>(first);
    for (std::size_t index = 0; index < 4; ++index) {
        result[kSwfFileLengthOffset + index] = static_cast<uint8_t>(plainLength >> (8 * index));
    }
    return result;
}

std::span<const uint8_t> Body(const std::vector<uint8_t>& movie) {
    return std::span<const uint8_t>(movie).subspan(kSwfFileHeaderSize);
}

}  // namespace

bool IsPlainSwf(std::span<const uint8_t> movie) {
    return HasSignature(movie, 'F');
}

bool IsCompressedSwf(std::span<const uint8_t> movie) {
    return HasSignature(movie, 'C');
}

bool CompressSWF(std::vector<uint8_t>& movie) {
    if (!IsPlainSwf(movie) || movie.size() < kSwfFileHeaderSize ||
        movie.size() > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    const auto body = DeflateStream(Body(movie));
    if (!body) {
        return false;
    }
    movie = WithNewBody(movie, 'C', *body, static_cast<uint32_t>(movie.size()));
    return true;
}

bool UnCompressSWF(std::vector<uint8_t>& movie) {
    if (!IsCompressedSwf(movie) || movie.size() < kSwfFileHeaderSize) {
        return false;
    }
    // The length field is not trusted: the inflated body may be longer or shorter, and
    // the plain movie gets its true length.
    const auto body = InflateStream(Body(movie), kMaxSwfMovieBytes - kSwfFileHeaderSize);
    if (!body) {
        return false;
    }
    movie = WithNewBody(movie, 'F', *body, static_cast<uint32_t>(kSwfFileHeaderSize + body->size()));
    return true;
}

}  // namespace tarveny
