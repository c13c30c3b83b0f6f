// The player with its script engine: frame order, clips, time, limits and FSCommands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_text_tags.h"
#include "core/swf/swf_clip_event.h"
#include "flash/avm1/script_engine.h"
#include "flash/player/swf_player.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

using test::PixelRect;

// These character ids share one dictionary with whatever else a test defines, so a test adding its
// own character must pick another number, as the text field test does with 7.
constexpr uint16_t kSquare = 1;
constexpr uint16_t kSprite = 2;

// The callback writes into a builder that lives only for this call, and the caller gets finished
// bytes. The same form serves frame scripts, init actions and clip event handlers.
std::vector<uint8_t> ClipScript(const ActionBody& body) {
    ActionBuilder code;
    body(code);
    return code.Finish();
}

// A sprite of one 20 × 20 square, placed as "mc" at (10, 10) on the root.
test::FrameTags ClipSetup(const std::vector<SwfClipAction>& clipActions = {}) {
    // The sprite has three frames: the square, the label "two", then nothing. The square is placed
    // in the first frame and not removed later, so the clip looks the same in each of them. Tests
    // that append a script push it after these tags.
    SwfPlaceObject place;
    place.depth = 1;
    place.characterId = kSprite;
    place.name = "mc";
    place.matrix = test::Translation(10, 10);
    place.clipActions = clipActions;
    // Definitions come before their use: the square before the sprite that places it, and the
    // sprite before its export and its placement. The export name "item" is what attachMovie looks
    // up in the tests that make copies from a script.
    return {test::SolidRectangle(kSquare, PixelRect(0, 0, 20, 20), {255, 0, 0, 255}),
            test::SpriteOfFrames(kSprite, {{test::Place(kSquare, 1)}, {FrameLabel("two")}, {}}),
            ExportAssets({{kSprite, "item"}}), PlaceObject2(place)};
}

// The handler notes the frame shown at the moment of the call, so a command delivered late, after
// the playhead had moved on, would read @1 instead of @0. The web address and the javascript URL
// must not turn up as commands.
TEST(SwfPlayerScriptTest, FsCommandsReachTheHostDuringTheAdvanceThatRanThem) {
    SwfActionAssembler code;
    code.FsCommand("start", "1");
    code.GetUrl("fscommand:finish", "");
    code.GetUrl("http://example.org/", "_blank");
    code.GetUrl("javascript:alert(1)", "");
    auto player = test::PlayerOf(test::MovieOfFrames({{DoAction(code.End().Assemble())}, {}}));
    std::vector<std::string> seen;
    // The handler goes in before the first Advance because that call already runs the script of
    // frame 1.
    player->SetFsCommandHandler([&](const std::string& command, const std::string& arguments) {
        seen.push_back(command + "(" + arguments + ")@" + std::to_string(player->CurrentFrame()));
    });
    player->Advance();
    EXPECT_EQ(seen, (std::vector<std::string>{"start(1)@0", "finish()@0"}));
    // Frame 2 has no script, so the count stays at two. A command queued and delivered again would
    // raise it.
    player->Advance();
    EXPECT_EQ(seen.size(), 2u);
}

// The script jumps to its own label without end, so Advance returns only because the engine cuts
// it off. The player then drops the movie altogether instead of skipping the one script.
TEST(SwfPlayerScriptTest, AnEndlessFrameScriptStopsTheMovieForGood) {
    SwfActionAssembler loop;
    loop.Label("again").Jump("again");
    auto player = test::PlayerOf(test::MovieOfFrames({{DoAction(loop.End().Assemble())}, {}, {}}));
    // The log has to listen before Advance, since the message is written while that call runs.
    test::ScriptLog log(*player);
    player->Advance();
    EXPECT_FALSE(player->HasMovie());
    EXPECT_FALSE(player->IsPlaying());
    // The message counts frames from 1 while CurrentFrame counts from 0, so "frame 1" here and
    // frame 0 at the end of the test are the same frame.
    EXPECT_NE(player->Failure().find("_level0 at frame 1"), std::string::npos) << player->Failure();
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].find("_level0 at frame 1"), std::string::npos) << log.Lines()[0];
    // Nothing of it plays again: it was never whole.
    player->Play();
    player->Advance();
    EXPECT_FALSE(player->HasMovie());
    EXPECT_EQ(player->CurrentFrame(), 0);
}

