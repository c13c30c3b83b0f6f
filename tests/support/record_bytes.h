#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarveny::test {

// Builds the golden bytes of an archived record by hand, field by field, so that a
// reader is tested against bytes its own writer did not make. Strings and byte arrays
// use the short length forms (one byte below 255, a u16 below 65535).
class RecordBytes {
public:
    RecordBytes& U8(uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    RecordBytes& U16(uint16_t value) { return LittleEndian(value, 2); }
    RecordBytes& U32(uint32_t value) { return LittleEndian(value, 4); }
    RecordBytes& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    RecordBytes& F32(float value) { return U32(std::bit_cast<uint32_t>(value)); }
    RecordBytes& Raw(std::span<const uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    RecordBytes& Raw(std::string_view text) {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    RecordBytes& String(std::string_view text) {
        return U8(static_cast<uint8_t>(text.size())).Raw(text);
    }
    RecordBytes& Array(std::span<const uint8_t> bytes) {
        return U16(static_cast<uint16_t>(bytes.size())).Raw(bytes);
    }
    RecordBytes& Array(std::string_view bytes) {
        return U16(static_cast<uint16_t>(bytes.size())).Raw(bytes);
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    operator std::span<const uint8_t>() const { return bytes_; }

private:
    RecordBytes& LittleEndian(uint64_t value, int width) {
        for (int index = 0; index < width; ++index) {
            bytes_.push_back(static_cast<uint8_t>(value >> (8 * index)));
        }
        return *this;
    }

    std::vector<uint8_t> bytes_;
};

}  // namespace tarveny::test
