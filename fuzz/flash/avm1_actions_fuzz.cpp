// The script engine on any byte code: the bytes (closed with End) run as a frame's
// DoAction and as a clip's load, enterFrame and mouse actions, for 30 frames with a frame
// clock, with a click between. Nothing may crash, leak, read out of bounds or hang: the
// budgets of work and memory stop every runaway script, and a stopped movie says why.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_action_assembler.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_display_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_shape.h"
#include "core/swf/swf_action_code.h"
#include "core/swf/swf_clip_event.h"
#include "flash/player/swf_player.h"
#include "fuzz/support/fuzz_support.h"

namespace tarveny {
namespace {

// Wraps the input in a small movie and plays it on a clock that the test sets by hand.
// MovieRunning puts the same code into a frame action and a clip's event handler, and supplies the
// exported clip "item" and the placed clip "mc" that seed scripts address. MakeSeeds assembles
// scripts for loops, clips, functions, recursion and large texts, leaving out the End that
// MovieRunning appends. Each run advances kFrames times with a click halfway, then asks for a
// movie or a reason.
constexpr int kFrames = 30;
// Both the movie header and the clock use this rate, so script time and frames keep step.
constexpr int kFramesPerSecond = 12;
constexpr int32_t kView = 100;

std::vector<uint8_t> MovieRunning(std::vector<uint8_t> actions) {
    actions.push_back(0);  // End
    SwfMovie movie({.version = 6, .widthPixels = 100, .heightPixels = 100,
                    .framesPerSecond = kFramesPerSecond});
    SwfShape shape;
    shape.SetStyles(0, shape.AddFillStyle(SwfFillStyle::Solid({255, 0, 0, 255})), 0);
    shape.AddRectangle(SwfRect{Twips::FromPixels(0), Twips::FromPixels(50), Twips::FromPixels(0),
                               Twips::FromPixels(50)});
    movie.Add(DefineShape(1, shape, SwfShapeVersion::Shape3));
    SwfTimeline sprite;
    SwfPlaceObject square;
    square.depth = 1;
    square.characterId = 1;
    sprite.Add(PlaceObject2(square));
    // Nothing removes the square, so it stays visible and can be clicked in both frames of the
    // clip.
    sprite.ShowFrame();
    sprite.ShowFrame();
    movie.Add(DefineSprite(2, sprite));
    // attachMovie finds a character by its exported name, so the clip seed depends on "item".
    movie.Add(ExportAssets({{2, "item"}}));
    SwfPlaceObject clip;
    clip.depth = 1;
    clip.characterId = 2;
    clip.name = "mc";
    clip.clipActions.push_back(SwfClipAction{
        static_cast<uint32_t>(SwfClipEvent::Load | SwfClipEvent::EnterFrame | SwfClipEvent::Press |
                              SwfClipEvent::MouseUp),
        0, actions});
    // The clip is placed before the first ShowFrame, so mc is on the stage when the frame's action
    // runs.
    movie.Add(PlaceObject2(clip));
    movie.Add(DoAction(actions));
    movie.ShowFrame();
    // The empty second frame lets a playing movie loop back to the first and run the action again.
    movie.ShowFrame();
    return movie.Finish();
}

// Assembled blocks: the byte code the engine sees from templates (without End).
fuzz::Seeds MakeSeeds() {
    fuzz::Seeds seeds;
    const auto add = [&](ActionBuilder& code) {
        std::vector<uint8_t> bytes = code.Finish();
        // Finish has closed the code with End, and MovieRunning adds its own.
        bytes.pop_back();
        seeds.push_back(bytes);
    };
    ActionBuilder loop;
    loop.Set("i", 0);
    // Five passes, with i from 0 to 4, each making a new array and an object inside it.
    loop.While(as::Var("i") < 5, [](ActionBuilder& body) {
        body.Set("a", as::Array({as::Var("i"), "x"}));
        body.Do(as::Var("a").Call("push", {as::Object({{"k", 1}})}));
        body.Set("i", as::Var("i") + 1);
    });
    add(loop);
    ActionBuilder clips;
    // The order matters: copy and twin must be created before later calls use them, and copy is
    // removed only after the swap.
    clips.Do(as::Var("_root").Call("attachMovie", {"item", "copy", 3}));
    clips.SetMember(as::Var("copy"), "_x", 40);
    clips.Do(as::Var("mc").Call("duplicateMovieClip", {"twin", 4}));
    clips.Do(as::Var("twin").Call("swapDepths", {as::Var("copy")}));
    clips.Do(as::Var("copy").Call("removeMovieClip"));
    clips.Do(as::Var("mc").Call("startDrag", {true, 0, 0, 50, 50}));
    clips.FsCommand("finish", "1");
    add(clips);
    ActionBuilder functions;
    // f(3) calls f(2), f(1) and f(0); at 0 the condition fails and the substr result is returned.
    functions.Function("f", {"n"}, [](ActionBuilder& body) {
        body.If(as::Var("n") > 0, [](ActionBuilder& then) { then.Return(as::Call("f", {as::Var("n") - 1})); });
        body.Return(ActionExpr("s").Call("substr", {0, 1}));
    });
    functions.Set("r", as::Call("f", {3}));
    functions.Do(as::Call("setInterval", {as::Var("f"), 100, 2}));
    functions.SetMember(as::Var("mc"), "onEnterFrame", as::Var("f"));
    add(functions);
    // call() of the frame that runs it, twice: recursion through the timeline.
    SwfActionAssembler callFrame;
    for (int call = 0; call < 2; ++call) {
        // Call has the high bit set in its code, so its record carries a length field, unlike
        // one-byte actions such as Pop.
        callFrame.Push({SwfPushValue::Integer(1)}).RawRecord(static_cast<uint8_t>(SwfActionCode::Call));
    }
    seeds.push_back(callFrame.Assemble());
    // With blocks nested around a recursive call.
    SwfActionAssembler with;
    // The 0 is the number of properties: InitObject takes it and leaves an empty object, which
    // SetVariable stores as o.
    with.Push({SwfPushValue::String("o"), SwfPushValue::Integer(0)}).InitObject().SetVariable();
    SwfActionAssembler body;
    // CallFunction takes the name from the top of the stack and then the argument count, so 0 is
    // pushed before "g". Pop drops the result.
    body.Push({SwfPushValue::Integer(0), SwfPushValue::String("g")}).CallFunction().Action(SwfActionCode::Pop);
    // Each pass wraps the code so far in one more With, so every nested call of g is made with 40
    // more blocks open. Nothing in g ends the recursion; it relies on the engine's limits.
    for (int level = 0; level < 40; ++level) {
        SwfActionAssembler outer;
        outer.Push({SwfPushValue::String("o")}).GetVariable().With(body);
        body = outer;
    }
    with.DefineFunction("g", {}, body);
    with.Push({SwfPushValue::Integer(0), SwfPushValue::String("g")}).CallFunction().Action(SwfActionCode::Pop);
    seeds.push_back(with.Assemble());
    // A text doubled to 16 MB, searched, cut and copied into an array.
    ActionBuilder text;
    text.Set("s", "ab");
    // From 2 characters, 23 doublings give 16,777,216, where the loop ends.
    text.While(as::Var("s").Get("length") < (16 << 20), [](ActionBuilder& loop) {
        loop.Set("s", as::Var("s") + as::Var("s"));
    });
    text.Set("a", as::Var("s").Call("split", {"b"}));
    // In "abab..." the backward search from 5 succeeds at once at 5, while "bb" never occurs, so
    // that search must cover the whole text.
    text.Set("i", as::Var("s").Call("lastIndexOf", {"ba", 5}) + as::Var("s").Call("indexOf", {"bb"}));
    text.Do(as::Var("a").Call("push", {as::Var("s").Call("substr", {3, 1000}), as::Var("s") + "c"}));
    add(text);
    return seeds;
}

}  // namespace
}  // namespace tarveny

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tarveny::fuzz::InitializeTarget(tarveny::MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    auto clock = std::make_shared<tarveny::ManualPlayerClock>();
    tarveny::SwfPlayer player(clock);
    // Swallows what scripts trace, which could otherwise be a great deal.
    player.SetTraceHandler([](std::string_view) {});
    if (!player.Load(tarveny::MovieRunning(std::vector<uint8_t>(data, data + size)))) {
        return 0;
    }
    for (int frame = 0; frame < tarveny::kFrames; ++frame) {
        // Set before Advance, so the frame sees its own time: 0, 83, 166 and so on up to 2416 ms.
        // The seed's 100 ms interval thus falls between frames.
        clock->Set(frame * 1000 / tarveny::kFramesPerSecond);
        player.Advance();
        if (frame == tarveny::kFrames / 2) {
            // The press lies inside the 50-pixel square and the release outside it, unless a
            // script has moved the clip.
            player.MouseDown({20, 20}, tarveny::kView, tarveny::kView);
            player.MouseMove({60, 60}, tarveny::kView, tarveny::kView);
            player.MouseUp({60, 60}, tarveny::kView, tarveny::kView);
            // A script may have stopped the timeline; this sets it going again for the second
            // half.
            player.Play();
        }
    }
    tarveny::fuzz::Require(player.HasMovie() || !player.Failure().empty(), "a stopped movie says why");
    return 0;
}
