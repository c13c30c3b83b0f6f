#include "show/swf/swf_compression.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <span>

#include "core/swf/swf_bit_reader.h"

namespace tarveny {
namespace {

constexpr std::size_t kFileLengthOffset = 4;

// Room for the first inflation attempt when the length field is absurdly small.
constexpr std::size_t kMinimumInflateRoom = 64 * 1024;
// Deflate never expands data more than about 1032 times, so a length field that announces
// more than that is not believed when the first buffer is sized.
constexpr std::size_t kMaxDeflateRatio = 1032;

// Inflates a whole zlib stream behind a copy of `prefix`, starting with room for `room`
// inflated bytes and growing up to `limit` of them.
std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> prefix,
                                            std::span<const uint8_t> input, std::size_t room,
                                            std::size_t limit) {
    if (input.size() > UINT_MAX) {
        return std::nullopt;
    }
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> streamGuard(&stream, inflateEnd);
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());

    // One byte beyond the limit tells a stream that ends exactly there from a longer one.
    const std::size_t roomLimit = limit + 1;
    std::size_t currentRoom = std::min(std::max(room, std::size_t{1}), roomLimit);
    std::vector<uint8_t> output(prefix.size() + currentRoom);
    std::copy(prefix.begin(), prefix.end(), output.begin());
    for (;;) {
        stream.next_out = output.data() + prefix.size() + stream.total_out;
        stream.avail_out = static_cast<uInt>(currentRoom - stream.total_out);
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            break;
        }
        if ((result != Z_OK && result != Z_BUF_ERROR) || stream.avail_out > 0) {
            return std::nullopt;  // damaged, or the input ended before the stream did
        }
        if (currentRoom >= roomLimit) {
            return std::nullopt;
        }
        currentRoom = std::min(currentRoom * 2, roomLimit);
        output.resize(prefix.size() + currentRoom);
    }
    if (stream.total_out > limit) {
        return std::nullopt;
    }
    output.resize(prefix.size() + stream.total_out);
    return output;
}

bool HasSignature(std::span<const uint8_t> movie, char first) {
    return movie.size() >= 3 && movie[0] == first && movie[1] == 'W' && movie[2] == 'S';
}

}  // namespace

bool IsPlainSwf(std::span<const uint8_t> movie) {
    return HasSignature(movie, 'F');
}

bool IsCompressedSwf(std::span<const uint8_t> movie) {
    return HasSignature(movie, 'C');
}

bool CompressSWF(std::vector<uint8_t>& movie) {
    if (!IsPlainSwf(movie) || movie.size() < kSwfFileHeaderSize) {
        return false;
    }
    const std::span<const uint8_t> body(movie.begin() + kSwfFileHeaderSize, movie.end());
    uLongf compressedSize = compressBound(static_cast<uLong>(body.size()));
    std::vector<uint8_t> compressed(kSwfFileHeaderSize + compressedSize);
    if (compress2(compressed.data() + kSwfFileHeaderSize, &compressedSize, body.data(),
                  static_cast<uLong>(body.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    std::copy_n(movie.begin(), kSwfFileHeaderSize, compressed.begin());
    compressed[0] = 'C';
    compressed.resize(kSwfFileHeaderSize + compressedSize);
    movie = std::move(compressed);
    return true;
}

bool UnCompressSWF(std::vector<uint8_t>& movie) {
    if (!IsCompressedSwf(movie) || movie.size() < kSwfFileHeaderSize) {
        return false;
    }
    const uint32_t announcedLength = SwfBitReader(movie, kFileLengthOffset).ReadU32();
    const std::size_t announcedBody =
        announcedLength > kSwfFileHeaderSize ? announcedLength - kSwfFileHeaderSize : 0;
    const std::size_t bodyLimit = kMaxSwfMovieBytes - kSwfFileHeaderSize;
    const std::span<const uint8_t> header(movie.data(), kSwfFileHeaderSize);
    const std::span<const uint8_t> compressedBody(movie.begin() + kSwfFileHeaderSize,
                                                  movie.end());
    const std::size_t possibleBody = compressedBody.size() * kMaxDeflateRatio;
    const std::size_t room =
        std::max(std::min(announcedBody, possibleBody), kMinimumInflateRoom);
    auto plain = Inflate(header, compressedBody, room, bodyLimit);
    if (!plain) {
        return false;
    }
    (*plain)[0] = 'F';
    movie = std::move(*plain);
    return true;
}

}  // namespace tarveny
