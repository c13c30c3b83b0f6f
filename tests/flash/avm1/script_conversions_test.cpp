/*
 * Checks how script values turn into numbers, texts and truth values, and how this differs between
 * movie versions. The first three tests run action code and compare the text of a root variable:
 * single operations on pushed operands, then calls of global functions and methods, then the byte
 * order of doubles. The case of names is tested by running the same bytes as version 6 and as
 * version 7. The last test calls the conversion functions directly, without a movie.
 */
#include "flash/avm1/script_conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_action_assembler.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

using Code = SwfActionCode;

// One operation on pushed operands, its result stored as `r` and read back as text.
struct OperationCase {
    const char* name;
    uint8_t version;
    // Pushed from left to right, so the last one is on top and is the right-hand side of the
    // operation.
    std::vector<SwfPushValue> operands;
    std::vector<Code> operations;
    // Includes the brackets that ResultOf puts around the value.
    std::string expected;
};

// The name "r" is pushed first and waits under the operands. The operations must use up all the
// operands and leave one value, or SetVariable would take a wrong pair.
std::string ResultOf(const OperationCase& operation) {
    SwfActionAssembler code;
    code.Push({SwfPushValue::String("r")});
    code.Push(operation.operands);
    for (const Code action : operation.operations) {
        code.Action(action);
    }
    code.SetVariable();
    // "[" + r + "]", so that an empty text differs from a missing variable.
    code.Push({SwfPushValue::String("shown"), SwfPushValue::String("[")});
    // StringAdd joins its sides as texts, so a number in r is shown, not added.
    code.Push({SwfPushValue::String("r")}).GetVariable().Action(Code::StringAdd);
    code.Push({SwfPushValue::String("]")}).Action(Code::StringAdd).SetVariable();
    return test::RootVariablesAfter(code.End().Assemble(), operation.version)["shown"];
}

using Push = SwfPushValue;

TEST(ScriptConversionsTest, OperationsAsEachVersionDoesThem) {
    // Where versions 6 and 7 differ, the same operands appear once for each. Some results worth
    // tracing: "10" is less than "9" because texts compare by character; "x" against 9 is NaN, so
    // the comparison gives undefined, shown as nothing; -1 shifted right by 28 without sign leaves
    // four bits, 15; 0.1 + 0.2 reads 0.3 as numbers are written with at most 15 significant
    // digits.
    const std::vector<OperationCase> cases = {
        {"Add2 joins when a side is text", 6, {Push::String("1"), Push::Integer(2)}, {Code::Add2}, "[12]"},
        {"SWF 4 Add adds numbers", 6, {Push::String("1"), Push::Integer(2)}, {Code::Add}, "[3]"},
        {"text equals number", 6, {Push::String("2"), Push::Integer(2)}, {Code::Equals2}, "[true]"},
        {"undefined plus 1 at 6", 6, {Push::Undefined(), Push::Integer(1)}, {Code::Add2}, "[1]"},
        {"undefined plus 1 at 7", 7, {Push::Undefined(), Push::Integer(1)}, {Code::Add2}, "[NaN]"},
        {"undefined as text at 6", 6, {Push::Undefined()}, {Code::ToString}, "[]"},
        {"undefined as text at 7", 7, {Push::Undefined()}, {Code::ToString}, "[undefined]"},
        {"null equals undefined", 6, {Push::Null(), Push::Undefined()}, {Code::Equals2}, "[true]"},
        {"\"abc\" is false at 6", 6, {Push::String("abc")}, {Code::Not}, "[true]"},
        {"\"abc\" is true at 7", 7, {Push::String("abc")}, {Code::Not}, "[false]"},
        {"\"1\" is true", 6, {Push::String("1")}, {Code::Not}, "[false]"},
        {"\"0x10\" is hexadecimal", 6, {Push::String("0x10"), Push::Integer(1)}, {Code::Add}, "[17]"},
        {"0.1 + 0.2", 6, {Push::Double(0.1), Push::Double(0.2)}, {Code::Add2}, "[0.3]"},
        {"1 / 3", 6, {Push::Integer(1), Push::Integer(3)}, {Code::Divide}, "[0.333333333333333]"},
        {"1e15 in exponent form", 6, {Push::Double(1e15), Push::Integer(0)}, {Code::Add2}, "[1e+15]"},
        {"1e-6 in exponent form", 6, {Push::Double(1e-6), Push::Integer(0)}, {Code::Add2}, "[1e-6]"},
        {"1e-5 written out", 6, {Push::Double(1.5e-5), Push::Integer(0)}, {Code::Add2}, "[0.000015]"},
        {"texts compare as texts", 6, {Push::String("10"), Push::String("9")}, {Code::Less2}, "[true]"},
        {"NaN compares undefined", 6, {Push::String("x"), Push::Integer(9)}, {Code::Less2}, "[]"},
        {"strict equality sees kinds", 6, {Push::String("2"), Push::Integer(2)}, {Code::StrictEquals}, "[false]"},
        {"modulo", 6, {Push::Integer(7), Push::Integer(3)}, {Code::Modulo}, "[1]"},
        {"unsigned shift", 6, {Push::Integer(-1), Push::Integer(28)}, {Code::BitURShift}, "[15]"},
        {"text length counts characters", 6, {Push::String("\xC3\xA9" "a")}, {Code::MbStringLength}, "[2]"},
        {"SWF 4 extract across a character", 6,
         {Push::String("a\xC3\xA9" "b"), Push::Integer(2), Push::Integer(1)}, {Code::StringExtract}, "[\xC3\xA9]"},
        {"character codes", 6, {Push::String("\xC3\xA9")}, {Code::MbCharToAscii}, "[233]"},
    };
    for (const OperationCase& operation : cases) {
        // The name is printed on failure, as the line number is the same for all cases.
        EXPECT_EQ(ResultOf(operation), operation.expected) << operation.name;
    }
}

