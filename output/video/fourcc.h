#pragma once

#include <cstdint>
#include <string>

namespace tarveny {

// A four-character code as Video for Windows stores it: the first character in the low byte.
constexpr uint32_t MakeFourcc(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

inline constexpr uint32_t kFourccUncompressed = MakeFourcc('D', 'I', 'B', ' ');
inline constexpr uint32_t kFourccXvid = MakeFourcc('X', 'V', 'I', 'D');
inline constexpr uint32_t kFourccMotionJpeg = MakeFourcc('M', 'J', 'P', 'G');
inline constexpr uint32_t kFourccCinepak = MakeFourcc('c', 'v', 'i', 'd');

}  // namespace tarveny
