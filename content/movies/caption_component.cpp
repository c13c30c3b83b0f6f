/*
 * Builds a movie part that holds one text clip and a script keeping it under the photo. Each frame
 * the script copies the caption from _root into the clip, then asks kvReadRect for the photo's
 * rectangle and moves the clip to match. The frame handler depends on DefineReadPhotoRect for that
 * function.
 */
#include "content/movies/caption_component.h"

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "content/movies/component_protocol.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"

namespace tarveny {
namespace {

using as::Var;

constexpr double kCaptionWidth = 640;
// The caption's place under the photo: below its frame, but never off the stage.
constexpr double kGapBelowPhoto = 26;
constexpr double kLowestTop = kStageHeight - 44;

std::vector<uint8_t> CaptionScript(const TextLook& look) {
    ActionBuilder code;
    script::DefineReadPhotoRect(code);
    const ActionExpr caption = Var("caption");
    code.Function(protocol::kSetColor, {"rgb"}, [&caption](ActionBuilder& body) {
        body.SetMember(caption.Get("field"), "textColor", Var("rgb"));
    });
    code.SetMember(as::This(), "onEnterFrame", as::Function({}, [&caption, &look](ActionBuilder& tick) {
        tick.Local("text", as::Path("_root").Get(protocol::kCaption));
        tick.If(as::Equals(Var("text"), as::Undefined()), [](ActionBuilder& none) { none.Set("text", ""); });
        tick.SetMember(caption, "kvLine", Var("text"));
        tick.Local("r", as::Call("kvReadRect"));
        // Without a known rectangle the clip keeps its last place, at first the one given by the
        // placement matrix.
        tick.If(as::NotEquals(Var("r"), as::Null()), [&caption, &look](ActionBuilder& known) {
            const ActionExpr width = script::MathCall("min", {EstimatedTextWidth(Var("text"), look), kCaptionWidth});
            // Half the estimated width goes left of the centre: a text of 200 pixels around cx 366
            // starts at x 266.
            known.SetMember(caption, "_x", Var("r").Get("cx") - width / 2);
            // A photo at y 60 with height 400 puts the caption at 486; height 440 would give 526,
            // so 505 is used.
            known.SetMember(caption, "_y", script::MathCall("min", {Var("r").Get("y") + Var("r").Get("h") + kGapBelowPhoto, kLowestTop}));
        });
    }));
    return code.Finish();
}

}  // namespace

ComponentWriter CaptionComponent(const TextLook& look) {
    return [look](MovieDictionary& dictionary, SwfTimeline& body) {
        PlaceAt(body, 1, DefineTextLine(dictionary, look, kCaptionWidth, look.sizePixels * 2.6, true),
                PlacementMatrix((kStageWidth - kCaptionWidth) / 2, kLowestTop), "caption");
        body.Add(DoAction(CaptionScript(look)));
    };
}

}  // namespace tarveny
