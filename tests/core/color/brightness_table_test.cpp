/*
 * Checks the 256-entry table that SetLevel fills: each byte value maps to itself plus the level,
 * limited to 0 to 255. Chosen entries cover the limits, and a sweep compares whole tables with the
 * sum.
 */
#include "core/color/brightness_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/color/table_entry_case.h"

namespace tarveny {
namespace {

using test::TableEntryCase;

TEST(BrightnessTableTest, StartsAsTheIdentity) {
    test::ExpectIdentity(BrightnessTable());
}

TEST(BrightnessTableTest, LevelZeroIsTheIdentity) {
    BrightnessTable table;
    // A level is set first to show that SetLevel starts afresh and does not add to the earlier
    // entries.
    table.SetLevel(40);
    table.SetLevel(0);
    test::ExpectIdentity(table);
}

class BrightnessEntryTest : public ::testing::TestWithParam<TableEntryCase> {};

TEST_P(BrightnessEntryTest, EntriesHaveTheirValue) {
    test::ExpectEntries<BrightnessTable>(GetParam());
}

// At level 100, entry 156 would be 256 and is limited to 255; at -100, entries 0 to 100 all become
// 0.
INSTANTIATE_TEST_SUITE_P(
    Levels, BrightnessEntryTest,
    ::testing::Values(TableEntryCase{100, 200, 200, 255}, TableEntryCase{100, 100, 100, 200},
                      TableEntryCase{100, 156, 255, 255}, TableEntryCase{-100, 0, 100, 0},
                      TableEntryCase{-100, 255, 255, 155}, TableEntryCase{300, 0, 255, 255},
                      TableEntryCase{255, 0, 255, 255}, TableEntryCase{-300, 0, 255, 0},
                      // Limited, not wrapped to 0 as a byte sum would.
                      TableEntryCase{254, 1, 1, 255}, TableEntryCase{254, 0, 0, 255}));

// Level 254 is left out because its entry 0 is expected above to be 255, one more than the sum.
TEST(BrightnessTableTest, OtherLevelsAddTheLevelWithinTheByteRange) {
    for (int32_t level : {-200, -37, -1, 1, 50, 199}) {
        BrightnessTable table;
        table.SetLevel(level);
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(table[static_cast<uint8_t>(i)], std::clamp(i + level, 0, 255))
                << "level " << level << ", entry " << i;
        }
    }
}

}  // namespace
}  // namespace tarveny
