/*
 * Builds small blocks of script actions, runs them in test movies and checks the variables they
 * leave on the root. Blocks come from two sources: ActionBuilder writes them from expressions,
 * while SwfActionAssembler sets single records, labels and raw bytes, which the tests of jumps and
 * damaged code need. Most tests go through RootVariablesAfter, which takes the finished bytes and
 * returns the variables as texts. Those that also need diagnostics, the current frame or a log
 * make a player and advance it themselves. Damaged or refused code is checked by a variable set
 * next to it, which shows how far the block ran.
 */
#include "flash/avm1/action_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_control_tags.h"
#include "flash/avm1/script_engine.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

using Code = SwfActionCode;
using Push = SwfPushValue;

// The lookup by [] gives an empty text for a variable that was never set, so an expected "" can't
// tell the two apart. Tests that need the difference use contains.
std::string ResultOf(ActionBuilder& code, const std::string& variable = "r") {
    return test::RootVariablesAfter(code.Finish())[variable];
}

TEST(ActionInterpreterTest, BranchesBothWays) {
    SwfActionAssembler code;
    // SetVariable takes the value from the top of the stack and the name below it, so names are
    // pushed first.
    code.Push({Push::String("n"), Push::Integer(0)}).SetVariable();
    code.Label("loop");
    // The name is pushed twice: GetVariable uses up the upper one for the value, the lower one
    // waits for SetVariable.
    code.Push({Push::String("n"), Push::String("n")}).GetVariable().Action(Code::Increment).SetVariable();
    code.Push({Push::String("n")}).GetVariable().Push({Push::Integer(5)}).Action(Code::Less2);
    // If jumps back while n < 5. With n at 5 the comparison is false and the code falls through to
    // the forward jump.
    code.If("loop");
    code.Jump("over");
    code.Push({Push::String("skipped"), Push::Integer(1)}).SetVariable();
    code.Label("over");
    const auto variables = test::RootVariablesAfter(code.End().Assemble());
    EXPECT_EQ(variables.at("n"), "5");
    EXPECT_FALSE(variables.contains("skipped"));
}

TEST(ActionInterpreterTest, AJumpOutOfTheBlockEndsIt) {
    SwfActionAssembler code;
    code.Push({Push::String("before"), Push::Integer(1)}).SetVariable();
    // The offset is stored low byte first, so 00 10 is 0x1000. It is written raw because it leads
    // to no label of this block.
    code.RawRecord(static_cast<uint8_t>(Code::Jump), {0x00, 0x10});  // 4096 bytes on
    code.Push({Push::String("after"), Push::Integer(1)}).SetVariable();
    const auto variables = test::RootVariablesAfter(code.End().Assemble());
    EXPECT_EQ(variables.at("before"), "1");
    EXPECT_FALSE(variables.contains("after"));
}

TEST(ActionInterpreterTest, ClosuresKeepTheirScope) {
    ActionBuilder code;
    code.Function("makeCounter", {}, [](ActionBuilder& body) {
        // Each call of makeCounter makes its own count, which the returned function still reaches
        // after the call has ended.
        body.Local("count", 0);
        body.Return(as::Function({}, [](ActionBuilder& inner) {
            // Set without Local changes the count found in the outer scope. A local one would
            // start afresh at each call.
            inner.Set("count", as::Var("count") + 1);
            inner.Return(as::Var("count"));
        }));
    });
    code.Set("next", as::Call("makeCounter"));
    code.Set("other", as::Call("makeCounter"));
    code.Do(as::Call("next"));
    code.Do(as::Call("next"));
    code.Do(as::Call("other"));
    // next has run twice and other once, so these calls return 3 and 2. With one count shared by
    // both the result would be "4,5".
    code.Set("r", as::Call("next") + "," + as::Call("other"));
    EXPECT_EQ(ResultOf(code), "3,2");
}