// The frame script itself ends normally; the endless loop sits in a handler it installs on the
// clip. The limit therefore has to cover handlers called by the player as well as frame scripts.
TEST(SwfPlayerScriptTest, AnEndlessEnterFrameHandlerStopsAtTheBudget) {
    const auto frame = ClipScript([](ActionBuilder& code) {
        code.SetMember(as::Var("mc"), "onEnterFrame", as::Function({}, [](ActionBuilder& body) {
                           body.While(as::Bool(true), [](ActionBuilder&) {});
                       }));
    });
    test::FrameTags first = ClipSetup();
    first.push_back(DoAction(frame));
    auto player = test::PlayerOf(test::MovieOfFrames({first, {}, {}}));
    test::ScriptLog log(*player);
    // The first Advance installs the handler and the second is the first to call it, so a single
    // Advance would not reach the loop.
    player->Advance();
    player->Advance();
    EXPECT_FALSE(player->HasMovie());
    // The failure names the clip whose handler ran, _level0.mc, and not the root whose script
    // installed it.
    EXPECT_NE(player->Failure().find("_level0.mc"), std::string::npos) << player->Failure();
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].find("_level0.mc"), std::string::npos) << log.Lines()[0];
}

// The clock is set by hand, so the script sees exact times. The interval is set at 40 and falls
// due at 140, 240 and 340, but it can fire only during an Advance, and those come at 40, 100, 160
// and so on up to 400.
TEST(SwfPlayerScriptTest, TimeComesFromTheClockAndIntervalsFireAtItsTimes) {
    const auto frame = ClipScript([](ActionBuilder& code) {
        code.Set("log", "");
        code.Set("start", as::Call("getTimer"));
        code.Do(as::Call("setInterval", {as::Function({}, [](ActionBuilder& body) {
                                              body.Set("log", as::Var("log") + as::Call("getTimer") + ";");
                                          }),
                                          100}));
    });
    const auto run = [&] {
        auto clock = std::make_shared<ManualPlayerClock>();
        // The clock is set before the player exists and getTimer later reads 40, so the script
        // sees the clock's own time and not the time since the player was made.
        clock->Set(40);
        auto player = test::PlayerOf(test::MovieOfFrames({{DoAction(frame)}}), clock);
        for (int64_t time = 40; time <= 400; time += 60) {
            clock->Set(time);
            player->Advance();
        }
        return player->GetVariable("start") + "|" + player->GetVariable("log");
    };
    const std::string first = run();
    // The call due at 140 fires at 160, the one due at 240 at 280, the one due at 340 at 340. Due
    // times stay on the grid of 100 from the start; counting each anew from the last firing would
    // give 160, 280, 400.
    EXPECT_EQ(first, "40|160;280;340;");
    // A second run with a fresh player and clock must give the same text, which it could not if
    // real time leaked into the intervals.
    EXPECT_EQ(run(), first);
}

