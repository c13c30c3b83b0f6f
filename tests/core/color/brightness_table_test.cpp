#include "core/color/brightness_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarveny {
namespace {

TEST(BrightnessTableTest, StartsAsTheIdentity) {
    const BrightnessTable table;
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table[static_cast<uint8_t>(i)], i);
    }
}

struct EntryCase {
    int32_t level;
    int first;
    int last;
    int expected;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << "level " << c.level << ", entries " << c.first << ".." << c.last << " = " << c.expected;
}

class BrightnessEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(BrightnessEntryTest, EntriesHaveTheirValue) {
    BrightnessTable table;
    table.SetLevel(GetParam().level);
    for (int i = GetParam().first; i <= GetParam().last; ++i) {
        EXPECT_EQ(table[static_cast<uint8_t>(i)], GetParam().expected) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, BrightnessEntryTest,
    ::testing::Values(EntryCase{100, 200, 200, 255}, EntryCase{100, 100, 100, 200},
                      EntryCase{100, 156, 255, 255}, EntryCase{-100, 0, 100, 0},
                      EntryCase{-100, 255, 255, 155}, EntryCase{300, 0, 255, 255},
                      EntryCase{255, 0, 255, 255}, EntryCase{-300, 0, 255, 0},
                      // Limited, not wrapped to 0 as a byte sum would.
                      EntryCase{254, 1, 1, 255}, EntryCase{254, 0, 0, 255}));

TEST(BrightnessTableTest, LevelZeroIsTheIdentity) {
    BrightnessTable table;
    table.SetLevel(40);
    table.SetLevel(0);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table[static_cast<uint8_t>(i)], i);
    }
}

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