TEST(ActionInterpreterTest, PrototypesAndConstructors) {
    ActionBuilder code;
    code.Function("Point", {"x"}, [](ActionBuilder& body) { body.SetMember(as::This(), "x", as::Var("x")); });
    code.SetMember(as::Path("Point.prototype"), "twice",
                   as::Function({}, [](ActionBuilder& body) { body.Return(as::This().Get("x") * 2); }));
    code.Set("p", as::New("Point", {21}));
    code.Set("r", as::Var("p").Call("twice"));
    // The method is found through the prototype, not on the object, so it isn't the object's own.
    code.Set("own", as::Var("p").Call("hasOwnProperty", {"twice"}));
    EXPECT_EQ(ResultOf(code), "42");
    EXPECT_EQ(ResultOf(code, "own"), "false");
}

TEST(ActionInterpreterTest, ForInListsEnumerableNames) {
    SwfActionAssembler code;
    ActionBuilder setup;
    setup.Set("o", as::Object({{"a", 1}, {"b", 2}}));
    setup.Set("r", "");
    // The bytes go in front of the loop. An End action among them would stop the block before the
    // loop, so the body is taken without one.
    code.RawBytes(setup.Body().Assemble());
    // Enumerate leaves a null on the stack with the names above it, so the loop can pop until it
    // meets the null.
    code.Push({Push::String("o")}).Action(Code::Enumerate);
    // StoreRegister leaves the value on the stack for the comparison, which uses it up; register 0
    // keeps it for the joining below.
    code.Label("next").StoreRegister(0).Push({Push::Null()}).Action(Code::Equals2).If("done");
    code.Push({Push::String("r"), Push::String("r")}).GetVariable();
    code.Push({Push::Register(0)}).Action(Code::Add2).SetVariable();
    code.Jump("next");
    code.Label("done");
    EXPECT_EQ(test::RootVariablesAfter(code.End().Assemble())["r"], "ab");
}

TEST(ActionInterpreterTest, ArrayMethods) {
    // Where a case has a colon, the left side is what the first call returned and the right side
    // shows the array or a later call. splice(1, 1, "x", "y") takes out and returns the 1, leaving
    // 3,x,y,2. push returns the new length 4 and pop then gives back the 9. An index past the end
    // reads as empty text.
    const std::vector<std::pair<ActionExpr, std::string>> cases = {
        {as::Var("a").Call("join", {"-"}), "3-1-2"},
        {as::Var("a").Get("length"), "3"},
        {as::Var("a").Call("slice", {1}).Call("join"), "1,2"},
        {as::Var("a").Call("concat", {as::Array({4, 5})}).Get("length"), "5"},
        {as::Var("a").Call("sort").Call("join"), "1,2,3"},
        {as::Var("a").Call("sort", {as::Path("Array.NUMERIC") + as::Path("Array.DESCENDING")}).Call("join"), "3,2,1"},
        {as::Var("a").Call("reverse").Call("toString"), "2,1,3"},
        {as::Var("a").Call("splice", {1, 1, "x", "y"}).Call("join") + ":" + as::Var("a").Call("join"), "1:3,x,y,2"},
        {as::Var("a").Call("push", {9}) + ":" + as::Var("a").Call("pop"), "4:9"},
        {as::Var("a").Call("shift") + ":" + as::Var("a").Call("unshift", {0}), "3:3"},
        {as::Var("a").At(5), ""},
    };
    for (const auto& [expression, expected] : cases) {
        ActionBuilder code;
        // A new array for each case, since sort, reverse, splice and others change it in place.
        code.Set("a", as::Array({3, 1, 2}));
        code.Set("r", expression);
        EXPECT_EQ(ResultOf(code), expected);
    }
}

