/*
 * Compares the SWF bytecode that ActionBuilder writes from statements and expressions with the
 * same code put together by hand. Each case in the table pairs a builder call with its expected
 * assembler listing, and one parameterised test turns both into bytes and demands equality. A
 * change in operand order, branch layout or the joining of pushes therefore fails a case even if
 * the script would behave the same. Separate tests cover refused names and the splitting of
 * oversized pushes.
 */
#include "authoring/swf/action_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarveny {
namespace {

using Bytes = std::vector<uint8_t>;
using Value = SwfPushValue;

// Each case builds the same code twice: through the builder, and by hand with the
// assembler, in the layout the builder promises (operand order, branch shape, joined
// literals).
struct BuilderCase {
    std::string name;
    std::function<void(ActionBuilder&)> build;
    std::function<void(SwfActionAssembler&)> expected;
};

// GoogleTest finds this by argument lookup and prints the case's name; otherwise a failure would
// show the raw bytes of the struct.
void PrintTo(const BuilderCase& builderCase, std::ostream* out) { *out << builderCase.name; }

// The listings leave out the end marker, which is added here once for all of them, since Finish()
// closes the builder's code too.
Bytes Expected(const BuilderCase& builderCase) {
    SwfActionAssembler assembler;
    builderCase.expected(assembler);
    assembler.End();
    return assembler.Assemble();
}

std::vector<BuilderCase> BuilderCases() {
    using as::Var;
    return {
        {"LiteralsShareOnePush",
         [](ActionBuilder& b) { b.Set("x", ActionExpr(1.5)); },
         [](SwfActionAssembler& a) {
             // The name goes on the stack before the value, because SetVariable takes the value
             // first and then the name. Both are literals, so they share one Push.
             a.Push({Value::String("x"), Value::Double(1.5)}).SetVariable();
         }},
        {"WholeNumbersAreIntegers",
         [](ActionBuilder& b) { b.Set("n", ActionExpr(-3.0)); },
         [](SwfActionAssembler& a) {
             // -3.0 has no fraction and is stored as an integer, whereas 1.5 in the case above
             // stays a double.
             a.Push({Value::String("n"), Value::Integer(-3)}).SetVariable();
         }},
        {"SubtractionKeepsOperandOrder",
         [](ActionBuilder& b) { b.Set("d", Var("a") - Var("b")); },
         [](SwfActionAssembler& a) {
             // "d" waits at the bottom of the stack until SetVariable. Subtract takes the top
             // value away from the one below it, so a has to be pushed before b to give a - b.
             a.Push({Value::String("d"), Value::String("a")})
                 .GetVariable()
                 .Push({Value::String("b")})
                 .GetVariable()
                 .Action(SwfActionCode::Subtract)
                 .SetVariable();
         }},
        {"LessOrEqualIsNotGreater",
         [](ActionBuilder& b) { b.Set("c", Var("a") <= 2); },
         [](SwfActionAssembler& a) {
             // a <= 2 is written as not (a > 2), with the operands in their order. For a = 2 the
             // comparison gives false and Not turns it into true.
             a.Push({Value::String("c"), Value::String("a")})
                 .GetVariable()
                 .Push({Value::Integer(2)})
                 .Action(SwfActionCode::Greater)
                 .Action(SwfActionCode::Not)
                 .SetVariable();
         }},
        {"PathIsAVariableAndMembers",
         [](ActionBuilder& b) { b.Do(as::Path("_root.a.b")); },
         [](SwfActionAssembler& a) {
             // Only the first part of the path is looked up as a variable; each later part is a
             // member of the value before it. Do() has no use for the result, so Pop keeps the
             // stack level.
             a.Push({Value::String("_root")})
                 .GetVariable()
                 .Push({Value::String("a")})
                 .GetMember()
                 .Push({Value::String("b")})
                 .GetMember()
                 .Action(SwfActionCode::Pop);
         }},
        {"IfWithoutElseBranchesOverTheBody",
         [](ActionBuilder& b) { b.If(Var("c"), [](ActionBuilder& then) { then.Stop(); }); },
         [](SwfActionAssembler& a) {
             // The If action jumps when its value is true. Not turns the condition round, so a
             // false c skips the body.
             a.Push({Value::String("c")})
                 .GetVariable()
                 .Action(SwfActionCode::Not)
                 .If("end")
                 .Stop()
                 .Label("end");
         }},
        {"IfElseJumpsOverTheElse",
         [](ActionBuilder& b) {
             b.If(
                 Var("c"), [](ActionBuilder& then) { then.Stop(); },
                 [](ActionBuilder& otherwise) { otherwise.Play(); });
         },
         [](SwfActionAssembler& a) {
             // The Jump after the first body keeps a true condition from running on into the else
             // part.
             a.Push({Value::String("c")})
                 .GetVariable()
                 .Action(SwfActionCode::Not)
                 .If("else")
                 .Stop()
                 .Jump("end")
                 .Label("else")
                 .Play()
                 .Label("end");
         }},
        {"WhileTestsAtTheTopAndJumpsBack",
         [](ActionBuilder& b) {
             b.While(Var("i") < 3,
                     [](ActionBuilder& body) { body.Set("i", Var("i") + 1); });
         },
         [](SwfActionAssembler& a) {
             // The condition sits behind the label, so it is worked out anew for each round.
             // Starting from i = 0 it holds for 0, 1 and 2 and leaves at 3, after three rounds. In
             // the body, the name to set and the name to read are both "i" and share a Push.
             a.Label("top")
                 .Push({Value::String("i")})
                 .GetVariable()
                 .Push({Value::Integer(3)})
                 .Action(SwfActionCode::Less2)
                 .Action(SwfActionCode::Not)
                 .If("end")
                 .Push({Value::String("i"), Value::String("i")})
                 .GetVariable()
                 .Push({Value::Integer(1)})
                 .Action(SwfActionCode::Add2)
                 .SetVariable()
                 .Jump("top")
                 .Label("end");
         }},
        {"AndKeepsTheFalseOperand",
         [](ActionBuilder& b) { b.Set("r", as::And(Var("a"), Var("b"))); },
         [](SwfActionAssembler& a) {
             // The copy of a is used up by the test, and the original stays as the result if a is
             // false. Otherwise it is popped and b takes its place: a = 0 gives 0, and a = 5 with
             // b = 7 gives 7. Both ways reach the label with one value above "r", as SetVariable
             // needs.
             a.Push({Value::String("r"), Value::String("a")})
                 .GetVariable()
                 .Action(SwfActionCode::PushDuplicate)
                 .Action(SwfActionCode::Not)
                 .If("end")
                 .Action(SwfActionCode::Pop)
                 .Push({Value::String("b")})
                 .GetVariable()
                 .Label("end")
                 .SetVariable();
         }},
        {"OrKeepsTheTrueOperand",
         [](ActionBuilder& b) { b.Set("r", as::Or(Var("a"), "x")); },
         [](SwfActionAssembler& a) {
             // The same shape as And without the Not, so a true a is kept and "x" is pushed only
             // for a false one.
             a.Push({Value::String("r"), Value::String("a")})
                 .GetVariable()
                 .Action(SwfActionCode::PushDuplicate)
                 .If("end")
                 .Action(SwfActionCode::Pop)
                 .Push({Value::String("x")})
                 .Label("end")
                 .SetVariable();
         }},
        {"ChooseEvaluatesOneSide",
         [](ActionBuilder& b) { b.Set("r", as::Choose(Var("c"), 1, 2)); },
         [](SwfActionAssembler& a) {
             // The jump is taken when c is true, so the second choice comes first in the code and
             // no Not is needed. Only one of the two values is ever pushed.
             a.Push({Value::String("r"), Value::String("c")})
                 .GetVariable()
                 .If("chosen")
                 .Push({Value::Integer(2)})
                 .Jump("end")
                 .Label("chosen")
                 .Push({Value::Integer(1)})
                 .Label("end")
                 .SetVariable();
         }},
        {"FunctionCallPushesArgumentsLastFirst",
         [](ActionBuilder& b) { b.Do(as::Call("f", {1, "two"})); },
         [](SwfActionAssembler& a) {
             // The call takes the name, then the argument count, then the arguments from the first
             // on, so they are pushed in reverse. Integer 1 is the first argument and Integer 2
             // the count.
             a.Push({Value::String("two"), Value::Integer(1), Value::Integer(2),
                     Value::String("f")})
                 .CallFunction()
                 .Action(SwfActionCode::Pop);
         }},
        {"MethodCallNamesObjectThenMethod",
         [](ActionBuilder& b) { b.Do(Var("s").Call("substr", {0, 2})); },
         [](SwfActionAssembler& a) {
             // The first 2 is the second argument and the last 2 the count. The object has to be
             // fetched before the method name is pushed, which ends the shared Push.
             a.Push({Value::Integer(2), Value::Integer(0), Value::Integer(2),
                     Value::String("s")})
                 .GetVariable()
                 .Push({Value::String("substr")})
                 .CallMethod()
                 .Action(SwfActionCode::Pop);
         }},
        {"NewObjectArrayAndObject",
         [](ActionBuilder& b) {
             b.Set("c", as::New("Color", {Var("m")}))
                 .Set("a", as::Array({1, 2}))
                 .Set("o", as::Object({{"k", 5}}));
         },
         [](SwfActionAssembler& a) {
             // A constructor call is laid out like a function call, with the count and the class
             // name last. Array elements are pushed from the last to the first, followed by their
             // count. An object takes name and value in that order, and its count is of pairs, so
             // {k: 5} ends with 1.
             a.Push({Value::String("c"), Value::String("m")})
                 .GetVariable()
                 .Push({Value::Integer(1), Value::String("Color")})
                 .NewObject()
                 .SetVariable()
                 .Push({Value::String("a"), Value::Integer(2), Value::Integer(1),
                        Value::Integer(2)})
                 .InitArray()
                 .SetVariable()
                 .Push({Value::String("o"), Value::String("k"), Value::Integer(5),
                        Value::Integer(1)})
                 .InitObject()
                 .SetVariable();
         }},
        {"SetMemberPushesObjectNameValue",
         [](ActionBuilder& b) { b.SetMember(Var("o"), "_x", Var("v")); },
         [](SwfActionAssembler& a) {
             a.Push({Value::String("o")})
                 .GetVariable()
                 .Push({Value::String("_x"), Value::String("v")})
                 .GetVariable()
                 .SetMember();
         }},
        {"FunctionDefinitionAndLiteral",
         [](ActionBuilder& b) {
             b.Function("f", {"p"}, [](ActionBuilder& body) { body.Return(Var("p")); });
             b.SetMember(as::This(), "onEnterFrame",
                         as::Function({}, [](ActionBuilder& body) { body.Stop(); }));
         },
         [](SwfActionAssembler& a) {
             // Function bodies are assembled on their own and without End(), since the definition
             // states how long its body is. A named function leaves nothing on the stack. One with
             // an empty name leaves the function as a value, which SetMember then stores under
             // onEnterFrame.
             SwfActionAssembler named;
             named.Push({Value::String("p")}).GetVariable().Return();
             SwfActionAssembler literal;
             literal.Stop();
             a.DefineFunction("f", {"p"}, named)
                 .Push({Value::String("this")})
                 .GetVariable()
                 .Push({Value::String("onEnterFrame")})
                 .DefineFunction("", {}, literal)
                 .SetMember();
         }},
        {"FsCommandWithComputedArgument",
         [](ActionBuilder& b) { b.FsCommand("start", as::ToText(Var("p"))); },
         [](SwfActionAssembler& a) {
             // The command goes out as a URL and its argument in the place of the target window.
             // Since the argument is worked out at run time, both have to come from the stack,
             // which is what GetUrl2 allows.
             a.Push({Value::String("FSCommand:start"), Value::String("p")})
                 .GetVariable()
                 .Action(SwfActionCode::ToString)
                 .GetUrl2(SwfUrlMethod::None, false, false);
         }},
        {"GotoAndStopAComputedLabel",
         [](ActionBuilder& b) { b.GotoAndStop("edit"); },
         [](SwfActionAssembler& a) { a.Push({Value::String("edit")}).GotoFrame2(false); }},
    };
}

class ActionBuilderTest : public testing::TestWithParam<BuilderCase> {};

// The comparison covers the whole byte string, so the encoding and the end marker are checked
// along with the order of the actions.
TEST_P(ActionBuilderTest, BuildsTheCodeItPromises) {
    ActionBuilder builder;
    GetParam().build(builder);
    EXPECT_EQ(builder.Finish(), Expected(GetParam()));
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(Statements, ActionBuilderTest, testing::ValuesIn(BuilderCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ActionBuilderMisuseTest, RefusesPathsWherePlainNamesBelong) {
    ActionBuilder builder;
    // A dotted text would otherwise pass as the name of one odd variable; paths go through
    // as::Path instead. A function statement needs a name, because an empty one marks a function
    // used as a value.
    EXPECT_THROW(builder.Set("_root.x", 1), std::invalid_argument);
    EXPECT_THROW(as::Var("a.b"), std::invalid_argument);
    EXPECT_THROW(builder.Function("", {}, [](ActionBuilder&) {}), std::invalid_argument);
}

TEST(ActionBuilderLimitsTest, SplitsAPushThatWouldPassTheActionLimit) {
    // 200 placeholders of 600 bytes: far more than one Push action can hold.
    ActionBuilder builder;
    // A string in a Push takes a type byte, its 600 characters and a closing zero, 602 bytes in
    // all, so 200 of them need 120,400 bytes. The action's 16-bit length ends at 65,535, which is
    // room for 108 such strings.
    std::vector<ActionExpr> texts(200, ActionExpr(std::string(600, 'x')));
    builder.Set("all", as::Array(texts));
    const Bytes code = builder.Finish();
    int pushes = 0;
    // Steps from action to action instead of searching for the Push byte, which could also occur
    // inside a payload. Codes from the payload limit on are followed by a two-byte length, low
    // byte first: the bytes 90 and 2 mean 90 + 512 = 602, a step of 605. Smaller codes are one
    // byte long, and 0 ends the code.
    for (std::size_t at = 0; at < code.size() && code[at] != 0;) {
        const uint8_t action = code[at];
        pushes += action == static_cast<uint8_t>(SwfActionCode::Push) ? 1 : 0;
        at += action >= kSwfFirstActionWithPayload
                  ? 3 + static_cast<std::size_t>(code[at + 1] | (code[at + 2] << 8))
                  : 1;
    }
    // Only the lower bound is fixed, so the builder is free to choose where it splits.
    EXPECT_GE(pushes, 2);
    EXPECT_EQ(code.back(), 0);
}

}  // namespace
}  // namespace tarveny
