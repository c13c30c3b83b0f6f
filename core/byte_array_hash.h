#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarveny {

// A short fingerprint of a byte buffer for the trace: "Hash = <sum> <first five bytes as
// characters> size = <size>", the sum of all bytes taken as a wrapping 32-bit int. A buffer
// of fewer than five bytes shows the bytes it has.
std::string FormatByteArrayHash(std::span<const uint8_t> bytes);

// Passes FormatByteArrayHash to Trace.
void TraceByteArrayHash(std::span<const uint8_t> bytes);

}  // namespace tarveny
