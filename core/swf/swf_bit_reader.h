#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/swf/swf_units.h"

namespace tarveny {

// Reads the SWF format's fields from a view of bytes the caller keeps alive: bit fields
// (UB, SB, FB, most significant bit first) and byte-aligned little-endian values.
//
// Movies come from outside, so every read is bounds-checked and never throws: a read
// that needs bytes past the end gives 0 (an empty text or view), leaves the position at
// the end and sets PastEnd(), which stays set until ClearPastEnd(). A walk over tags
// checks PastEnd() after reading a record and stops there.
//
// Every byte-aligned read (and Seek, Skip) first drops what is left of a partly read
// byte, as the format aligns each record that follows bit fields.
class SwfBitReader {
public:
    explicit SwfBitReader(std::span<const uint8_t> bytes, std::size_t position = 0);

    std::span<const uint8_t> Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    // The offset of the next byte to read (the byte after a partly read one).
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }

    // True once any read, skip or seek went past the end.
    bool PastEnd() const { return pastEnd_; }
    void ClearPastEnd() { pastEnd_ = false; }

    // Moves to an offset; an offset past the end stops at the end and sets PastEnd().
    void Seek(std::size_t position);
    // Advances by count bytes, with the same rule as Seek.
    void Skip(std::size_t count);
    // Drops the rest of a partly read byte, so the next bit field starts on a byte.
    void ResetBits() { bitsLeft_ = 0; }

    // Bit fields of 0 to 32 bits (a larger count is a programming error and throws
    // std::invalid_argument). SB sign-extends from its top bit; FB is a signed 16.16 value.
    uint32_t ReadUnsignedBits(unsigned count);
    int32_t ReadSignedBits(unsigned count);
    Fixed16 ReadFixedBits(unsigned count);
    bool ReadFlag() { return ReadUnsignedBits(1) != 0; }

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int16_t ReadS16();
    Fixed8 ReadFixed8();
    Fixed16 ReadFixed16();
    // The bytes up to the next zero byte, which is consumed too. Without a zero byte the
    // text runs to the end and PastEnd() is set.
    std::string ReadString();
    // A view of the next count bytes; when fewer remain, an empty view, the position at
    // the end and PastEnd() set.
    std::span<const uint8_t> ReadBytes(std::size_t count);

private:
    // True when count more bytes remain; else moves to the end and sets PastEnd().
    bool Claim(std::size_t count);

    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
    bool pastEnd_ = false;
    uint8_t currentByte_ = 0;
    unsigned bitsLeft_ = 0;
};

}  // namespace tarveny
