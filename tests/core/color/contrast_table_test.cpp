/*
 * Checks the table that SetLevel fills for contrast: positive levels stretch the values away from
 * the middle, negative ones pull them towards it. The level is halved first, and levels beyond 255
 * are limited.
 */
#include "core/color/contrast_table.h"

#include <gtest/gtest.h>

#include "tests/core/color/table_entry_case.h"

namespace tarveny {
namespace {

using test::TableEntryCase;

TEST(ContrastTableTest, StartsAsTheIdentity) {
    test::ExpectIdentity(ContrastTable());
}

TEST(ContrastTableTest, LevelZeroIsTheIdentity) {
    ContrastTable table;
    table.SetLevel(-90);
    table.SetLevel(0);
    test::ExpectIdentity(table);
}

class ContrastEntryTest : public ::testing::TestWithParam<TableEntryCase> {};

TEST_P(ContrastEntryTest, EntriesHaveTheirValue) {
    test::ExpectEntries<ContrastTable>(GetParam());
}

// Level 100 halves to 50, so entries 0 to 49 become 0 and 206 to 255 become 255. Level -100 moves
// the ends inwards instead: 0 becomes 50 and 255 becomes 205.
INSTANTIATE_TEST_SUITE_P(
    Levels, ContrastEntryTest,
    ::testing::Values(TableEntryCase{100, 0, 49, 0}, TableEntryCase{100, 206, 255, 255},
                      TableEntryCase{100, 128, 128, 128}, TableEntryCase{-100, 0, 0, 50},
                      TableEntryCase{-100, 255, 255, 205}, TableEntryCase{0, 77, 77, 77},
                      // The strongest stretch: one step between black and white, limited at 255.
                      TableEntryCase{255, 0, 126, 0}, TableEntryCase{255, 127, 127, 1},
                      TableEntryCase{255, 128, 255, 255}, TableEntryCase{-255, 0, 126, 127},
                      TableEntryCase{-255, 127, 255, 128}, TableEntryCase{1000, 128, 128, 255}));

// -101 / 2 is -50 in C++, the same as for -100; rounding down would give -51 and a different
// table.
TEST(ContrastTableTest, LevelsAreHalvedTowardsZero) {
    ContrastTable odd;
    odd.SetLevel(-101);
    ContrastTable even;
    even.SetLevel(-100);
    EXPECT_EQ(odd.Entries(), even.Entries());
}

}  // namespace
}  // namespace tarveny
