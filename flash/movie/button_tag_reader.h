#pragma once

#include <span>

#include "flash/movie/character.h"

namespace tarveny {

// Reads DefineButton and DefineButton2 (after the id). Damaged bodies throw
// MovieFormatError.
class ButtonTagReader {
public:
    static ButtonCharacter ReadButton(std::span<const uint8_t> body);
    static ButtonCharacter ReadButton2(std::span<const uint8_t> body);
};

}  // namespace tarveny
