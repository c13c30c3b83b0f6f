#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "core/swf/swf_units.h"

namespace tarveny {

// Writes the SWF format's fields into a growing byte vector: bit fields (UB, SB, FB,
// most significant bit first) and byte-aligned little-endian values.
//
// Every byte-aligned write first pads a partly written byte with zero bits, as the
// format aligns each record that follows bit fields. A value that does not fit its bit
// count, or a bit count above 32, is a programming error and throws
// std::invalid_argument.
class SwfBitWriter {
public:
    // The bytes written so far, with a partly written byte padded.
    const std::vector<uint8_t>& Bytes();
    std::vector<uint8_t> TakeBytes();
    // The number of bytes written so far, a partly written byte included.
    std::size_t Size() const { return bytes_.size() + (pendingBits_ > 0 ? 1 : 0); }
    // Room for that many bytes in all, so that short writers allocate once.
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

    void WriteUnsignedBits(unsigned count, uint32_t value);
    void WriteSignedBits(unsigned count, int32_t value);
    void WriteFixedBits(unsigned count, Fixed16 value) { WriteSignedBits(count, value.raw); }
    void WriteFlag(bool value) { WriteUnsignedBits(1, value ? 1 : 0); }
    // Pads a partly written byte with zero bits.
    void FlushBits();

    void WriteU8(uint8_t value);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    void WriteS16(int16_t value) { WriteU16(static_cast<uint16_t>(value)); }
    void WriteFixed8(Fixed8 value) { WriteS16(value.raw); }
    void WriteFixed16(Fixed16 value) { WriteU32(static_cast<uint32_t>(value.raw)); }
    // The text's bytes and a zero byte; a text holding a zero byte throws, as it would end
    // early for every reader.
    void WriteString(std::string_view text);
    void WriteBytes(std::span<const uint8_t> bytes);

    // Overwrite a value written earlier (a length known only later), at a byte offset.
    void PatchU16(std::size_t offset, uint16_t value);
    void PatchU32(std::size_t offset, uint32_t value);

private:
    std::vector<uint8_t> bytes_;
    uint8_t pendingByte_ = 0;
    unsigned pendingBits_ = 0;
};

// The fewest bits that hold the value as UB (0 for 0).
unsigned UnsignedBitCount(uint32_t value);
// The fewest bits that hold the value as SB, sign included (0 for 0, 1 for -1).
unsigned SignedBitCount(int32_t value);
// The fewest bits that hold every value as SB: the bit count shared by the fields of a
// RECT or of one MATRIX pair.
unsigned SignedBitCount(std::initializer_list<int32_t> values);

}  // namespace tarveny
