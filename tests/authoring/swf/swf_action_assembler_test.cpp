/*
 * Checks the byte stream that SwfActionAssembler produces and the input it refuses. A table pairs
 * a build callback with the bytes it must yield; one parameterized test gives each row a new
 * assembler, runs the callback and compares the result of Assemble(). Jumps name labels that may
 * be defined later, so distances are only known once the actions have been laid out. The remaining
 * tests cover misuse, which throws std::invalid_argument, and the separate label scope of function
 * bodies.
 */
#include "authoring/swf/swf_action_assembler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;

struct GoldenCase {
    std::string name;
    std::function<void(SwfActionAssembler&)> build;
    Bytes expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// a dump of the struct's raw bytes.
void PrintTo(const GoldenCase& golden, std::ostream* out) {
    *out << golden.name;
}

std::vector<GoldenCase> GoldenCases() {
    return {
        {"PushEveryType",
         [](SwfActionAssembler& a) {
             // The payload is 0x1C = 28 bytes: string 3, integer 5, boolean 2, null 1, undefined
             // 1, register 2, constant 1 takes 2, constant 300 takes 3 and the double 9. Constants
             // 1 and 300 cover both index widths: type 8 has a one-byte index, type 9 a two-byte
             // one (0x2C 0x01).
             a.Push({SwfPushValue::String("a"), SwfPushValue::Integer(5),
                     SwfPushValue::Boolean(true), SwfPushValue::Null(), SwfPushValue::Undefined(),
                     SwfPushValue::Register(2), SwfPushValue::Constant(1),
                     SwfPushValue::Constant(300), SwfPushValue::Double(1.0)});
         },
         {0x96, 0x1C, 0x00, 0x00, 'a',  0x00, 0x07, 0x05, 0x00, 0x00, 0x00, 0x05, 0x01,
          0x02, 0x03, 0x04, 0x02, 0x08, 0x01, 0x09, 0x2C, 0x01, 0x06, 0x00, 0x00, 0xF0,
          0x3F, 0x00, 0x00, 0x00, 0x00}},
        {"PushNegativeIntegerAndDouble",
         [](SwfActionAssembler& a) {
             // A double is stored as two little-endian words with the high word first. -2.5 is
             // 0xC004000000000000, so 00 00 04 C0 comes before four zero bytes.
             a.Push({SwfPushValue::Integer(-2), SwfPushValue::Double(-2.5)});
         },
         {0x96, 0x0E, 0x00, 0x07, 0xFE, 0xFF, 0xFF, 0xFF, 0x06, 0x00, 0x00, 0x04, 0xC0, 0x00,
          0x00, 0x00, 0x00}},
        {"ConstantPool",
         [](SwfActionAssembler& a) { a.ConstantPool({"x", "yz"}); },
         {0x88, 0x07, 0x00, 0x02, 0x00, 'x', 0x00, 'y', 'z', 0x00}},
        {"IfForwardAndJumpBackward",
         [](SwfActionAssembler& a) {
             // Branch distances count from the end of the branch action. The push fills bytes 0 to
             // 4, If ends at 10 and Jump at 15, where "end" lies: If stores 15 - 10 = 5 and Jump
             // stores 0 - 15 = -15, which is 0xFFF1.
             a.Label("top")
                 .Push({SwfPushValue::Boolean(true)})
                 .If("end")
                 .Jump("top")
                 .Label("end")
                 .Stop()
                 .End();
         },
         {0x96, 0x02, 0x00, 0x05, 0x01, 0x9D, 0x02, 0x00, 0x05, 0x00, 0x99, 0x02, 0x00, 0xF1,
          0xFF, 0x07, 0x00}},
        {"JumpToItsOwnEnd",
         [](SwfActionAssembler& a) { a.Jump("next").Label("next"); },
         {0x99, 0x02, 0x00, 0x00, 0x00}},
        {"DefineFunction",
         [](SwfActionAssembler& a) {
             // The record length 0x0A covers the name, the parameter count, the parameter names
             // and the two-byte code size, but not the body. The body's own 8 bytes follow the
             // record.
             SwfActionAssembler body;
             body.Push({SwfPushValue::String("a")}).GetVariable().Return();
             a.DefineFunction("f", {"a", "b"}, body);
         },
         {0x9B, 0x0A, 0x00, 'f', 0x00, 0x02, 0x00, 'a', 0x00, 'b', 0x00, 0x08, 0x00,
          0x96, 0x03, 0x00, 0x00, 'a', 0x00, 0x1C, 0x3E}},
        {"FrameNavigation",
         [](SwfActionAssembler& a) { a.GotoFrame(3).GotoLabel("go").GotoFrame2(true).Play(); },
         {0x81, 0x02, 0x00, 0x03, 0x00, 0x8C, 0x03, 0x00, 'g', 'o', 0x00, 0x9F, 0x01, 0x00,
          0x01, 0x06}},
        {"FsCommandAndGetUrl2",
         [](SwfActionAssembler& a) {
             // The command becomes the URL "FSCommand:quit" with an empty target: 14 characters
             // and two terminators give the length 0x10.
             a.FsCommand("quit", "").GetUrl2(SwfUrlMethod::Post, true, false).StoreRegister(1);
         },
         {0x83, 0x10, 0x00, 'F', 'S', 'C', 'o', 'm', 'm', 'a', 'n', 'd', ':', 'q', 'u', 'i', 't',
          0x00, 0x00, 0x9A, 0x01, 0x00, 0x42, 0x87, 0x01, 0x00, 0x01}},
        {"PayloadLessActions",
         [](SwfActionAssembler& a) {
             a.Action(SwfActionCode::Add2)
                 .Action(SwfActionCode::Equals2)
                 .Action(SwfActionCode::Not)
                 .Action(SwfActionCode::Pop)
                 .CallMethod()
                 .NewObject()
                 .InitArray()
                 .InitObject()
                 .GetMember()
                 .SetMember()
                 .CallFunction()
                 .GetProperty()
                 .SetProperty()
                 .SetVariable();
         },
         {0x47, 0x49, 0x12, 0x17, 0x52, 0x40, 0x42, 0x43, 0x4E, 0x4F, 0x3D, 0x22, 0x23, 0x1D}},
    };
}

class SwfActionAssemblerGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SwfActionAssemblerGoldenTest, AssemblesTheExpectedBytes) {
    SwfActionAssembler assembler;
    GetParam().build(assembler);
    EXPECT_EQ(assembler.Assemble(), GetParam().expected);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, SwfActionAssemblerGoldenTest, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& info) { return info.param.name; });

