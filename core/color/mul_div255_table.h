#pragma once

#include <array>
#include <cstdint>

namespace tarveny {

// Rounded byte products: At(i, j) = (i × j + 127) / 255, the blend of two bytes as
// fractions of 255. The 64 KB table is shared by the whole process and built on first use;
// the first use may come from any thread.
class MulDiv255Table {
  public:
    MulDiv255Table();

    uint8_t At(uint8_t i, uint8_t j) const { return (*table_)[i * 256u + j]; }

  private:
    const std::array<uint8_t, 256 * 256>* table_;
};

}  // namespace tarveny
