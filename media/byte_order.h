#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

namespace tarveny {

// Four bytes in memory, the first the most significant (MPEG audio headers).
uint32_t ReadBigEndian32(const uint8_t* bytes);
// The next four bytes of a file in big- or little-endian order; nullopt at the end.
std::optional<uint32_t> ReadBigEndian32FromFile(std::FILE* file);
std::optional<uint32_t> ReadLittleEndian32FromFile(std::FILE* file);

// Little-endian fields of RIFF files.
uint16_t ReadLittleEndian16(const uint8_t* bytes);
uint32_t ReadLittleEndian32(const uint8_t* bytes);
void PutLittleEndian16(uint8_t* bytes, uint16_t value);
void PutLittleEndian32(uint8_t* bytes, uint32_t value);

}  // namespace tarveny
