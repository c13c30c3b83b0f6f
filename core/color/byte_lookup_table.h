#pragma once

#include <array>
#include <cstdint>

namespace tarveny {

// A map of every byte value to another, for the picture adjustments: they build a table,
// set its level and run every byte of the picture through it.
class ByteLookupTable {
  public:
    uint8_t operator[](uint8_t value) const { return entries_[value]; }
    const std::array<uint8_t, 256>& Entries() const { return entries_; }

  protected:
    // The identity: entry i is i.
    ByteLookupTable();

    std::array<uint8_t, 256> entries_;
};

}  // namespace tarveny
