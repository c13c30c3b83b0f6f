#pragma once

#include <cstdint>
#include <span>

namespace tarveny {

enum class KeyDirection { Add = 1, Subtract };

// output[i] = input[i] plus (or minus) key[i mod key length], modulo 256; the shared step of
// the byte coder and the file scrambler. output must be as long as input and may be the
// same memory; key must not be empty.
void ApplyRepeatingKey(std::span<const uint8_t> input, std::span<uint8_t> output,
                       std::span<const uint8_t> key, KeyDirection direction);

}  // namespace tarveny
