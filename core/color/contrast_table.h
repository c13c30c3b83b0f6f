#pragma once

#include <array>
#include <cstdint>

namespace tarveny {

// The byte map behind the contrast adjustment: the picture operation sets a level and maps
// every byte of the picture through the table.
class ContrastTable {
  public:
    // The identity: entry i is i.
    ContrastTable();

    // Fills the table for a level, limited to -255..255 and halved towards zero (b):
    // b ≥ 0 stretches b..255 - b over 0..255; b < 0 presses 0..255 into -b..255 + b.
    void SetLevel(int32_t level);

    uint8_t operator[](uint8_t value) const { return entries_[value]; }
    const std::array<uint8_t, 256>& Entries() const { return entries_; }

  private:
    std::array<uint8_t, 256> entries_;
};

}  // namespace tarveny