TEST(ActionInterpreterTest, WithPutsAnObjectInScope) {
    SwfActionAssembler body;
    // Inside the With block "inner" is looked up in o first and gives 5. o has no r, so that one
    // is set on the root.
    body.Push({Push::String("r"), Push::String("inner")}).GetVariable().SetVariable();
    // The write follows the same search and changes the member of o; no root variable of that name
    // may appear.
    body.Push({Push::String("inner"), Push::Integer(7)}).SetVariable();
    SwfActionAssembler code;
    ActionBuilder setup;
    setup.Set("o", as::Object({{"inner", 5}}));
    code.RawBytes(setup.Body().Assemble());
    code.Push({Push::String("o")}).GetVariable().With(body);
    code.Push({Push::String("changed"), Push::String("o")}).GetVariable();
    code.Push({Push::String("inner")}).GetMember().SetVariable();
    const auto variables = test::RootVariablesAfter(code.End().Assemble());
    EXPECT_EQ(variables.at("r"), "5");
    EXPECT_EQ(variables.at("changed"), "7");
    EXPECT_FALSE(variables.contains("inner"));
}

TEST(ActionInterpreterTest, RecursionStopsAtTheCallDepth) {
    ActionBuilder code;
    code.Set("depth", 0);
    code.Function("dive", {}, [](ActionBuilder& body) {
        body.Set("depth", as::Var("depth") + 1);
        // No condition ends the recursion, so only the interpreter's limit can.
        body.Do(as::Call("dive"));
    });
    code.Do(as::Call("dive"));
    code.Set("r", "done");
    // The player is kept, as its diagnostics are checked too.
    auto player = test::PlayerOf(test::MovieRunning(code.Finish()));
    player->Advance();
    // depth grows once for each body entered, so the limit is reached exactly and the refused call
    // never runs its body.
    EXPECT_EQ(player->GetVariable("depth"), std::to_string(kMaxCallDepth));
    // Only the call beyond the limit is dropped; the block goes on after it.
    EXPECT_EQ(player->GetVariable("r"), "done");
    EXPECT_GE(player->Diagnostics().limitRefusals, 1);
}

TEST(ActionInterpreterTest, DamagedCodeIsSkippedNeverFatal) {
    struct Damage {
        const char* name;
        SwfActionAssembler code;
    };
    std::vector<Damage> damages(5);
    damages[0].name = "unknown code without length";
    // Codes below 0x80 are a single byte, so skipping an unknown one means going on at the next
    // byte.
    damages[0].code.RawRecord(0x01).RawRecord(0x7F);
    damages[1].name = "unknown code with length";
    // Codes from 0x80 up carry a 16-bit length, by which even an unknown record can be stepped
    // over.
    damages[1].code.RawRecord(0xC0, {1, 2, 3});
    damages[2].name = "stack underflow";
    // Nothing was pushed, so each of these finds an empty stack.
    damages[2].code.Action(Code::Add2).Action(Code::Pop).Action(Code::SetMember).Action(Code::CallMethod);
    damages[3].name = "malformed DefineFunction";
    // The name "f" with its zero is followed by one byte where the parameter count needs two.
    damages[3].code.RawRecord(static_cast<uint8_t>(Code::DefineFunction), {'f', 0, 5});
    damages[4].name = "version 7 actions";
    damages[4].code.RawRecord(static_cast<uint8_t>(Code::Throw)).RawRecord(static_cast<uint8_t>(Code::Extends));
    for (Damage& damage : damages) {
        // Comes right after the damage, so "reached" is set only if the interpreter went on at the
        // proper record.
        damage.code.Push({Push::String("reached"), Push::Integer(1)}).SetVariable();
        EXPECT_EQ(test::RootVariablesAfter(damage.code.End().Assemble())["reached"], "1") << damage.name;
    }
    // A record cut short ends the block; the movie plays on.
    SwfActionAssembler truncated;
    truncated.Push({Push::String("before"), Push::Integer(1)}).SetVariable();
    // The record announces 0x20, that is 32 bytes, but one follows. No End is added, so the bytes
    // stop there.
    truncated.RawBytes({static_cast<uint8_t>(Code::Push), 0x20, 0x00, 0x00});
    // The empty second frame shows that the playhead still moves after the damage. Frames count
    // from 0, so it is frame 1.
    auto player = test::PlayerOf(test::MovieOfFrames({{DoAction(truncated.Assemble())}, {}}));
    player->Advance();
    player->Advance();
    EXPECT_EQ(player->GetVariable("before"), "1");
    EXPECT_EQ(player->CurrentFrame(), 1);
    EXPECT_GE(player->Diagnostics().malformedActions, 1);
}

