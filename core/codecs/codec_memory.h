#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarveny {

// Growing an output buffer from inside a C library's callback: an exception must not
// travel through the library's frames, so a failed allocation is reported instead and the
// callback turns it into the library's own error.

// Resizes the bytes; false when memory runs out.
bool TryResize(std::vector<uint8_t>& bytes, std::size_t size) noexcept;

// Appends count bytes; false when memory runs out.
bool TryAppend(std::vector<uint8_t>& bytes, const uint8_t* data, std::size_t count) noexcept;

}  // namespace tarveny
