/*
 * Writes a SWF movie that plays one sound under script control. Frame 1 holds the type and delay
 * texts, the icon and the script. The three labelled frames after it carry one StartSound tag
 * apiece, so the script starts, loops or stops the sound by jumping to a label. kvBegin arms a
 * click or a countdown that kvStep runs down, both end in kvPlaySound, and kvReset undoes what was
 * armed or started.
 */
#include "content/movies/sound_clip_movie.h"

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_sound_tags.h"
#include "content/movies/bubble_movie.h"
#include "content/movies/component_protocol.h"
#include "content/movies/decoration_runtime.h"
#include "content/movies/movie_dictionary.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"

namespace tarveny {
namespace {

using as::Var;

// The frames after the first: each starts (or stops) the sound once, then waits.
constexpr char kPlayOnceLabel[] = "kvonce";
constexpr char kLoopLabel[] = "kvloop";
constexpr char kStopLabel[] = "kvstop";
// The largest 16-bit loop count: a very long repeat, which the jump to kvstop cuts short.
constexpr uint16_t kLoopForever = 65535;

std::vector<uint8_t> SoundClipScript() {
    ActionBuilder code;
    script::DefineTrim(code);
    script::DefineText(code);
    script::DefineNumber(code);
    const ActionExpr icon = Var("icon");
    code.Function("kvPlaySound", {}, [](ActionBuilder& play) {
        play.Do(as::Path("_root").Call(protocol::kSound, {as::This()}));
        play.Set("kvPlaying", as::Bool(true));
        // Odd types play once: 1 and 3 go to kvonce, 0 and 2 to kvloop.
        play.If(
            as::Equals(Var("kvType") % 2, 1), [](ActionBuilder& once) { once.GotoAndStop(kPlayOnceLabel); },
            [](ActionBuilder& loop) { loop.GotoAndStop(kLoopLabel); });
    });
    code.Function("kvBegin", {"still"}, [&icon](ActionBuilder& begin) {
        begin.Set("kvType", script::Number(Var("kvTypeText"), 1));
        // Returning here leaves the icon showing with no click handler and no countdown set, so a
        // still photo starts no sound.
        begin.If(Var("still"), [&icon](ActionBuilder& at) {
            at.SetMember(icon, "_visible", as::Bool(true));
            at.Return();
        });
        // Tests the bit worth 2: types 2 and 3 wait for a click, 0 and 1 for the delay.
        begin.If(
            Var("kvType") % 4 > 1,
            [&icon](ActionBuilder& click) {
                click.SetMember(icon, "_visible", as::Bool(true));
                click.SetMember(as::This(), "onPress", as::Function({}, [](ActionBuilder& press) {
                    press.Do(as::Call("kvPlaySound"));
                }));
            },
            [](ActionBuilder& wait) {
                // Seconds become steps, and kvStep takes off one per call, so the delay is right
                // only if kvStep runs once a frame.
                wait.Set("kvWait", script::Number(Var("kvDelayText"), 0) * protocol::kDesignFramesPerSecond);
                wait.Set("kvWaiting", as::Bool(true));
            });
    });
    code.Function("kvReset", {}, [&icon](ActionBuilder& reset) {
        reset.SetMember(icon, "_visible", as::Bool(false));
        reset.SetMember(as::This(), "onPress", as::Null());
        reset.Set("kvWaiting", as::Bool(false));
        // Jumping to kvstop also leaves the playing frame, so the next kvPlaySound enters that
        // frame anew and its StartSound runs again.
        reset.If(Var("kvPlaying"), [](ActionBuilder& playing) {
            playing.Set("kvPlaying", as::Bool(false));
            playing.GotoAndStop(kStopLabel);
        });
    });
    code.Function("kvStep", {}, [](ActionBuilder& step) {
        step.If(Var("kvWaiting"), [](ActionBuilder& waiting) {
            waiting.Set("kvWait", Var("kvWait") - 1);
            // The count drops before the test, so a delay of 0 becomes -1 and plays on the first
            // step.
            waiting.If(Var("kvWait") <= 0, [](ActionBuilder& due) {
                due.Set("kvWaiting", as::Bool(false));
                due.Do(as::Call("kvPlaySound"));
            });
        });
    });
    AddDecorationRuntime(code);
    return code.Finish();
}

void AddSoundFrame(SwfMovie& movie, const char* label, uint16_t soundId, const SwfSoundInfo& info) {
    movie.Add(FrameLabel(label));
    movie.Add(StartSound(soundId, info));
    ActionBuilder wait;
    wait.Stop();
    movie.Add(DoAction(wait.Finish()));
    movie.ShowFrame();
}

}  // namespace

std::vector<uint8_t> BuildSoundClipMovie(const SoundClipDesign& design) {
    SwfMovie movie({6, 120, 120, protocol::kDesignFramesPerSecond});
    ActionBuilder data;
    data.Set("kvTypeText", KvTextPlaceholder("type", kTypeRoom));
    data.Set("kvDelayText", KvTextPlaceholder("delay", kDelayRoom));
    movie.Add(DoAction(data.Finish()));
    MovieDictionary dictionary(movie);
    const uint16_t soundId = dictionary.Sound(design.sound);
    // The icon is wrapped in a sprite because a bare shape has no instance name or _visible for
    // the script to set.
    SwfTimeline iconBody;
    PlaceAt(iconBody, 1, dictionary.Shape(design.icon));
    iconBody.ShowFrame();
    PlaceAt(movie, 1, dictionary.Sprite(iconBody), {}, "icon");
    movie.Add(DoAction(SoundClipScript()));
    movie.ShowFrame();
    SwfSoundInfo loop;
    loop.syncNoMultiple = true;
    loop.loopCount = kLoopForever;
    SwfSoundInfo stop;
    // A stop acts on the sound id it names, so this frame must carry the same id as the two that
    // play.
    stop.syncStop = true;
    AddSoundFrame(movie, kPlayOnceLabel, soundId, {});
    AddSoundFrame(movie, kLoopLabel, soundId, loop);
    AddSoundFrame(movie, kStopLabel, soundId, stop);
    return movie.Finish();
}

}  // namespace tarveny