// One value is set by the SetProperty action with a numbered property and the others by member
// names, and all are read back as members. Both ways must therefore reach the same state of the
// clip.
TEST(SwfPlayerScriptTest, PropertiesAgreeThroughSetPropertyAndMembers) {
    SwfActionAssembler code;
    // SetProperty takes its operands from the stack: the target is pushed first, then the
    // property's number, then the value.
    code.Push({SwfPushValue::String("mc"), SwfPushValue::Integer(0), SwfPushValue::Integer(30)})
        .SetProperty();  // _x
    ActionBuilder rest;
    rest.SetMember(as::Var("mc"), "_rotation", 90);
    rest.SetMember(as::Var("mc"), "_xscale", 50);
    rest.Set("x", as::Var("mc").Get("_x"));
    // Rounding keeps the comparison to whole numbers, so a tiny fraction left by the angle or
    // scale arithmetic does not matter.
    rest.Set("r", as::Call("Math.round", {as::Var("mc").Get("_rotation")}));
    rest.Set("s", as::Call("Math.round", {as::Var("mc").Get("_xscale")}));
    rest.Set("w", as::Call("Math.round", {as::Var("mc").Get("_height")}));
    rest.Set("t", as::Var("mc").Get("_target"));
    rest.Set("f", as::Var("mc").Get("_totalframes"));
    // The second script is spliced in as raw bytes, so both halves run as one block in order. The
    // End action must come after the splice, because a script stops there.
    code.RawBytes(rest.Body().Assemble());
    test::FrameTags first = ClipSetup();
    first.push_back(DoAction(code.End().Assemble()));
    auto player = test::PlayerOf(test::MovieOfFrames({first}));
    player->Advance();
    EXPECT_EQ(player->GetVariable("x"), "30");
    EXPECT_EQ(player->GetVariable("r"), "90");
    EXPECT_EQ(player->GetVariable("s"), "50");
    EXPECT_EQ(player->GetVariable("w"), "10");  // the half-width square, turned upright
    EXPECT_EQ(player->GetVariable("t"), "/mc");
    EXPECT_EQ(player->GetVariable("f"), "3");
}

// Each call is followed by a read in the same script, so the display list must change at once and
// not at the next frame. The steps build on one another: the twin needs "mc", the swap needs both
// copies, and the removal comes after the swap.
TEST(SwfPlayerScriptTest, ClipMethodsChangeTheDisplayList) {
    const auto frame = ClipScript([](ActionBuilder& code) {
        code.Do(as::Var("mc").Call("gotoAndStop", {"two"}));
        code.Set("frame", as::Var("mc").Get("_currentframe"));
        code.Do(as::Var("_root").Call("attachMovie", {"item", "copy", 5}));
        code.Set("copyName", as::Var("copy").Get("_name"));
        code.Set("copyDepth", as::Var("copy").Call("getDepth"));
        code.Do(as::Var("mc").Call("duplicateMovieClip", {"twin", 6}));
        code.Set("twinX", as::Var("twin").Get("_x"));
        // The copy was at depth 5 and the twin at 6. After the swap the twin is at 5 and the copy
        // at 6, so removing the copy empties 6.
        code.Do(as::Var("twin").Call("swapDepths", {as::Var("copy")}));
        code.Set("twinDepth", as::Var("twin").Call("getDepth"));
        code.Do(as::Var("copy").Call("removeMovieClip"));
        code.Set("gone", as::TypeOf(as::Var("copy")));
        // The square covers 10 to 30 on both axes, as the clip stands at (10, 10). The point (15,
        // 15) lies inside and (5, 5) outside.
        code.Set("hit", as::Var("mc").Call("hitTest", {15, 15, true}) + "," +
                            as::Var("mc").Call("hitTest", {5, 5, true}));
        code.Set("empty", as::Var("_root").Call("createEmptyMovieClip", {"holder", 9}).Get("_name"));
    });
    test::FrameTags first = ClipSetup();
    first.push_back(DoAction(frame));
    auto player = test::PlayerOf(test::MovieOfFrames({first}));
    player->Advance();
    EXPECT_EQ(player->GetVariable("frame"), "2");
    EXPECT_EQ(player->GetVariable("copyName"), "copy");
    EXPECT_EQ(player->GetVariable("copyDepth"), "5");
    EXPECT_EQ(player->GetVariable("twinX"), "10");
    EXPECT_EQ(player->GetVariable("twinDepth"), "5");
    EXPECT_EQ(player->GetVariable("gone"), "undefined");
    EXPECT_EQ(player->GetVariable("hit"), "true,false");
    EXPECT_EQ(player->GetVariable("empty"), "holder");
    // The twin now stands at the copy's old depth, the copy is gone.
    const auto& objects = player->Root()->Objects();
    // The display list is keyed by the script depth plus 16384, so script depth 5 is key 16389.
    // The keys below that offset are left to objects placed by the timeline.
    ASSERT_TRUE(objects.contains(5 + 16384));
    EXPECT_EQ(objects.at(5 + 16384)->Properties().name, "twin");
    EXPECT_FALSE(objects.contains(6 + 16384));
}