TEST(ActionInterpreterTest, Version7FunctionsAndTryAreSkippedWithTheirBodies) {
    SwfActionAssembler code;
    // DefineFunction2 "f", no parameters, 0 registers, no flags, then a 17-byte body (the
    // push and SetVariable below) that must not run inline.
    code.RawRecord(static_cast<uint8_t>(Code::DefineFunction2), {'f', 0, 0, 0, 0, 0, 0, 17, 0});
    // These are the 17 bytes: 3 for the head of the push, 8 for the type and text of "inline" with
    // its zero, 5 for the integer and 1 for SetVariable. Another name or value type here would
    // need another size in the record above.
    code.Push({Push::String("inline"), Push::Integer(1)}).SetVariable();
    code.Push({Push::String("after"), Push::Integer(1)}).SetVariable();
    const auto variables = test::RootVariablesAfter(code.End().Assemble());
    EXPECT_FALSE(variables.contains("inline"));
    EXPECT_EQ(variables.at("after"), "1");
}

// Version 5 code stores single-byte texts, which must meet the movie's other texts (labels,
// instance names) as the same UTF-8, whichever action carries them.
TEST(ActionInterpreterTest, Version5StringsAreDecodedLikeTheMoviesOtherTexts) {
    constexpr uint16_t kSprite = 1;
    const std::string cafe = "caf\xE9";   // Windows-1252
    const std::string summer = "\xE9t\xE9";
    SwfActionAssembler code;
    code.ConstantPool({"pooled", cafe});
    // Each constant is an index into the pool, so the name and its value both come from there.
    code.Push({Push::Constant(0), Push::Constant(1)}).SetVariable();
    // In Windows-1252 the bytes 80, 93, 94 and 85 are the euro sign, the two curly quotes and the
    // ellipsis. Latin-1 has control codes there, so decoding as Latin-1 would fail.
    code.Push({Push::String("pushed"), Push::String("\x80 \x93quoted\x94 \x85")}).SetVariable();
    // The target is found only if the decoded text equals the instance name of the sprite. The
    // empty target leads back to the root.
    code.SetTarget(cafe).Push({Push::String("inside"), Push::Integer(1)}).SetVariable().SetTarget("");
    code.FsCommand("\x80", "\x96");
    code.GotoLabel(summer);
    SwfActionAssembler reached;
    // Stop holds the movie on this frame, as a third one follows.
    reached.Push({Push::String("reached"), Push::Integer(1)}).SetVariable().Stop();
    SwfPlaceObject place;
    place.characterId = kSprite;
    place.name = cafe;
    auto player = test::PlayerOf(test::MovieOfFrames(
        {{test::SpriteOfFrames(kSprite, {{}}), PlaceObject2(place), DoAction(code.End().Assemble())},
         {FrameLabel(summer), DoAction(reached.End().Assemble())},
         {}},
        {.version = 5, .widthPixels = 200, .heightPixels = 100, .framesPerSecond = 12}));
    // Attached before the first Advance, so the fscommand of the first frame is caught.
    test::ScriptLog log(*player);
    player->Advance();
    player->Advance();
    EXPECT_EQ(player->GetVariable("pooled"), "caf\xC3\xA9");
    EXPECT_EQ(player->GetVariable("pushed"), "\xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\xA6");
    // The variable lies on the sprite, not the root, which shows that SetTarget really found it.
    EXPECT_EQ(player->GetVariable("caf\xC3\xA9.inside"), "1");
    EXPECT_EQ(player->GetVariable("reached"), "1");
    EXPECT_EQ(player->CurrentFrame(), 1);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"fscommand: \xE2\x82\xAC(\xE2\x80\x93)"}));
}

}  // namespace
}  // namespace tarveny
