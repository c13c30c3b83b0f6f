#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarveny {

// The largest movie, plain or inflated, that is read into memory. A minute of music
// already passes a megabyte; the limit keeps every byte offset within 32 bits and stops
// a small download from inflating without bound.
inline constexpr std::size_t kMaxSwfMovieBytes = 64 * 1024 * 1024;

// The 8 bytes before the (possibly compressed) body: signature, version, file length.
inline constexpr std::size_t kSwfFileHeaderSize = 8;

// The signatures of the two forms of a movie: "FWS" plain, "CWS" compressed.
bool IsPlainSwf(std::span<const uint8_t> movie);
bool IsCompressedSwf(std::span<const uint8_t> movie);

// Turns a plain movie ("FWS") into its compressed form ("CWS"), in place: the body after
// the 8-byte header is deflated (zlib, level 9). The version byte and the file-length
// field (the plain length, as the format wants) stay. True when the buffer was changed;
// false, with the buffer untouched, for any other signature or when zlib fails.
bool CompressSWF(std::vector<uint8_t>& movie);

// Turns a compressed movie ("CWS") into its plain form ("FWS"), in place. The inflated
// body may be longer or shorter than the header's length field says; it may grow up to
// kMaxSwfMovieBytes for the whole movie. True when the buffer was changed; false, with
// the buffer untouched, for any other signature, a damaged or cut stream, or a movie past
// the limit.
bool UnCompressSWF(std::vector<uint8_t>& movie);

}  // namespace tarveny