// Each event appends one letter to a log on the root, so the string is the order of execution. The
// log is not set beforehand: the first append must treat the undefined value as empty text for the
// result to begin with "L".
TEST(SwfPlayerScriptTest, EventsRunInFrameOrder) {
    // The event is given as a bit flag, which is why the enum value is cast to an integer. The
    // handler writes through _root because it runs in the scope of the clip, where a plain "log"
    // would be looked up first.
    SwfClipAction load{static_cast<uint32_t>(SwfClipEvent::Load), 0,
                       ClipScript([](ActionBuilder& code) {
                           code.SetMember(as::Var("_root"), "log", as::Path("_root.log") + "L");
                       })};
    SwfClipAction unload{static_cast<uint32_t>(SwfClipEvent::Unload), 0,
                         ClipScript([](ActionBuilder& code) {
                             code.SetMember(as::Var("_root"), "log", as::Path("_root.log") + "U");
                         })};
    test::FrameTags first = ClipSetup({load, unload});
    first.push_back(DoAction(ClipScript([](ActionBuilder& code) {
        code.Set("log", as::Var("log") + "1");
        // The handler is set by the script of frame 1, after that frame's enterFrame would have
        // been due, so its first "E" comes with frame 2.
        code.SetMember(as::Var("mc"), "onEnterFrame", as::Function({}, [](ActionBuilder& body) {
                           body.SetMember(as::Var("_root"), "log", as::Path("_root.log") + "E");
                       }));
    })));
    // Init actions run once per movie, however often the frame is passed. Seven advances over
    // three frames show frame 1 three times, and a second run would change "inits" from 1.
    first.push_back(DoInitAction(kSprite, ClipScript([](ActionBuilder& code) {
                                     code.SetMember(as::Var("_root"), "inits",
                                                    as::Path("_root.inits") + 1);
                                 })));
    const test::FrameTags second = {
        DoAction(ClipScript([](ActionBuilder& code) { code.Set("log", as::Var("log") + "2"); }))};
    // Removing the clip runs its unload handler before this frame's script, which puts "U" ahead
    // of "3".
    const test::FrameTags third = {
        RemoveObject2(1),
        DoAction(ClipScript([](ActionBuilder& code) { code.Set("log", as::Var("log") + "3"); }))};
    auto player = test::PlayerOf(test::MovieOfFrames({first, second, third}));
    for (int frame = 0; frame < 7; ++frame) {
        player->Advance();
    }
    // Frame 1: load, the frame; 2: enterFrame before the frame; 3: the clip goes before
    // its enterFrame runs (unload), the frame; then the loop places it anew (load).
    EXPECT_EQ(player->GetVariable("log").substr(0, 7), "L1E2U3L");
    EXPECT_EQ(player->GetVariable("inits"), "1");
}

