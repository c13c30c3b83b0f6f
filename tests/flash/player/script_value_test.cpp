/*
 * Checks the text that script values turn into while a process-wide locale with a decimal comma is
 * in force, so the points in the expected texts show that the conversion does not follow it.
 */
#include "flash/player/script_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/scoped_locale.h"

namespace tarveny {
namespace {

TEST(ScriptValueTest, NumbersBecomeTextAsThePlayerWritesThem) {
    // The sum 0.1 + 0.2 is really 0.30000000000000004, and fifteen significant digits round it to
    // 0.3. The eighteen-digit row loses its tail to the same rounding.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {3, "3"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.3"},
        {-0.0, "0"},
        {123456789012345, "123456789012345"},
        {1e21, "1e+21"},
        {1.5e-7, "1.5e-7"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    const test::ScopedGlobalLocale german(test::kCommaDecimalLocale);
    // Without the comma locale in force the rows could not show a wrong separator.
    ASSERT_TRUE(german.IsActive());
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptValue::Number(c.value).ToText(), c.text) << c.value;
    }
}

TEST(ScriptValueTest, OtherValuesAsText) {
    EXPECT_EQ(ScriptValue().ToText(), "undefined");
    EXPECT_EQ(ScriptValue::Null().ToText(), "null");
    EXPECT_EQ(ScriptValue::Boolean(true).ToText(), "true");
    EXPECT_EQ(ScriptValue::String("x").ToText(), "x");
    EXPECT_TRUE(ScriptValue().IsUndefined());
}

}  // namespace
}  // namespace tarveny
