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
// Where the 32-bit file length stands: the length of the plain movie, header included,
// also in a compressed movie.
inline constexpr std::size_t kSwfFileLengthOffset = 4;

// The signatures of the two forms of a movie: "FWS" plain, "CWS" compressed.
bool IsPlainSwf(std::span<const uint8_t> movie);
bool IsCompressedSwf(std::span<const uint8_t> movie);

// Turns a plain movie ("FWS") into its compressed form ("CWS"), in place: the body after
// the 8-byte header is deflated (zlib, level 9). The version byte stays; the file-length
// field gets the plain length, as the format wants. True when the buffer was changed;
// false, with the buffer untouched, for any other signature, a movie past 4 GiB or when
// zlib fails.
bool CompressSWF(std::vector<uint8_t>& movie);

// Turns a compressed movie ("CWS") into its plain form ("FWS"), in place. The inflated
// body may be longer or shorter than the header's length field says; it may grow up to
// kMaxSwfMovieBytes for the whole movie, and the length field then gets the plain
// length. True when the buffer was changed; false, with the buffer untouched, for any
// other signature, a damaged or cut stream, or a movie past the limit.
bool UnCompressSWF(std::vector<uint8_t>& movie);

}  // namespace tarveny