// A stored clip reference is bound to the clip's path and not to one instance. While nothing
// stands at the path, reads give undefined and calls do nothing; a new clip of the same name
// revives the reference.
TEST(SwfPlayerScriptTest, ReferencesToRemovedClipsAreDeadUntilAClipComesBack) {
    const auto frame = ClipScript([](ActionBuilder& code) {
        code.Set("kept", as::Var("_root").Call("attachMovie", {"item", "thing", 3}));
        code.Do(as::Var("kept").Call("removeMovieClip"));
        code.Set("afterRemove", as::TypeOf(as::Var("kept").Get("_x")));
        // A method call on the dead reference must pass without effect and let the rest of the
        // script run on.
        code.Do(as::Var("kept").Call("gotoAndStop", {2}));
        // The new clip takes the same name at another depth, 4 instead of 3, so the reference can
        // find it by name alone.
        code.Do(as::Var("_root").Call("attachMovie", {"item", "thing", 4}));
        code.SetMember(as::Var("kept"), "_x", 77);
        code.Set("found", as::Path("thing._x"));
    });
    auto player = test::PlayerOf(test::MovieOfFrames({[&] {
        test::FrameTags tags = ClipSetup();
        tags.push_back(DoAction(frame));
        return tags;
    }()}));
    player->Advance();
    EXPECT_EQ(player->GetVariable("afterRemove"), "undefined");
    EXPECT_EQ(player->GetVariable("found"), "77");
}

// The field has an initial text and a variable name. Setting the text from the script must also
// write that variable on the timeline holding the field, where the test reads "message".
TEST(SwfPlayerScriptTest, TextFieldsBindTheirVariable) {
    SwfEditText field;
    field.bounds = PixelRect(0, 0, 100, 20);
    field.variableName = "message";
    field.initialText = "start";
    SwfPlaceObject place;
    place.depth = 2;
    place.characterId = 7;
    place.name = "field";
    auto player = test::PlayerOf(test::MovieOfFrames({{
        DefineEditText(7, field),
        PlaceObject2(place),
        DoAction(ClipScript([](ActionBuilder& code) {
            code.Set("before", as::Var("field").Get("text"));
            code.SetMember(as::Var("field"), "text", "changed");
            code.SetMember(as::Var("field"), "textColor", 0x00FF00);
            code.Set("color", as::Var("field").Get("textColor"));
        })),
    }}));
    player->Advance();
    EXPECT_EQ(player->GetVariable("before"), "start");
    EXPECT_EQ(player->GetVariable("message"), "changed");
    // Colours read back as plain numbers, so 0x00FF00 is compared as the decimal text 65280.
    EXPECT_EQ(player->GetVariable("color"), std::to_string(0x00FF00));
}

// Three kinds of cycle are built in frame 1: an object holding itself, two arrays holding each
// other, and a function kept by the very scope it closes over. Counting references alone would
// free none of them.
TEST(SwfPlayerScriptTest, UnreachableCyclesAreFreed) {
    auto player = test::PlayerOf(test::MovieOfFrames({
        {DoAction(ClipScript([](ActionBuilder& code) {
            code.Set("o", as::Object({}));
            code.SetMember(as::Var("o"), "self", as::Var("o"));
            code.Set("a", as::Array({}));
            code.Set("b", as::Array({as::Var("a")}));
            code.Do(as::Var("a").Call("push", {as::Var("b")}));
            code.Function("make", {}, [](ActionBuilder& body) {
                // The inner function returns its own variable, so it keeps the scope of the call
                // to make, and that scope holds the function in its local variable.
                body.Local("inner", as::Function({}, [](ActionBuilder& f) { f.Return(as::Var("inner")); }));
                body.Return(as::Var("inner"));
            });
            code.Set("f", as::Call("make"));
        }))},
        {DoAction(ClipScript([](ActionBuilder& code) {
            // Setting the names to null cuts the last paths from the root to the cycles. "make" is
            // cleared too, as the function is itself an object on the heap.
            for (const char* name : {"o", "a", "b", "f", "make"}) {
                code.Set(name, as::Null());
            }
            code.Stop();
        }))},
    }));
    ScriptEngine& engine = *player->Engine();
    engine.CollectGarbage();
    // The baseline is taken after a collection and before any frame has run, so it holds what the
    // engine itself keeps alive.
    const std::size_t before = engine.Heap().LiveCount();
    player->Advance();
    engine.CollectGarbage();
    // After frame 1 the objects are still reachable and must survive a collection. Without this
    // check, a collector that freed too much would pass the final comparison.
    EXPECT_GT(engine.Heap().LiveCount(), before);
    player->Advance();
    engine.CollectGarbage();
    EXPECT_EQ(engine.Heap().LiveCount(), before);
}

