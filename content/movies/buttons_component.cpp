/*
 * Places a "previous" and a "next" button near the bottom right of the stage and draws the pair as
 * a still picture. Both are the same sprite, mirrored for "previous", so one definition serves the
 * two. The script colours their inner tint clips together, and a click calls a function on the
 * movie's root, which has to provide it.
 */
#include "content/movies/buttons_component.h"

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "content/movies/component_protocol.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"
#include "content/movies/tinted_sprite.h"

namespace tarveny {
namespace {

using as::Var;

constexpr double kNextX = kStageWidth - 42;
constexpr double kPreviousX = kStageWidth - 98;
constexpr double kButtonsY = kStageHeight - 36;

// One button's handlers: the click calls the template, the mouse over it makes it grow.
// `direction` is 1, or -1 for the mirrored "previous" button.
void AddButtonHandlers(ActionBuilder& code, const char* clip, const char* call, int direction) {
    const ActionExpr button = Var(clip);
    code.SetMember(button, "onRelease", as::Function({}, [call](ActionBuilder& body) {
        body.Do(as::Path("_root").Call(call));
    }));
    code.SetMember(button, "onRollOver", as::Function({}, [direction](ActionBuilder& body) {
        // The sign keeps the mirroring: the previous button goes to -112 and back to -100, whereas
        // a positive value would turn its arrow round.
        body.SetMember(as::This(), "_xscale", 112 * direction);
        body.SetMember(as::This(), "_yscale", 112);
    }));
    code.SetMember(button, "onRollOut", as::Function({}, [direction](ActionBuilder& body) {
        body.SetMember(as::This(), "_xscale", 100 * direction);
        body.SetMember(as::This(), "_yscale", 100);
    }));
}

}  // namespace

ComponentWriter ButtonsComponent(art::ButtonStyle style, ArtColor color) {
    return [style, color](MovieDictionary& dictionary, SwfTimeline& body) {
        const uint16_t buttonId = DefineTintedSprite(art::ShowButton(style), color, dictionary, art::ButtonSymbol(style));
        // The names "prev" and "next" are the ones the script below uses.
        PlaceAt(body, 1, buttonId, PlacementMatrix(kPreviousX, kButtonsY, -1, 1), "prev");
        PlaceAt(body, 2, buttonId, PlacementMatrix(kNextX, kButtonsY), "next");
        ActionBuilder code;
        code.Function(protocol::kSetColor, {"rgb"}, [](ActionBuilder& setColor) {
            script::SetRgb(setColor, Var("prev").Get("tint"), Var("rgb"));
            script::SetRgb(setColor, Var("next").Get("tint"), Var("rgb"));
        });
        AddButtonHandlers(code, "next", protocol::kNext, 1);
        AddButtonHandlers(code, "prev", protocol::kPrevious, -1);
        body.Add(DoAction(code.Finish()));
    };
}

VectorArt ButtonsPicture(art::ButtonStyle style, ArtColor color) {
    VectorArt button = art::ShowButton(style).In(color);
    button.Add(art::ButtonSymbol(style));
    VectorArt picture;
    // The mirroring comes before the move, so the button flips about its own origin and then lands
    // at -28; the other order would put it at +28. The two are 56 apart, as on the stage.
    picture.Add(button, ArtTransform::Scale(-1, 1).Then(ArtTransform::Translate(-28, 0)));
    picture.Add(button, ArtTransform::Translate(28, 0));
    return picture;
}

}  // namespace tarveny