TEST(SwfActionAssemblerTest, RefusesMisuse) {
    struct Case {
        std::string name;
        std::function<void()> misuse;
    };
    const std::vector<Case> cases{
        {"UndefinedLabel", [] { SwfActionAssembler().Jump("nowhere").Assemble(); }},
        {"LabelDefinedTwice", [] { SwfActionAssembler().Label("a").Stop().Label("a"); }},
        {"LabelOutOfReach",
         [] {
             // The string's 40002-byte payload still fits the 16-bit record length, so what fails
             // is the branch: a distance of 40005 exceeds the signed 16-bit limit of 32767.
             SwfActionAssembler()
                 .If("far")
                 .Push({SwfPushValue::String(std::string(40000, 'x'))})
                 .Label("far")
                 .Assemble();
         }},
        {"PayloadActionWithoutPayload", [] { SwfActionAssembler().Action(SwfActionCode::Push); }},
        {"EmptyPush", [] { SwfActionAssembler().Push({}); }},
        {"ZeroByteInText", [] { SwfPushValue::String(std::string("a\0b", 3)); }},
        {"PayloadTooLong",
         [] { SwfActionAssembler().Push({SwfPushValue::String(std::string(70000, 'x'))}); }},
    };
    for (const Case& c : cases) {
        // Some callbacks stop before Assemble(), so those errors must come from the call itself,
        // such as the second Label("a").
        EXPECT_THROW(c.misuse(), std::invalid_argument) << c.name;
    }
}

TEST(SwfActionAssemblerTest, LabelsOfAFunctionBodyStayInsideIt) {
    SwfActionAssembler body;
    // Label and jump both belong to the body, so the pair resolves there; the same body then
    // serves two outer assemblers.
    body.Label("loop").Jump("loop");
    SwfActionAssembler outer;
    outer.DefineFunction("", {}, body);
    EXPECT_THROW(outer.Jump("loop").Assemble(), std::invalid_argument);
    SwfActionAssembler standalone;
    standalone.DefineFunction("", {}, body);
    const Bytes code = standalone.Assemble();
    // The body's jump goes back to the body's own start: -5 from its end.
    ASSERT_EQ(code.size(), 3u + 1u + 2u + 2u + 5u);
    // These last two bytes are the jump's distance, 0xFFFB in little-endian order. The 13 bytes
    // before and including them are a 3-byte header, the empty name's terminator, the parameter
    // count, the code size and the 5-byte jump.
    EXPECT_EQ(code[code.size() - 2], 0xFB);
    EXPECT_EQ(code[code.size() - 1], 0xFF);
}

}  // namespace
}  // namespace tarveny