// What a script changed on a clip outlasts the timeline: frame 2 moves, turns, scales and
// tints the clip and the loop back to frame 1 places it as it first stood, and neither may
// undo the script's change. The change runs once, in the first pass through frame 1; the
// value is read in frame 3 and again in frame 1 of the second pass.
struct ScriptChangeCase {
    std::string name;
    ActionBody change;
    // This is an expression and not a value: it is compiled into two scripts and evaluated by the
    // player each time it is reached.
    ActionExpr seen;
    std::string expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct. It
// makes a failing case show its name.
void PrintTo(const ScriptChangeCase& entry, std::ostream* out) {
    *out << entry.name;
}

class ScriptChangeTest : public ::testing::TestWithParam<ScriptChangeCase> {};

// Four advances show frames 1, 2, 3 and 1 again. The change is made in the first, the timeline's
// move comes in the second, and the value is read in the third and fourth.
TEST_P(ScriptChangeTest, OutlastsThePlaceTagsOfLaterFramesAndLoops) {
    const ScriptChangeCase& entry = GetParam();
    test::FrameTags first = ClipSetup();
    // The second clip exists for the swapDepths case, which needs a partner. It stands at x = 100
    // so that the two clips can be told apart after the swap.
    SwfPlaceObject other;
    other.depth = 2;
    other.characterId = kSprite;
    other.name = "other";
    other.matrix = test::Translation(100, 10);
    first.push_back(PlaceObject2(other));
    first.push_back(DoAction(ClipScript([&](ActionBuilder& code) {
        // "done" lives on the root and survives the loop, so the first pass makes the change and
        // the second takes the other branch and reads the value.
        code.If(
            as::Equals(as::Var("done"), as::Undefined()),
            [&](ActionBuilder& once) {
                once.Set("done", 1);
                entry.change(once);
            },
            [&](ActionBuilder& again) { again.Set("looped", entry.seen); });
    })));
    SwfPlaceObject move;
    move.depth = 1;
    // A move tag without a character changes whatever stands at depth 1. Its values differ from
    // those the scripts set: position 50, scale 2, a turn of 45 degrees and half alpha, so a
    // timeline that won would show in the reading.
    move.move = true;
    move.matrix = test::Transform(2, 2, 45, 50, 50);
    SwfColorTransform tint;
    tint.alphaMultiplier = Fixed8::FromDouble(0.5);
    tint.redAddend = 100;
    move.colorTransform = tint;
    const auto third = ClipScript([&](ActionBuilder& code) { code.Set("moved", entry.seen); });
    auto player = test::PlayerOf(test::MovieOfFrames({first, {PlaceObject2(move)}, {DoAction(third)}}));
    // The pointer is put in place before the first frame because the drag case starts and stops
    // its drag within that frame's script, with no mouse event in between.
    player->MouseMove(ViewPoint{120, 60}, 200, 100);
    for (int frame = 0; frame < 4; ++frame) {
        player->Advance();
    }
    EXPECT_EQ(player->CurrentFrame(), 0);
    EXPECT_EQ(player->GetVariable("moved"), entry.expected);
    EXPECT_EQ(player->GetVariable("looped"), entry.expected);
}

// The result is an expression still to be compiled, so cases can join several with + and a comma
// into one string.
ActionExpr RoundedMember(std::string name) {
    return as::Call("Math.round", {as::Var("mc").Get(std::move(name))});
}

// The scale case also reads _yscale, which the script left alone: it must stay 100 and not become
// the 200 of the timeline's move. One change is enough to free the whole transform from the
// timeline.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptChangeTest,
    ::testing::Values(
        ScriptChangeCase{"x", [](ActionBuilder& code) { code.SetMember(as::Var("mc"), "_x", 77); },
                         RoundedMember("_x"), "77"},
        ScriptChangeCase{"y", [](ActionBuilder& code) { code.SetMember(as::Var("mc"), "_y", 33); },
                         RoundedMember("_y"), "33"},
        ScriptChangeCase{"scale",
                         [](ActionBuilder& code) { code.SetMember(as::Var("mc"), "_xscale", 150); },
                         RoundedMember("_xscale") + "," + RoundedMember("_yscale"), "150,100"},
        ScriptChangeCase{"rotation",
                         [](ActionBuilder& code) { code.SetMember(as::Var("mc"), "_rotation", 30); },
                         RoundedMember("_rotation"), "30"},
        ScriptChangeCase{"alpha", [](ActionBuilder& code) { code.SetMember(as::Var("mc"), "_alpha", 40); },
                         RoundedMember("_alpha"), "40"},
        ScriptChangeCase{"color",
                         [](ActionBuilder& code) {
                             // Changing the colour alone also holds the position: _x must still
                             // read 10 and not the 50 of frame 2. The colour 0x00FF00 reads back
                             // as 65280.
                             code.Do(as::New("Color", {as::Var("mc")}).Call("setRGB", {0x00FF00}));
                         },
                         as::New("Color", {as::Var("mc")}).Call("getRGB") + "," + RoundedMember("_x"),
                         "65280,10"},
        ScriptChangeCase{"drag",
                         [](ActionBuilder& code) {
                             // With the lock argument true the clip's origin jumps to the pointer,
                             // which gives 120,60 without a mouse move.
                             code.Do(as::Var("mc").Call("startDrag", {as::Bool(true)}));
                             code.Do(as::Var("mc").Call("stopDrag"));
                         },
                         RoundedMember("_x") + "," + RoundedMember("_y"), "120,60"},
        ScriptChangeCase{"swapDepths",
                         [](ActionBuilder& code) {
                             // Timeline depths read as depth minus 16384 in scripts, so depths 1
                             // and 2 are -16383 and -16382, and the swap exchanges them. Frame 2
                             // then addresses depth 1, where "other" now stands, and must leave it
                             // at 100.
                             code.Do(as::Var("mc").Call("swapDepths", {as::Var("other")}));
                         },
                         as::Var("mc").Call("getDepth") + "," + RoundedMember("_x") + "," +
                             as::Var("other").Call("getDepth") + "," + as::Path("other._x"),
                         "-16382,10,-16383,100"}));

