/*
 * Sets a fresh table to the level a case names and checks one run of its entries, or checks that a
 * table maps each byte to itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "core/color/byte_lookup_table.h"

namespace tarveny::test {

// Entries first..last of a table set to a level all hold the expected value.
struct TableEntryCase {
    int32_t level;
    int first;
    int last;
    int expected;
};

inline void PrintTo(const TableEntryCase& c, std::ostream* out) {
    *out << "level " << c.level << ", entries " << c.first << ".." << c.last << " = " << c.expected;
}

template <typename Table>
void ExpectEntries(const TableEntryCase& c) {
    Table table;
    table.SetLevel(c.level);
    // The counter is an int because last may be 255: a uint8_t would wrap to 0 and never leave the
    // loop.
    for (int i = c.first; i <= c.last; ++i) {
        EXPECT_EQ(table[static_cast<uint8_t>(i)], c.expected) << "entry " << i;
    }
}

inline void ExpectIdentity(const ByteLookupTable& table) {
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table[static_cast<uint8_t>(i)], i);
    }
}

}  // namespace tarveny::test