// Calls to global functions and methods, their result read back as text.
struct CallCase {
    const char* name;
    ActionExpr expression;
    std::string expected;
};

TEST(ScriptConversionsTest, GlobalFunctionsAndTextMethods) {
    // The variable t holds three characters in four UTF-8 bytes, so positions counted in bytes
    // would fail: "b" is at index 2, but at byte 3. The "|" added to String(undefined) makes sure
    // that an empty text was joined, as a missing result would read as empty too.
    const std::vector<CallCase> cases = {
        {"parseInt stops at the first misfit", as::Call("parseInt", {"  42px"}), "42"},
        {"parseInt reads hexadecimal", as::Call("parseInt", {"0x1F"}), "31"},
        {"parseInt with a radix", as::Call("parseInt", {"ff", 16}), "255"},
        {"parseFloat ignores padding", as::Call("parseFloat", {"3.5   "}), "3.5"},
        {"parseFloat of nothing", as::Call("parseFloat", {"px"}), "NaN"},
        {"String of undefined", as::Call("String", {as::Undefined()}) + "|", "|"},
        {"length counts characters", as::Var("t").Get("length"), "3"},
        {"substr across a character", as::Var("t").Call("substr", {1, 1}), "\xC3\xA9"},
        {"charCodeAt", as::Var("t").Call("charCodeAt", {1}), "233"},
        {"indexOf after a character", as::Var("t").Call("indexOf", {"b"}), "2"},
        {"toUpperCase", ActionExpr("abc").Call("toUpperCase"), "ABC"},
        {"split and join", ActionExpr("a,b,c").Call("split", {","}).Call("join", {"-"}), "a-b-c"},
        {"Number toString radix", as::Call("Number", {255}).Call("toString", {16}), "ff"},
        {"isNaN", as::Call("isNaN", {"x"}), "true"},
        {"escape", as::Call("escape", {"a b&c"}), "a%20b%26c"},
        {"unescape", as::Call("unescape", {"a%20b"}), "a b"},
        {"Math.max", as::Var("Math").Call("max", {3, 9, 4}), "9"},
        {"fromCharCode", as::Var("String").Call("fromCharCode", {72, 105}), "Hi"},
        {"typeof a function", as::TypeOf(as::Var("parseInt")), "function"},
        {"typeof the root", as::TypeOf(as::Var("_root")), "movieclip"},
    };
    for (const CallCase& call : cases) {
        ActionBuilder code;
        // The literal is split because "b" is a hexadecimal digit and would otherwise become part
        // of the escape before it.
        code.Set("t", "a\xC3\xA9" "b");
        code.Set("r", call.expression);
        EXPECT_EQ(test::RootVariablesAfter(code.Finish())["r"], call.expected) << call.name;
    }
}

