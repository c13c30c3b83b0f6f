/*
 * Decodes bit fields and little-endian values from a borrowed byte view. Reads advance through one
 * bounds check, which moves the position and records any overrun; only the string read with a
 * terminator steps forward by itself. Bit reads keep the current byte and its count of unread
 * bits, and byte-aligned reads discard that remainder first. The signed and fixed-point reads are
 * conversions on top of the unsigned ones.
 */
#include "core/swf/swf_bit_reader.h"

#include <algorithm>
#include <stdexcept>

namespace tarveny {

SwfBitReader::SwfBitReader(std::span<const uint8_t> bytes, std::size_t position)
    : bytes_(bytes) {
    Seek(position);
}

void SwfBitReader::Seek(std::size_t position) {
    ResetBits();
    if (position > bytes_.size()) {
        position = bytes_.size();
        pastEnd_ = true;
    }
    position_ = position;
}

void SwfBitReader::Skip(std::size_t count) {
    ResetBits();
    Claim(count);
}

bool SwfBitReader::Claim(std::size_t count) {
    // Comparing with what remains, rather than adding count to the position, keeps a huge count
    // from wrapping around.
    if (count > Remaining()) {
        position_ = bytes_.size();
        pastEnd_ = true;
        return false;
    }
    position_ += count;
    return true;
}

uint32_t SwfBitReader::ReadUnsignedBits(unsigned count) {
    if (count > 32) {
        throw std::invalid_argument("SwfBitReader: a bit field has at most 32 bits");
    }
    uint64_t value = 0;
    while (count > 0) {
        if (bitsLeft_ == 0) {
            if (!Claim(1)) {
                // Bits already gathered are discarded, so a field cut off by the end reads as 0
                // and not as a partial value.
                return 0;
            }
            currentByte_ = bytes_[position_ - 1];
            bitsLeft_ = 8;
        }
        // Takes the highest unread bits first: 5 bits from a fresh 0xB0 use a shift of 3 and give
        // 22, leaving 3 bits for the next field.
        const unsigned taken = std::min(count, bitsLeft_);
        const unsigned shift = bitsLeft_ - taken;
        const uint32_t bits = (currentByte_ >> shift) & ((1u << taken) - 1u);
        value = (value << taken) | bits;
        bitsLeft_ -= taken;
        count -= taken;
    }
    return static_cast<uint32_t>(value);
}

int32_t SwfBitReader::ReadSignedBits(unsigned count) {
    const uint32_t value = ReadUnsignedBits(count);
    // With a count of 0 the shift below would be out of range, and 32 bits already carry their
    // sign.
    if (count == 0 || count == 32) {
        return static_cast<int32_t>(value);
    }
    const uint32_t signBit = 1u << (count - 1);
    // Flipping the sign bit and subtracting it extends the sign: 4 bits holding 13 give 5 - 8 =
    // -3.
    return static_cast<int32_t>((value ^ signBit) - signBit);
}

Fixed16 SwfBitReader::ReadFixedBits(unsigned count) {
    return Fixed16{ReadSignedBits(count)};
}

uint8_t SwfBitReader::ReadU8() {
    ResetBits();
    // Claim has already moved the position, so the byte just claimed lies one behind it.
    return Claim(1) ? bytes_[position_ - 1] : 0;
}

uint16_t SwfBitReader::ReadU16() {
    ResetBits();
    if (!Claim(2)) {
        return 0;
    }
    const uint8_t* p = &bytes_[position_ - 2];
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t SwfBitReader::ReadU32() {
    ResetBits();
    if (!Claim(4)) {
        return 0;
    }
    const uint8_t* p = &bytes_[position_ - 4];
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int16_t SwfBitReader::ReadS16() {
    return static_cast<int16_t>(ReadU16());
}

Fixed8 SwfBitReader::ReadFixed8() {
    return Fixed8{ReadS16()};
}

Fixed16 SwfBitReader::ReadFixed16() {
    return Fixed16{static_cast<int32_t>(ReadU32())};
}

std::string SwfBitReader::ReadString() {
    ResetBits();
    const auto rest = bytes_.subspan(position_);
    const auto zero = std::find(rest.begin(), rest.end(), uint8_t{0});
    std::string text(rest.begin(), zero);
    if (zero == rest.end()) {
        // Asking for one byte more than remains fails on purpose: it moves to the end and sets the
        // past-end flag, while the text found is still returned.
        Claim(rest.size() + 1);
    } else {
        position_ += text.size() + 1;
    }
    return text;
}

std::span<const uint8_t> SwfBitReader::ReadBytes(std::size_t count) {
    ResetBits();
    const std::size_t start = position_;
    if (!Claim(count)) {
        return {};
    }
    return bytes_.subspan(start, count);
}

}  // namespace tarveny
