/*
 * Locates a movie's frame-rate field and computes its integer byte.
 */
#include "show/swf/swf_movie_header.h"

#include <cmath>

#include "core/swf/swf_bit_reader.h"
#include "core/swf/swf_compression.h"
#include "core/swf/swf_records.h"

namespace tarveny {

std::optional<std::size_t> FindFrameRateOffset(std::span<const uint8_t> movie) {
    if (!IsPlainSwf(movie)) {
        return std::nullopt;
    }
    SwfBitReader reader(movie, kSwfFileHeaderSize);
    ReadRect(reader);
    const std::size_t offset = reader.Position();
    // The field takes two bytes, so both must still follow the RECT.
    if (reader.PastEnd() || reader.Remaining() < 2) {
        return std::nullopt;
    }
    return offset;
}

std::optional<uint8_t> FrameRateIntegerByte(float frameRate) {
    if (!std::isfinite(frameRate)) {
        return std::nullopt;
    }
    // Reduced before the cast, because converting an out-of-range floating value to uint8_t is
    // undefined. 300.5 gives 44, and -1.5 gives -1, then 255.
    double low = std::fmod(std::trunc(static_cast<double>(frameRate)), 256.0);
    if (low < 0) {
        low += 256.0;
    }
    return static_cast<uint8_t>(low);
}

}  // namespace tarveny
