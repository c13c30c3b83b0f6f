/*
 * Converts between integers and bytes in a stated order by shifting, so the results do not depend
 * on the byte order of the machine; the file readers fetch four bytes and pass them to the memory
 * versions.
 */
#include "media/byte_order.h"

#include <array>

namespace tarveny {
namespace {

std::optional<std::array<uint8_t, 4>> ReadFour(std::FILE* file) {
    std::array<uint8_t, 4> bytes{};
    // A short read counts as no value, even if one to three bytes were consumed.
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

uint32_t ReadBigEndian32(const uint8_t* bytes) {
    // Each byte is widened before its shift, so a first byte of 0x80 or more cannot reach the sign
    // bit of an int.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 |
           uint32_t{bytes[3]};
}

std::optional<uint32_t> ReadBigEndian32FromFile(std::FILE* file) {
    const auto bytes = ReadFour(file);
    return bytes ? std::optional(ReadBigEndian32(bytes->data())) : std::nullopt;
}

std::optional<uint32_t> ReadLittleEndian32FromFile(std::FILE* file) {
    const auto bytes = ReadFour(file);
    return bytes ? std::optional(ReadLittleEndian32(bytes->data())) : std::nullopt;
}

uint16_t ReadLittleEndian16(const uint8_t* bytes) {
    // The bytes 0x34, 0x12 give 0x1234.
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t ReadLittleEndian32(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

void PutLittleEndian16(uint8_t* bytes, uint16_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

void PutLittleEndian32(uint8_t* bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

}  // namespace tarveny