// Rotation and scale cannot always be read back from a matrix: at scale 0 an axis has no
// direction, and a negative scale looks like a half turn. The clip must remember the numbers the
// script set.
TEST(SwfPlayerScriptTest, ScaleAndRotationAreKeptApart) {
    const auto round = [](const std::string& member) {
        return as::Call("Math.round", {as::Var("mc").Get(member)});
    };
    const auto frame = ClipScript([&](ActionBuilder& code) {
        code.SetMember(as::Var("mc"), "_rotation", 30);
        code.SetMember(as::Var("mc"), "_xscale", 0);
        code.Set("flat", round("_rotation") + "," + round("_xscale") + "," + round("_yscale"));
        // Derived from the matrix, the turn would come back half a circle off; the rotation must
        // still read 30 and the scale keep its sign.
        code.SetMember(as::Var("mc"), "_xscale", -50);
        code.Set("back", round("_rotation") + "," + round("_xscale"));
        // The other axis passes through zero as well, and the later steps to full size must leave
        // no trace of it in the final matrix.
        code.SetMember(as::Var("mc"), "_yscale", 0);
        code.SetMember(as::Var("mc"), "_xscale", 100);
        code.SetMember(as::Var("mc"), "_yscale", 100);
        code.SetMember(as::Var("mc"), "_rotation", 270);
        code.Set("turned", round("_rotation"));
    });
    test::FrameTags first = ClipSetup();
    first.push_back(DoAction(frame));
    auto player = test::PlayerOf(test::MovieOfFrames({first}));
    player->Advance();
    EXPECT_EQ(player->GetVariable("flat"), "30,0,100");
    EXPECT_EQ(player->GetVariable("back"), "30,-50");
    // Angles read back between -180 and 180, so 270 becomes -90.
    EXPECT_EQ(player->GetVariable("turned"), "-90");
    // Drawn turned a quarter anticlockwise at full size.
    const SwfMatrix& matrix = player->Root()->ObjectAt(1)->Properties().matrix;
    // At -90 degrees and full size the cosine terms are 0 and the sine terms are -1 and 1. The
    // small tolerance covers the fixed-point steps of the matrix.
    EXPECT_NEAR(matrix.scaleX.ToDouble(), 0, 1e-4);
    EXPECT_NEAR(matrix.rotateSkew0.ToDouble(), -1, 1e-4);
    EXPECT_NEAR(matrix.rotateSkew1.ToDouble(), 1, 1e-4);
    EXPECT_NEAR(matrix.scaleY.ToDouble(), 0, 1e-4);
}

