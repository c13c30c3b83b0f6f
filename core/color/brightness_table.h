#pragma once

#include <cstdint>

#include "core/color/byte_lookup_table.h"

namespace tarveny {

// The byte map behind the brightness adjustment; the identity until a level is set.
class BrightnessTable : public ByteLookupTable {
  public:
    // Fills the table for a level, limited to -255..255; in effect entry i is i + level
    // limited to 0..255, with the range stretched so that level ≥ 0 still reaches 255
    // exactly at i = 255 - level and level < 0 starts from 0 at i = -level.
    void SetLevel(int32_t level);
};

}  // namespace tarveny
