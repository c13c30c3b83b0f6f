/*
 * Runs ApplyRepeatingKey through a table of cases, each once into a separate buffer and once in
 * place. Both runs must give the same bytes, so the function may not depend on input and output
 * being distinct.
 */
#include "core/coders/repeating_key.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarveny {
namespace {

struct RepeatingKeyCase {
    const char* name;
    std::vector<uint8_t> input;
    std::vector<uint8_t> key;
    KeyDirection direction;
    std::vector<uint8_t> expected;
};

// Found by GoogleTest through the namespace of the type; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const RepeatingKeyCase& c, std::ostream* os) { *os << c.name; }

class RepeatingKeyTest : public ::testing::TestWithParam<RepeatingKeyCase> {};

TEST_P(RepeatingKeyTest, AppliesTheKeyCyclicallyModulo256) {
    const auto& c = GetParam();
    // The output is sized beforehand, as the call only fills it.
    std::vector<uint8_t> output(c.input.size());
    ApplyRepeatingKey(c.input, output, c.key, c.direction);
    EXPECT_EQ(output, c.expected);

    std::vector<uint8_t> inPlace = c.input;
    ApplyRepeatingKey(inPlace, inPlace, c.key, c.direction);
    EXPECT_EQ(inPlace, c.expected);
}

// With the key 1, 2, 3 the fourth byte uses 1 again: 10 + 1 = 11. Wrapping keeps the low byte:
// 0xff + 2 gives 0x01, and 0x00 - 2 gives 0xfe. The names become test names, so they must be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatingKeyTest,
    ::testing::Values(
        RepeatingKeyCase{"Empty", {}, {1, 2, 3}, KeyDirection::Add, {}},
        RepeatingKeyCase{"AddPartialPeriod", {10, 10, 10, 10, 10}, {1, 2, 3}, KeyDirection::Add,
                         {11, 12, 13, 11, 12}},
        RepeatingKeyCase{"Subtract", {10, 10, 10, 10}, {1, 2, 3}, KeyDirection::Subtract,
                         {9, 8, 7, 9}},
        RepeatingKeyCase{"AddWraps", {0xff, 0x00}, {0x02}, KeyDirection::Add, {0x01, 0x02}},
        RepeatingKeyCase{"SubtractWraps", {0x00, 0x01}, {0x02}, KeyDirection::Subtract,
                         {0xfe, 0xff}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarveny
