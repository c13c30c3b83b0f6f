#pragma once

#include <array>
#include <cstdint>

namespace tarveny {

// The byte map behind the brightness adjustment: the picture operation sets a level and
// maps every byte of the picture through the table.
class BrightnessTable {
  public:
    // The identity: entry i is i.
    BrightnessTable();

    // Fills the table for a level, limited to -255..255; in effect entry i is i + level
    // limited to 0..255, with the range stretched so that level ≥ 0 still reaches 255
    // exactly at i = 255 - level and level < 0 starts from 0 at i = -level.
    void SetLevel(int32_t level);

    uint8_t operator[](uint8_t value) const { return entries_[value]; }
    const std::array<uint8_t, 256>& Entries() const { return entries_; }

  private:
    std::array<uint8_t, 256> entries_;
};

}  // namespace tarveny
