#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tarveny {

// The byte offset of the 8.8 frame-rate field of a plain ("FWS") movie: the fraction
// byte, followed by the integer byte. The field follows the frame RECT, whose size
// depends on its bit count: offset 17 holds only for a 9-byte RECT (a 400 x 300 stage
// takes 8 bytes, and offset 17 is then the integer byte). Nothing for another signature
// or a movie too short to hold the field.
std::optional<std::size_t> FindFrameRateOffset(std::span<const uint8_t> movie);

// The integer byte of a frame rate: truncated toward zero, low 8 bits. Nothing for a
// value that is not a finite number.
std::optional<uint8_t> FrameRateIntegerByte(float frameRate);

}  // namespace tarveny
