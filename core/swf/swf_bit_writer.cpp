/*
 * Builds a byte vector from bit fields and little-endian values. Bits collect in a pending byte,
 * highest first, and move to the vector when it fills or when a byte-aligned write, a patch or a
 * request for the bytes flushes it. The bit-count helpers find the smallest field width for a
 * value; the bit writes use them to reject values that do not fit, and callers can use them to
 * choose a width.
 */
#include "core/swf/swf_bit_writer.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace tarveny {
namespace {

void CheckBitCount(unsigned count) {
    if (count > 32) {
        throw std::invalid_argument("SwfBitWriter: a bit field has at most 32 bits");
    }
}

}  // namespace

// Not const, since it flushes: bits written afterwards start a new byte. The reference is to the
// writer's own vector, so later writes change what it shows.
const std::vector<uint8_t>& SwfBitWriter::Bytes() {
    FlushBits();
    return bytes_;
}

std::vector<uint8_t> SwfBitWriter::TakeBytes() {
    FlushBits();
    std::vector<uint8_t> bytes;
    // The swap leaves the writer empty and ready for new output.
    bytes.swap(bytes_);
    return bytes;
}

void SwfBitWriter::WriteUnsignedBits(unsigned count, uint32_t value) {
    CheckBitCount(count);
    // Checked before any bit is stored, so a throw leaves the output as it was.
    if (UnsignedBitCount(value) > count) {
        throw std::invalid_argument("SwfBitWriter: the value " + std::to_string(value) +
                                    " does not fit " + std::to_string(count) + " bits");
    }
    while (count > 0) {
        const unsigned room = 8 - pendingBits_;
        const unsigned taken = std::min(count, room);
        const uint32_t bits = (value >> (count - taken)) & ((1u << taken) - 1u);
        // Places the bits directly below those already pending: the value 5 in 3 bits goes into an
        // empty byte as 5 << 5 = 0xA0.
        pendingByte_ = static_cast<uint8_t>(pendingByte_ | (bits << (room - taken)));
        pendingBits_ += taken;
        count -= taken;
        if (pendingBits_ == 8) {
            bytes_.push_back(pendingByte_);
            pendingByte_ = 0;
            pendingBits_ = 0;
        }
    }
}

void SwfBitWriter::WriteSignedBits(unsigned count, int32_t value) {
    CheckBitCount(count);
    if (SignedBitCount(value) > count) {
        throw std::invalid_argument("SwfBitWriter: the value " + std::to_string(value) +
                                    " does not fit " + std::to_string(count) + " signed bits");
    }
    // The mask drops the copies of the sign above the field, which the unsigned write would
    // reject: -3 in 4 bits becomes 13. A count of 32 is separate because shifting by 32 is
    // undefined.
    const uint32_t mask = count == 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
    WriteUnsignedBits(count, static_cast<uint32_t>(value) & mask);
}

void SwfBitWriter::FlushBits() {
    // On a byte boundary this does nothing, so repeated flushes add no padding.
    if (pendingBits_ > 0) {
        bytes_.push_back(pendingByte_);
        pendingByte_ = 0;
        pendingBits_ = 0;
    }
}

void SwfBitWriter::WriteU8(uint8_t value) {
    FlushBits();
    bytes_.push_back(value);
}

void SwfBitWriter::WriteU16(uint16_t value) {
    FlushBits();
    bytes_.push_back(static_cast<uint8_t>(value));
    bytes_.push_back(static_cast<uint8_t>(value >> 8));
}

void SwfBitWriter::WriteU32(uint32_t value) {
    // The low half goes first, which makes the four bytes little-endian.
    WriteU16(static_cast<uint16_t>(value));
    WriteU16(static_cast<uint16_t>(value >> 16));
}

void SwfBitWriter::WriteString(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("SwfBitWriter: a text may not hold a zero byte");
    }
    FlushBits();
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    bytes_.push_back(0);
}

void SwfBitWriter::WriteBytes(std::span<const uint8_t> bytes) {
    FlushBits();
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void SwfBitWriter::PatchU16(std::size_t offset, uint16_t value) {
    // Flushing first lets a patch reach a partly written byte, but it also ends any bit field in
    // progress.
    FlushBits();
    // Testing the offset first keeps the subtraction from wrapping.
    if (offset > bytes_.size() || bytes_.size() - offset < 2) {
        throw std::invalid_argument("SwfBitWriter: patch outside the written bytes");
    }
    bytes_[offset] = static_cast<uint8_t>(value);
    bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void SwfBitWriter::PatchU32(std::size_t offset, uint32_t value) {
    FlushBits();
    // All four bytes are checked before the first half is written, so a failing patch changes none
    // of them.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) {
        throw std::invalid_argument("SwfBitWriter: patch outside the written bytes");
    }
    PatchU16(offset, static_cast<uint16_t>(value));
    PatchU16(offset + 2, static_cast<uint16_t>(value >> 16));
}

unsigned UnsignedBitCount(uint32_t value) {
    // The position of the highest set bit: 5 needs 3 bits.
    return static_cast<unsigned>(std::bit_width(value));
}

unsigned SignedBitCount(int32_t value) {
    if (value == 0) {
        return 0;
    }
    // A negative value needs the bits of its complement plus the sign, as a positive one.
    const uint32_t magnitude = value < 0 ? ~static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    // So 5 needs 3 + 1 = 4 bits, and -8, whose complement is 7, needs 4 as well.
    return UnsignedBitCount(magnitude) + 1;
}

// The widest value decides: 0, 200 and -8 need 0, 9 and 4 bits, so the result is 9. An empty list
// gives 0.
unsigned SignedBitCount(std::initializer_list<int32_t> values) {
    unsigned count = 0;
    for (const int32_t value : values) {
        count = std::max(count, SignedBitCount(value));
    }
    return count;
}

}  // namespace tarveny
