#include "core/color/contrast_table.h"

#include <gtest/gtest.h>

namespace tarveny {
namespace {

TEST(ContrastTableTest, StartsAsTheIdentity) {
    const ContrastTable table;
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

class ContrastEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ContrastEntryTest, EntriesHaveTheirValue) {
    ContrastTable table;
    table.SetLevel(GetParam().level);
    for (int i = GetParam().first; i <= GetParam().last; ++i) {
        EXPECT_EQ(table[static_cast<uint8_t>(i)], GetParam().expected) << "entry " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ContrastEntryTest,
    ::testing::Values(EntryCase{100, 0, 49, 0}, EntryCase{100, 206, 255, 255},
                      EntryCase{100, 128, 128, 128}, EntryCase{-100, 0, 0, 50},
                      EntryCase{-100, 255, 255, 205}, EntryCase{0, 77, 77, 77},
                      // The strongest stretch: one step between black and white, limited at 255.
                      EntryCase{255, 0, 126, 0}, EntryCase{255, 127, 127, 1},
                      EntryCase{255, 128, 255, 255}, EntryCase{-255, 0, 126, 127},
                      EntryCase{-255, 127, 255, 128}, EntryCase{1000, 128, 128, 255}));

TEST(ContrastTableTest, LevelsAreHalvedTowardsZero) {
    ContrastTable odd;
    odd.SetLevel(-101);
    ContrastTable even;
    even.SetLevel(-100);
    EXPECT_EQ(odd.Entries(), even.Entries());
}

}  // namespace
}  // namespace tarveny
