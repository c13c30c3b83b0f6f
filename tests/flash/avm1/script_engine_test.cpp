// The script engine alone, without a player: what it asks of its host goes through the
// host services it is given.
#include "flash/avm1/script_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "flash/movie/movie_budget.h"
#include "tests/flash/flash_test_movies.h"

namespace tarveny {
namespace {

// A host that answers with set values and writes down what the engine asked of it.
class RecordingScriptHost final : public ScriptHost {
public:
    // getTimer must give this very number, so the script's time is the host's and not a clock of
    // the engine.
    int64_t Milliseconds() const override { return 1234; }
    // The position is in twips, 20 to the pixel: {400, 600} reaches the script as _xmouse 20 and
    // _ymouse 30.
    ViewPoint MousePosition() const override { return {400, 600}; }
    ScaleMode GetScaleMode() const override { return ScaleMode::NoBorder; }
    void StartSound(uint16_t soundId, const SwfSoundInfo& info, double volume) override {
        // A start without a loop count is written as x1. The volume arrives as a fraction, so 0.5
        // is recorded as 50%.
        calls.push_back("sound " + std::to_string(soundId) + " x" + std::to_string(info.loopCount.value_or(1)) +
                        " at " + std::to_string(static_cast<int>(volume * 100)) + "%");
    }
    void StopSound(uint16_t soundId) override { calls.push_back("stop sound " + std::to_string(soundId)); }
    void StopSounds() override { calls.push_back("stop sounds"); }
    void StartDrag(DragRequest request) override {
        calls.push_back("drag " + request.clip.path + (request.lockCenter ? " centred" : ""));
        dragged = request.clip;
    }
    std::optional<ClipReference> StopDrag() override {
        calls.push_back("drop");
        // The exchange hands the dragged clip back and empties the field in one step, so a second
        // drop without a drag returns nothing.
        return std::exchange(dragged, std::nullopt);
    }
    void SendFsCommand(std::string command, std::string arguments) override {
        calls.push_back("fscommand " + command + "(" + arguments + ")");
    }

    // One line for each recorded request, in the order the engine made them; the test compares the
    // whole list, so a missing, extra or reordered request fails it.
    std::vector<std::string> calls;
    std::optional<ClipReference> dragged;
};

TEST(ScriptEngineTest, TheEngineRunsAloneWithTheHostServicesItIsGiven) {
    SwfPlaceObject clip;
    clip.depth = 1;
    clip.characterId = 1;
    clip.name = "mc";
    // The export name "beep" is given to id 1, which is the sprite's id here. The movie defines no
    // sound: the engine only has to turn the name into an id for the host.
    const auto model = MovieModel::Parse(test::MovieOfFrames(
        {{test::SpriteOfFrames(1, {{}}), ExportAssets({{1, "beep"}}), PlaceObject2(clip)}}));
    ASSERT_NE(model, nullptr);
    PlayerContext context(model, 1);
    MovieClip root(&model->RootTimeline(), nullptr, 0, context.CaseSensitive());
    // ScriptHost is an interface, so the engine works on this very object and its calls can be
    // read after the run. It is declared before the engine and so outlives it.
    RecordingScriptHost host;
    ScriptEngine engine(host, root, context, model->Version(), kMovieByteBudget);
    // The first frame has to be entered before the script runs, since its placement puts "mc" on
    // the stage, the clip that the drag needs.
    root.GoTo(0, context);
    engine.RunQueuedScripts();

    ActionBuilder code;
    code.Set("time", as::Call("getTimer"));
    code.Set("mouse", as::Path("_root._xmouse") + "," + as::Path("_root._ymouse"));
    code.Set("mode", as::Path("Stage.scaleMode"));
    code.Set("sound", as::New("Sound"));
    code.Do(as::Var("sound").Call("attachSound", {"beep"}));
    code.Do(as::Var("sound").Call("setVolume", {50}));
    // The arguments are the offset in seconds and the number of loops, so the host must see x2,
    // together with the 50% set before the start.
    code.Do(as::Var("sound").Call("start", {0, 2}));
    // A stop with an export name ends that sound alone and reaches the host as StopSound(1); the
    // stop without a name on the next line becomes StopSounds.
    code.Do(as::Var("sound").Call("stop", {"beep"}));
    code.Do(as::Var("sound").Call("stop"));
    code.Do(as::Var("mc").Call("startDrag", {true}));
    code.Do(as::Var("mc").Call("stopDrag"));
    code.FsCommand("finish", "1");
    // The block runs with the root as its target, so the names it sets are found among the root's
    // variables below.
    engine.RunActions(root, code.Finish());

    EXPECT_EQ(root.Variables().Find("time")->ToText(), "1234");
    EXPECT_EQ(root.Variables().Find("mouse")->ToText(), "20,30");
    EXPECT_EQ(root.Variables().Find("mode")->ToText(), "noBorder");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"sound 1 x2 at 50%", "stop sound 1", "stop sounds",
                                                    "drag _level0.mc centred", "drop",
                                                    "fscommand finish(1)"}));
}

// Work is the context's: an engine alone stops at the same budget as in a player.
TEST(ScriptEngineTest, AScriptPastTheBudgetUnwindsWithTheReason) {
    const auto model = MovieModel::Parse(test::MovieOfFrames({{}}));
    ASSERT_NE(model, nullptr);
    PlayerContext context(model, 1);
    MovieClip root(&model->RootTimeline(), nullptr, 0, context.CaseSensitive());
    NullScriptHost host;
    ScriptEngine engine(host, root, context, model->Version(), kMovieByteBudget);
    engine.SetTraceHandler([](std::string_view) {});
    ActionBuilder loop;
    // The condition stays true and the body is empty, so no step of the script itself can end the
    // loop.
    loop.While(as::Bool(true), [](ActionBuilder&) {});
    try {
        engine.RunActions(root, loop.Finish());
        // Reached only if RunActions returns normally. The failure is not fatal, so the count
        // below is still checked.
        ADD_FAILURE() << "the endless loop ended";
    } catch (const MovieBudgetExceeded& exceeded) {
        // The reason must name the clip and its frame; the rest of its wording is left free.
        EXPECT_NE(exceeded.reason.find("_level0 at frame 1"), std::string::npos) << exceeded.reason;
    }
    // The exception has left RunActions by now, and the engine must still have counted the script
    // it gave up.
    EXPECT_EQ(engine.Diagnostics().abandonedScripts, 1);
}

}  // namespace
}  // namespace tarveny
