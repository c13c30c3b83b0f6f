#include "core/color/mul_div255_table.h"

namespace tarveny {
namespace {

std::array<uint8_t, 256 * 256> BuildTable() {
    std::array<uint8_t, 256 * 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        for (uint32_t j = 0; j < 256; ++j) {
            table[i * 256 + j] = static_cast<uint8_t>((i * j + 127) / 255);
        }
    }
    return table;
}

// A function-local static is initialised exactly once even when threads race for it.
const std::array<uint8_t, 256 * 256>& SharedTable() {
    static const std::array<uint8_t, 256 * 256> table = BuildTable();
    return table;
}

}  // namespace

MulDiv255Table::MulDiv255Table() : table_(&SharedTable()) {}

}  // namespace tarveny
