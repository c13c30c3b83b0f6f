/*
 * Starts a table as the identity, so bytes pass unchanged until SetLevel.
 */
#include "core/color/byte_lookup_table.h"

#include <numeric>

namespace tarveny {

ByteLookupTable::ByteLookupTable() {
    std::iota(entries_.begin(), entries_.end(), 0);
}

}  // namespace tarveny
