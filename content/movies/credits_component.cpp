/*
 * Builds the closing credits as one multi-line text block moved or faded by a script, and a still
 * picture of them. When playback begins, kvBegin fills the block from the texts on _root and
 * counts its lines; kvPose then works out position, opacity and the end of the run from the frame
 * number alone. kvStep advances that number and tells _root once the pose reports the end. The
 * line count must be set before the first pose, as the block's height follows from it.
 */
#include "content/movies/credits_component.h"

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "content/movies/component_protocol.h"
#include "content/movies/decoration_runtime.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"

namespace tarveny {
namespace {

using as::Var;

constexpr double kBlockWidth = 560;
constexpr double kLineSpacing = 1.35;  // of the text size
// Four seconds at the design rate.
constexpr int kFadeHoldFrames = 60;

// The credit lines as one text: a heading and its name for each credit given.
void AddFill(ActionBuilder& body) {
    const auto credit = [](const char* heading, const char* name) {
        // Appending an empty string turns the value into a string before it is compared.
        const ActionExpr value = as::Path("_root").Get(name) + "";
        // Three line breaks per credit put the heading above its name and leave a blank line
        // before the next heading. A missing credit adds nothing, not even its heading.
        return as::Choose(as::Equals(value, ""), "", ActionExpr(heading) + "\r" + value + "\r\r");
    };
    body.Local("text", credit("Directed by", protocol::kDirectedBy) + credit("Starring", protocol::kStarring) +
                           credit("Music by", protocol::kMusicBy) + credit("Song", protocol::kSongTitle));
    body.SetMember(Var("block"), "kvLine", Var("text"));
    // Four credits of one-line names hold twelve breaks and so count as 13 lines; the trailing
    // blank ones are included.
    body.Set("kvLineCount", Var("text").Call("split", {"\r"}).Get("length"));
}

// Where the block stands at frame t, and when the credits are over.
void AddCreditsPose(ActionBuilder& pose, CreditsStyle style, const TextLook& look) {
    const ActionExpr block = Var("block");
    // An estimate from the text size: 13 lines at 20 pixels come to 351.
    const ActionExpr height = Var("kvLineCount") * (look.sizePixels * kLineSpacing);
    const ActionExpr t = Var("t");
    switch (style) {
        case CreditsStyle::ScrollLeftUp:
            pose.SetMember(block, "_x", ActionExpr(kStageWidth * 0.42) - t * 0.7);
            pose.SetMember(block, "_y", ActionExpr(kStageHeight) - t * 1.8);
            // Reads the position just set. With a height of 351 the block has 900 pixels to travel
            // at 1.8 a frame, so it is over just after frame 500.
            pose.Set("kvOver", block.Get("_y") < -height);
            break;
        case CreditsStyle::Roll:
            pose.SetMember(block, "_x", (kStageWidth - kBlockWidth) / 2.0 + 120);
            pose.SetMember(block, "_y", ActionExpr(kStageHeight) - t * 1.8);
            pose.Set("kvOver", block.Get("_y") < -height);
            break;
        case CreditsStyle::FadeOut: {
            // Rises from 0 to 1 in the 15 frames after `from`, and is held at either end.
            const auto ramp = [&t](double from) {
                return script::MathCall("max", {0, script::MathCall("min", {1, (t - from) / 15})});
            };
            pose.SetMember(block, "_x", (kStageWidth - kBlockWidth) / 2.0 + 120);
            pose.SetMember(block, "_y", (ActionExpr(kStageHeight) - height) / 2);
            // Fades in over frames 0 to 15, stays full until 75 and is gone at 90; the end is
            // reported one frame later.
            pose.SetMember(block, "_alpha", ramp(0) * (ActionExpr(1) - ramp(15 + kFadeHoldFrames)) * 100);
            pose.Set("kvOver", t > 30 + kFadeHoldFrames);
            break;
        }
        case CreditsStyle::None:
            // The block keeps its placement below the stage, and the first kvStep ends the run.
            pose.Set("kvOver", as::Bool(true));
            break;
    }
}

std::vector<uint8_t> CreditsScript(CreditsStyle style, const TextLook& look) {
    ActionBuilder code;
    code.Function(protocol::kSetColor, {"rgb"}, [](ActionBuilder& body) {
        body.SetMember(Var("block").Get("field"), "textColor", Var("rgb"));
    });
    code.Function("kvPose", {"t"}, [style, &look](ActionBuilder& body) { AddCreditsPose(body, style, look); });
    code.Function("kvBegin", {"still"}, [](ActionBuilder& begin) {
        AddFill(begin);
        begin.SetMember(Var("block"), "_visible", as::Bool(true));
        begin.SetMember(Var("block"), "_alpha", 100);
        begin.If(Var("still"), [](ActionBuilder& at) {
            // The whole block in view: its pose a third of the way.
            at.Do(as::Call("kvPose", {Var("kvLineCount") * 8}));
            // The pose may have faded the block: 13 lines give frame 104, where FadeOut is already
            // at zero opacity.
            at.SetMember(Var("block"), "_alpha", 100);
            at.Set("kvRunning", as::Bool(false));
            at.Return();
        });
        begin.Set("kvT", 0);
        begin.Set("kvRunning", as::Bool(true));
        begin.Do(as::Call("kvPose", {0}));
    });
    code.Function("kvReset", {}, [](ActionBuilder& reset) {
        reset.SetMember(Var("block"), "_visible", as::Bool(false));
        reset.Set("kvRunning", as::Bool(false));
    });
    code.Function("kvStep", {}, [](ActionBuilder& step) {
        step.If(Var("kvRunning"), [](ActionBuilder& running) {
            running.Set("kvT", Var("kvT") + 1);
            running.Do(as::Call("kvPose", {Var("kvT")}));
            running.If(Var("kvOver"), [](ActionBuilder& done) {
                // Cleared before the call, so the end is reported once per run.
                done.Set("kvRunning", as::Bool(false));
                done.Do(as::Path("_root").Call(protocol::kCreditsDone));
            });
        });
    });
    AddDecorationRuntime(code);
    return code.Finish();
}

}  // namespace

ComponentWriter CreditsComponent(CreditsStyle style, const TextLook& look) {
    // Both values are copied, since the writer can run after this function has returned.
    return [style, look](MovieDictionary& dictionary, SwfTimeline& body) {
        const uint16_t blockId = DefineTextLine(dictionary, look, kBlockWidth, kStageHeight, true);
        // Starts just below the stage's bottom edge, out of sight until a pose moves it.
        PlaceAt(body, 1, blockId, PlacementMatrix(0, kStageHeight), "block");
        body.Add(DoAction(CreditsScript(style, look)));
    };
}

VectorArt CreditsPicture(CreditsStyle style, ArtColor textColor) {
    VectorArt picture;
    picture.Add(ArtPath::Rectangle(0, 0, kStageWidth, kStageHeight),
                ArtPaint::Linear({0, 0}, {0, kStageHeight}, std::vector<ArtColor>{ArtColor::Hex(0x22324F), ArtColor::Hex(0x0E1524)}));
    if (style == CreditsStyle::None) {
        return picture;
    }
    // Shifts the bars sideways by height: the one at y 90 goes 72 pixels left and lower ones go
    // right, as in a block rising to the left.
    const double slant = style == CreditsStyle::ScrollLeftUp ? 0.4 : 0;
    for (int line = 0; line < 8; ++line) {
        const double y = 90 + line * 52.0;
        // Bars repeat in threes like the text: a short heading, a longer name, a blank.
        const double width = line % 3 == 2 ? 0 : (line % 3 == 0 ? 180 : 300);
        const double x = kStageWidth / 2.0 - width / 2 + (y - 270) * slant;
        if (width > 0) {
            picture.Add(ArtPath::RoundedRectangle(x, y, width, line % 3 == 0 ? 16 : 24, 8),
                        ArtPaint::Solid(textColor.WithAlpha(line % 3 == 0 ? 170 : 255)));
        }
    }
    return picture;
}

}  // namespace tarveny