// Positions set by scripts are whole twips cut toward zero, so a clip nudged by less than
// a twip a frame stays put instead of creeping.
TEST(SwfPlayerScriptTest, ScriptPositionsAreCutToWholeTwips) {
    struct Case {
        ActionBody script;
        int32_t twipsX;
        int32_t twipsY;
    };
    const std::vector<Case> cases{
        {[](ActionBuilder& code) {
             // At 20 twips a pixel, 10.49 is 209.8 twips and 0.999 is 19.98, cut to 209 and 19.
             // Rounding to the nearest would give 210 and 20.
             code.SetMember(as::Var("mc"), "_x", 10.49);
             code.SetMember(as::Var("mc"), "_y", 0.999);
         },
         209, 19},
        {[](ActionBuilder& code) {
             // Negative values tell cutting from rounding down: -1.03 is -20.6 twips and becomes
             // -20, not -21, and -0.049 is -0.98 and becomes 0.
             code.SetMember(as::Var("mc"), "_x", -1.03);
             code.SetMember(as::Var("mc"), "_y", -0.049);
         },
         -20, 0},
        {[](ActionBuilder& code) {
             code.Set("i", 0);
             code.While(as::Var("i") < 100, [](ActionBuilder& loop) {
                 // The clip starts at 200 twips and each step asks for 200.8, which is cut back to
                 // 200. Rounding to the nearest would gain a twip a step and end at 300.
                 loop.SetMember(as::Var("mc"), "_x", as::Var("mc").Get("_x") + 0.04);
                 loop.SetMember(as::Var("mc"), "_y", as::Var("mc").Get("_y") + 0.03);
                 loop.Set("i", as::Var("i") + 1);
             });
         },
         200, 200},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        // Each case gets its own movie and player, so the clip starts from (10, 10) again.
        test::FrameTags first = ClipSetup();
        first.push_back(DoAction(ClipScript(cases[index].script)));
        auto player = test::PlayerOf(test::MovieOfFrames({first}));
        player->Advance();
        const SwfMatrix& matrix = player->Root()->ObjectAt(1)->Properties().matrix;
        EXPECT_EQ(matrix.translateX.value, cases[index].twipsX) << "case " << index;
        EXPECT_EQ(matrix.translateY.value, cases[index].twipsY) << "case " << index;
    }
}

}  // namespace
}  // namespace tarveny