TEST(ScriptConversionsTest, DoublesArePushedHighWordFirst) {
    // 1.5 is 0x3FF8000000000000: the high word 0x3FF80000 first, each word little-endian.
    SwfActionAssembler code;
    code.Push({SwfPushValue::String("r")});
    // The leading 6 marks a double, followed by its eight bytes. Stored as one little-endian
    // number, the zero word would come first.
    code.RawRecord(static_cast<uint8_t>(Code::Push), {6, 0x00, 0x00, 0xF8, 0x3F, 0, 0, 0, 0});
    code.SetVariable();
    EXPECT_EQ(test::RootVariablesAfter(code.End().Assemble())["r"], "1.5");

    SwfActionAssembler assembled;
    // The same order from the other side: what the assembler writes for a double must be read back
    // unchanged. -2.25 has an exact binary form, so no rounding blurs the check.
    assembled.Push({SwfPushValue::String("r"), SwfPushValue::Double(-2.25)}).SetVariable();
    EXPECT_EQ(test::RootVariablesAfter(assembled.End().Assemble())["r"], "-2.25");
}

TEST(ScriptConversionsTest, NamesCompareWithoutCaseUpToVersion6) {
    ActionBuilder code;
    code.Set("Count", 5);
    code.Set("seen", as::Var("count"));
    // Assembled once and run under both versions, so only the version can cause the difference.
    const std::vector<uint8_t> actions = code.Finish();
    EXPECT_EQ(test::RootVariablesAfter(actions, 6)["seen"], "5");
    // "Count" and "count" are two names here, so the second was never set and reads as empty.
    EXPECT_EQ(test::RootVariablesAfter(actions, 7)["seen"], "");
}

TEST(ScriptConversionsTest, TextHelpers) {
    // An empty text is NaN, not 0.
    EXPECT_TRUE(std::isnan(TextToNumber("")));
    // The whole text must be a number apart from outer spaces, while parseInt stops at the first
    // misfit and keeps what it has.
    EXPECT_TRUE(std::isnan(TextToNumber("12px")));
    EXPECT_EQ(TextToNumber(" 12 "), 12);
    // With radix 0 the prefix decides, and it is recognized after the sign as well.
    EXPECT_EQ(ParseInt("-0x10", 0), -16);
    // 4294967297 is 2^32 + 1. The value wraps at 32 bits, which leaves 1; it isn't cut to the
    // largest integer.
    EXPECT_EQ(ToInt32(4294967297.0), 1);
    EXPECT_EQ(ToInt32(-1), -1);
    EXPECT_EQ(NumberToRadixText(-255, 16), "-ff");
    // The slice starts at the second character. The 5 reaches past the end of the text, so the
    // slice simply ends there.
    EXPECT_EQ(CharacterSlice("a\xC3\xA9" "b", 1, 5), "\xC3\xA9" "b");
    // Tests the way there and back, not the escaped form itself.
    EXPECT_EQ(UnescapeText(EscapeText("\xC3\xA9 x")), "\xC3\xA9 x");
    // Two digits must follow the percent sign; with one missing, the text stays as it is.
    EXPECT_EQ(UnescapeText("%4"), "%4");
}

}  // namespace
}  // namespace tarveny
