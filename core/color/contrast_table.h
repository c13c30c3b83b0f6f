#pragma once

#include <cstdint>

#include "core/color/byte_lookup_table.h"

namespace tarveny {

// The byte map behind the contrast adjustment; the identity until a level is set.
class ContrastTable : public ByteLookupTable {
  public:
    // Fills the table for a level, limited to -255..255 and halved towards zero (b):
    // b ≥ 0 stretches b..255 - b over 0..255; b < 0 presses 0..255 into -b..255 + b.
    void SetLevel(int32_t level);
};

}  // namespace tarveny
