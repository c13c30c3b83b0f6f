/*
 * Writes the script of a photo show: state variables and functions for the root timeline, with a
 * frame handler that drives them. kvStart reads the settings, applies colours and the photo
 * rectangle, hides the parts and installs kvTick as onEnterFrame. A labelled frame calls
 * kvBeginShow or kvEnterEdit, which set kvState; kvTick then moves a show from intro through
 * photos to credits and end, or repeats a preview. The functions share root variables such as
 * kvCurrent, kvPrevious and kvFrame, so the definitions have to run before StartCall's code, and
 * that before a label's.
 */
#include "content/movies/show_script.h"

#include <string>
#include <tuple>

#include "authoring/swf/action_builder.h"
#include "content/movies/component_movie.h"
#include "content/movies/component_protocol.h"
#include "content/movies/script_functions.h"
#include "content/movies/template_placeholders.h"

namespace tarveny {
namespace {

using as::Var;

constexpr int kFps = protocol::kDesignFramesPerSecond;
// How long the intro and credits may take before the show goes on without them, and how
// long an editing preview rests before it plays again.
constexpr int kComponentTimeoutFrames = 30 * kFps;
constexpr int kRepeatPauseFrames = 2 * kFps;
// A transition takes at most kFps frames, so with a start every 3 * kFps the photo rests for at
// least two seconds between two plays.
constexpr int kEditTransitionEvery = 3 * kFps;
// The x where idle masks wait. Parking changes only _x, and a transition that uses a mask sets its
// place again.
constexpr double kOffStage = -4000;
// The states of the show, in kvState.
constexpr char kIntroState[] = "intro";
constexpr char kPhotoState[] = "photo";
constexpr char kCreditsState[] = "credits";
constexpr char kEndState[] = "end";
// kvTick has no branch for this state, so the picture stands still while kvFrame goes on counting.
constexpr char kStillState[] = "still";
constexpr char kTransitionState[] = "editTrans";
constexpr char kIntroPreviewState[] = "editIntro";
constexpr char kCreditsPreviewState[] = "editEnd";
constexpr char kDecorateState[] = "sprite";

ActionExpr Root() { return as::Path("_root"); }
// Photos count from 1 and decorations from 0: ph1 is the first photo and d1_0 its first
// decoration. The string stands first so that + joins the number to it instead of adding.
ActionExpr Photo(ActionExpr p) { return Root().At(ActionExpr("ph") + std::move(p)); }
ActionExpr Decoration(ActionExpr p, ActionExpr i) {
    return Root().At(ActionExpr("d") + std::move(p) + "_" + std::move(i));
}
ActionExpr Part(const char* name) { return Root().Get(name); }
ActionExpr Call(const char* function, std::vector<ActionExpr> arguments = {}) {
    return as::Call(function, std::move(arguments));
}

// for (name = from; name <= to; name++) body — `name` a local of the function being built.
void Loop(ActionBuilder& code, const char* name, ActionExpr from, ActionExpr to, const ActionBody& body) {
    // The counter is a local, so a function called from the body can run its own loop over the
    // same name without disturbing this one.
    code.Local(name, std::move(from));
    // Both ends are included, and the bound is evaluated again on each pass. A Return in the body
    // leaves the whole function being built, which kvPlace and kvTransitionCode use.
    code.While(Var(name) <= to, [&](ActionBuilder& loop) {
        body(loop);
        loop.Set(name, Var(name) + 1);
    });
}

// The root's state, set before any function runs, so that the functions' assignments find
// it on the root's timeline.
void AddState(ActionBuilder& code) {
    code.Set("kvState", "");
    code.Set("kvFrame", 0);
    code.Set("kvCurrent", 0);
    code.Set("kvPrevious", 0);
    code.Set("kvAuto", 5);
    code.Set("kvCount", 3);
    code.Set("kvIntroFinished", as::Bool(false));
    code.Set("kvCreditsFinished", as::Bool(false));
    code.Set("kvPhotoHidden", as::Bool(false));
    // Zero means that no restart is planned. A planned one lies kRepeatPauseFrames after the
    // current frame, so it cannot be mistaken for zero.
    code.Set("kvRestartAt", 0);
    code.Set("kvTransPhoto", as::Null());
    code.Set("kvTransCode", 220);
    code.Set("kvTransT", 0);
    code.Set("kvTransFrames", 1);
    code.Set("kvRect", as::Null());
    code.Set("kvColors", as::Array({}));
    code.Set("kvTransitions", as::Array({}));
    code.Set(protocol::kCaption, "");
}

void AddLookups(ActionBuilder& code) {
    code.Function("kvCaptionOf", {"p"}, [](ActionBuilder& body) {
        // The captions are stored in reverse: photo 1 reads index kTemplatePhotos - 1 and the last
        // photo reads index 0.
        body.Return(script::Text(Var("kvCaps").At(ActionExpr(kTemplatePhotos) - Var("p")), ""));
    });
    code.Function("kvPaint", {"clip", "rgb"}, [](ActionBuilder& body) {
        // A part that has no colour function is passed over, so kvApplyColors can offer a colour
        // to each part without knowing which ones take it.
        body.If(as::Equals(as::TypeOf(Var("clip").Get(protocol::kSetColor)), "function"),
                [](ActionBuilder& then) { then.Do(Var("clip").Call(protocol::kSetColor, {Var("rgb")})); });
    });
    code.Function("kvHasScript", {"clip"}, [](ActionBuilder& body) {
        // A clip without kvBegin counts as having no script; kvTick then skips the intro or
        // credits instead of waiting for a call that would not come.
        body.Return(as::Equals(as::TypeOf(Var("clip").Get("kvBegin")), "function"));
    });
}

void AddSettings(ActionBuilder& code, const ShowScriptSettings& settings) {
    code.Function("kvSettings", {}, [&settings](ActionBuilder& body) {
        // A negative time becomes 0, and 0 has a meaning of its own: photos wait for the buttons
        // instead of moving on by themselves.
        body.Set("kvAuto", script::MathCall("max", {0, script::Number(Var("kvAutoJumpText"), 5)}));
        body.Set("kvCount", script::MathCall("floor", {script::Number(Var("kvNumActiveText"), 3)}));
        // The count is kept from 1 to kTemplatePhotos, so "0" still shows one photo and "2.7",
        // floored above, shows two. kvEndPhoto relies on this to stay within the photo clips that
        // exist.
        body.Set("kvCount", script::MathCall("min", {kTemplatePhotos, script::MathCall("max", {1, Var("kvCount")})}));
        body.SetMember(Root(), protocol::kTitle, script::Text(Var("kvTitleText"), ""));
        body.SetMember(Root(), protocol::kDirectedBy, script::Text(Var("kvDirectByText"), ""));
        body.SetMember(Root(), protocol::kStarring, script::Text(Var("kvStarringText"), ""));
        body.SetMember(Root(), protocol::kMusicBy, script::Text(Var("kvMusicByText"), ""));
        body.SetMember(Root(), protocol::kSongTitle, script::Text(Var("kvSongTitleText"), ""));
        // The list is cut at its commas. An index past its end reads undefined, which kvColor
        // turns into the fallback, so a short list is allowed; the transition list below works the
        // same way with kvNumber.
        body.Set("kvColors", script::Text(Var("kvColorsText"), "").Call("split", {","}));
        body.Set("kvTransitions", script::Text(Var("kvTransitionText"), "").Call("split", {","}));
        // A rectangle that a layout component has already put on _root wins; the one from the
        // settings only fills the gap. This has to happen before kvApplyRect reads the member.
        body.If(as::Equals(Root().Get(protocol::kPhotoRect), as::Undefined()), [&settings](ActionBuilder& then) {
            then.SetMember(Root(), protocol::kPhotoRect, settings.photoRect.Text());
        });
    });
    code.Function("kvApplyColors", {}, [&settings](ActionBuilder& body) {
        // Decided while the script is being built: the function is then defined with an empty
        // body, and kvStart can call it in either case.
        if (!settings.showChoosesLook) {
            return;
        }
        // The order matters: index i picks the part here, its entry in kvColors and its default in
        // settings.colors.
        const char* const parts[] = {"kvbground", "kvfont", "kvpframe", "kvbutton", "kvintro", "kvcredit"};
        for (int i = 0; i < 6; ++i) {
            ActionExpr fallback = static_cast<double>(settings.colors[static_cast<std::size_t>(i)]);
            // The background and caption colours also come alone, as bCol and cCol.
            if (i == 0) {
                // The fallbacks nest. The background takes entry 0 of kvColors, then kvBColText if
                // that entry is unreadable, and the built-in colour if both are.
                fallback = script::Color(Var("kvBColText"), fallback);
            } else if (i == 1) {
                fallback = script::Color(Var("kvCColText"), fallback);
            }
            body.Do(Call("kvPaint", {Part(parts[i]), script::Color(Var("kvColors").At(i), fallback)}));
        }
    });
    code.Function("kvTransitionCode", {"p"}, [&settings](ActionBuilder& body) {
        if (settings.showChoosesLook) {
            // An entry missing, empty or unreadable falls back to the alpha fade.
            body.Local("code", script::Number(Var("kvTransitions").At(Var("p") - 1), 6));
        } else {
            std::vector<ActionExpr> codes(settings.transitions.begin(), settings.transitions.end());
            body.Local("codes", as::Array(codes));
            // The template's codes repeat in turn: with three codes, photo 4 takes index (4 - 1) %
            // 3 = 0, the first one again.
            body.Local("code", Var("codes").At((Var("p") - 1) % static_cast<int>(codes.size())));
        }
        std::vector<ActionExpr> known(std::begin(kTransitionCodes), std::end(kTransitionCodes));
        body.Local("known", as::Array(known));
        // A code from the table is returned as it is; only the others go on to the mapping below.
        Loop(body, "k", 0, static_cast<int>(known.size()) - 1, [](ActionBuilder& loop) {
            loop.If(as::Equals(Var("known").At(Var("k")), Var("code")), [](ActionBuilder& then) { then.Return(Var("code")); });
        });
        // An unlisted code from 0 to below 210 is spread over the first seven table entries, so 10
        // gives entry 10 % 7 = 3. The table therefore needs at least seven entries, and changing
        // their order changes what such codes show. Codes outside that range end at 6.
        body.If(as::And(Var("code") >= 0, Var("code") < 210), [](ActionBuilder& then) {
            then.Return(Var("known").At(script::MathCall("floor", {Var("code")}) % 7));
        });
        body.Return(6);
    });
}

void AddGeometry(ActionBuilder& code) {
    code.Function("kvApplyRect", {}, [](ActionBuilder& body) {
        // kvSettings has to run first, because it supplies the rectangle when no layout did. With
        // a null rectangle the photos are left as they are.
        body.Set("kvRect", Call("kvReadRect"));
        body.If(as::Equals(Var("kvRect"), as::Null()), [](ActionBuilder& then) { then.Return(); });
        Loop(body, "p", 1, kTemplatePhotos, [](ActionBuilder& loop) { loop.Do(Call("kvResetPhoto", {Photo(Var("p"))})); });
    });
    code.Function("kvResetPhoto", {"photo"}, [](ActionBuilder& body) {
        const ActionExpr photo = Var("photo");
        const ActionExpr rect = Var("kvRect");
        // The photo is placed by the rectangle's centre, which counts on a clip whose origin is in
        // its middle; turning and scaling then happen about that centre.
        body.SetMember(photo, "_x", rect.Get("cx"));
        body.SetMember(photo, "_y", rect.Get("cy"));
        body.SetMember(photo, "_rotation", rect.Get("r"));
        // Scales are percentages of the slot picture, so a rectangle as wide as kSlotPictureWidth
        // gives 100. Width and height are scaled apart and the picture fills the rectangle
        // whatever its proportions.
        body.SetMember(photo, "_xscale", rect.Get("w") / kSlotPictureWidth * 100);
        body.SetMember(photo, "_yscale", rect.Get("h") / kSlotPictureHeight * 100);
        body.SetMember(photo, "_alpha", 100);
        // Without this, a photo whose transition used a mask would stay cut to that mask, and
        // would vanish once the mask is parked.
        body.Do(photo.Call("setMask", {as::Null()}));
    });
    // Printing: the photo over the whole stage, upright, without its frame.
    code.Function("kvFillStage", {"photo"}, [](ActionBuilder& body) {
        // Has to follow kvShowPhoto, which would otherwise put the photo back into the layout's
        // rectangle and show its frame again.
        const ActionExpr photo = Var("photo");
        body.SetMember(photo, "_x", kStageWidth / 2.0);
        body.SetMember(photo, "_y", kStageHeight / 2.0);
        body.SetMember(photo, "_rotation", 0);
        body.SetMember(photo, "_xscale", kStageWidth * 100.0 / kSlotPictureWidth);
        body.SetMember(photo, "_yscale", kStageHeight * 100.0 / kSlotPictureHeight);
        body.Do(Call("kvShowPhotoParts", {as::Bool(false)}));
    });
    code.Function("kvHideAll", {}, [](ActionBuilder& body) {
        // The common blank start of kvStart, kvBeginShow and kvEnterEdit. It clears what is on the
        // stage but leaves kvState, kvCurrent and kvFrame to the caller.
        Loop(body, "p", 1, kTemplatePhotos, [](ActionBuilder& photos) {
            photos.SetMember(Photo(Var("p")), "_visible", as::Bool(false));
            photos.Do(Call("kvHideDecorations", {Var("p")}));
        });
        // This loop runs while the script is built and writes one statement per part. Switching
        // the components off here makes a later kPlay a change of kvOn, which is what starts them.
        for (const char* part : {"kvintro", "kvcredit"}) {
            body.SetMember(Part(part), protocol::kOn, protocol::kOff);
        }
        body.SetMember(Part("kvbutton"), "_visible", as::Bool(false));
        body.Do(Call("kvShowPhotoParts", {as::Bool(false)}));
        body.Do(Call("kvParkMasks"));
        body.SetMember(Root(), protocol::kCaption, "");
    });
    // The photo's own parts, its frame and the layout's shadow, show only with a photo.
    code.Function("kvShowPhotoParts", {"shown"}, [](ActionBuilder& body) {
        // Only the frame follows kvPhotoHidden; the layout's shadow stays while a photo is on,
        // even if the photo itself is hidden.
        body.SetMember(Part("kvpframe"), "_visible", as::And(Var("shown"), as::Not(Var("kvPhotoHidden"))));
        body.SetMember(Part("kvlayout"), "_visible", Var("shown"));
    });
    code.Function("kvParkMasks", {}, [](ActionBuilder& body) {
        // A clip released from setMask is drawn as an ordinary shape again, so an idle mask has to
        // be kept off the stage.
        for (const char* mask : {"kvMaskWipe", "kvMaskTear", "kvMaskCircle"}) {
            body.SetMember(Part(mask), "_x", kOffStage);
        }
    });
}

void AddDecorations(ActionBuilder& code) {
    // Places decoration i of photo p from its placement texts; one that does not parse is
    // not used.
    code.Function("kvPlace", {"p", "i"}, [](ActionBuilder& body) {
        // _root.kvPlace1 holds the texts of photo 1, five per decoration in the order of the
        // properties below; decoration 2 starts at index 10.
        body.Local("texts", Root().At(ActionExpr("kvPlace") + Var("p")));
        body.Local("d", Decoration(Var("p"), Var("i")));
        body.Local("v", as::Array({}));
        Loop(body, "k", 0, 4, [](ActionBuilder& loop) {
            loop.SetMemberAt(Var("v"), Var("k"),
                             as::Call("parseFloat", {Var("texts").At(Var("i") * 5 + Var("k"))}));
            // All five values are read before one is applied, so a bad text hides the clip and
            // leaves no half-placed decoration. The false result tells the caller to pass it over.
            loop.If(as::Call("isNaN", {Var("v").At(Var("k"))}), [](ActionBuilder& bad) {
                bad.SetMember(Var("d"), "_visible", as::Bool(false));
                bad.Return(as::Bool(false));
            });
        });
        const char* const properties[] = {"_x", "_y", "_xscale", "_yscale", "_rotation"};
        for (int k = 0; k < 5; ++k) {
            body.SetMember(Var("d"), properties[k], Var("v").At(k));
        }
        body.SetMember(Var("d"), "_visible", as::Bool(true));
        body.Return(as::Bool(true));
    });
    code.Function("kvShowDecorations", {"p", "on"}, [](ActionBuilder& body) {
        Loop(body, "i", 0, kPlacesPerPhoto - 1, [](ActionBuilder& loop) {
            // Only decorations that could be placed are switched on; the others were just hidden
            // by kvPlace.
            loop.If(Call("kvPlace", {Var("p"), Var("i")}), [](ActionBuilder& placed) {
                placed.SetMember(Decoration(Var("p"), Var("i")), protocol::kOn, Var("on"));
            });
        });
    });
    code.Function("kvHideDecorations", {"p"}, [](ActionBuilder& body) {
        Loop(body, "i", 0, kPlacesPerPhoto - 1, [](ActionBuilder& loop) {
            loop.SetMember(Decoration(Var("p"), Var("i")), "_visible", as::Bool(false));
            // Hiding alone would leave kvOn as it was, and the next kPlay would then be no change
            // for the decoration.
            loop.SetMember(Decoration(Var("p"), Var("i")), protocol::kOn, protocol::kOff);
        });
    });
}

// One step of a transition, u from 0 (begun) to 1 (done).
void AddTransitionStep(ActionBuilder& body) {
    // These C++ values are pieces of script, not results: each use below writes the expression
    // again, and "e" names the script local that is set a few lines down. A code with no branch
    // here, such as 220, leaves the photo whole.
    const ActionExpr photo = Var("kvTransPhoto");
    const ActionExpr rect = Var("kvRect");
    const ActionExpr code = Var("kvTransCode");
    const ActionExpr e = Var("e");
    const ActionExpr radians = rect.Get("r") * (3.14159265358979 / 180);
    // Eases in and out by u * u * (3 - 2u): 0 and 1 stay as they are, 0.5 gives 0.5 and 0.25 gives
    // about 0.156.
    body.Local("e", Var("u") * Var("u") * (ActionExpr(3) - Var("u") * 2));
    body.If(as::Equals(code, 1), [&](ActionBuilder& flip) {
        flip.SetMember(photo, "_xscale", rect.Get("w") / kSlotPictureWidth * 100 * e);
    });
    body.If(as::Equals(code, 6), [&](ActionBuilder& fade) { fade.SetMember(photo, "_alpha", e * 100); });
    // The height grows from nothing while the width settles from 130 percent of its final size to
    // 100; halfway, at e = 0.5, it stands at 115.
    body.If(as::Equals(code, 75), [&](ActionBuilder& press) {
        press.SetMember(photo, "_yscale", rect.Get("h") / kSlotPictureHeight * 100 * e);
        press.SetMember(photo, "_xscale", rect.Get("w") / kSlotPictureWidth * 100 * ((ActionExpr(1) - e) * 0.3 + 1));
    });
    // The masks turn with the photo: the wipe grows from the left edge, the tear slides down
    // from the top edge, the circle grows from the centre.
    body.If(as::Equals(code, 29), [&](ActionBuilder& wipe) {
        const ActionExpr mask = Part("kvMaskWipe");
        // The middle of the left edge, turned about the centre. The default rectangle gives (366 -
        // 240, 240) = (126, 240); turned by 90 degrees the same edge lies on top, at (366, 0).
        wipe.SetMember(mask, "_x", rect.Get("cx") - rect.Get("w") / 2 * script::MathCall("cos", {radians}));
        wipe.SetMember(mask, "_y", rect.Get("cy") - rect.Get("w") / 2 * script::MathCall("sin", {radians}));
        wipe.SetMember(mask, "_rotation", rect.Get("r"));
        // The scale is set to a number of pixels, which counts on a mask drawn 100 pixels in size:
        // 480 percent of it then covers 480 pixels.
        wipe.SetMember(mask, "_xscale", rect.Get("w") * e);
        wipe.SetMember(mask, "_yscale", rect.Get("h"));
        wipe.Do(photo.Call("setMask", {mask}));
    });
    body.If(as::Equals(code, 91), [&](ActionBuilder& tear) {
        const ActionExpr mask = Part("kvMaskTear");
        // The middle of the top edge, turned about the centre; the default rectangle gives (366,
        // 60).
        tear.SetMember(mask, "_x", rect.Get("cx") + rect.Get("h") / 2 * script::MathCall("sin", {radians}));
        tear.SetMember(mask, "_y", rect.Get("cy") - rect.Get("h") / 2 * script::MathCall("cos", {radians}));
        tear.SetMember(mask, "_rotation", rect.Get("r"));
        tear.SetMember(mask, "_xscale", rect.Get("w"));
        // The extra fifth carries the mask's lower edge past the bottom of the photo: 432 against
        // a height of 360 at the end.
        tear.SetMember(mask, "_yscale", rect.Get("h") * 1.2 * e);
        tear.Do(photo.Call("setMask", {mask}));
    });
    body.If(as::Equals(code, 159), [&](ActionBuilder& circle) {
        const ActionExpr mask = Part("kvMaskCircle");
        circle.SetMember(mask, "_x", rect.Get("cx"));
        circle.SetMember(mask, "_y", rect.Get("cy"));
        // The diagonal is the smallest diameter that reaches the corners, sqrt(480 * 480 + 360 *
        // 360) = 600 for the default rectangle. The circle needs no turning.
        circle.Local("reach", script::MathCall("sqrt", {rect.Get("w") * rect.Get("w") + rect.Get("h") * rect.Get("h")}));
        circle.SetMember(mask, "_xscale", Var("reach") * e);
        circle.SetMember(mask, "_yscale", Var("reach") * e);
        circle.Do(photo.Call("setMask", {mask}));
    });
}

void AddTransitions(ActionBuilder& code) {
    code.Function("kvBeginTransition", {"p", "frames"}, [](ActionBuilder& body) {
        body.Set("kvTransPhoto", Photo(Var("p")));
        body.Set("kvTransCode", Call("kvTransitionCode", {Var("p")}));
        // At least 1, because kvStepTransition divides by it. For a still, 0 frames become 1 and
        // kvTransT is set to 1 below, so the transition is over at once.
        body.Set("kvTransFrames", script::MathCall("max", {1, Var("frames")}));
        body.Set("kvTransT", 0);
        // Clears the scale, alpha and mask that an earlier transition left on this photo, before
        // step 0 sets its own.
        body.Do(Call("kvResetPhoto", {Var("kvTransPhoto")}));
        // A still photo (no frames) and transition 220 stand whole at once.
        body.If(as::Or(Var("frames") <= 0, as::Equals(Var("kvTransCode"), 220)),
                [](ActionBuilder& none) { none.Set("kvTransT", Var("kvTransFrames")); },
                [](ActionBuilder& some) { some.Do(Call("kvTransitionAt", {0})); });
        // Does nothing for a running transition, whose kvTransT is still 0. For a photo that
        // stands at once it does the closing work, which no later step would do.
        body.Do(Call("kvTransitionEnded"));
    });
    code.Function("kvTransitionAt", {"u"}, [](ActionBuilder& body) { AddTransitionStep(body); });
    code.Function("kvStepTransition", {}, [](ActionBuilder& body) {
        body.If(Var("kvTransT") < Var("kvTransFrames"), [](ActionBuilder& running) {
            // Counting comes before drawing, so the steps run from 1 / kvTransFrames up to exactly
            // 1. With 12 frames, step 3 draws u = 0.25.
            running.Set("kvTransT", Var("kvTransT") + 1);
            running.Do(Call("kvTransitionAt", {Var("kvTransT") / Var("kvTransFrames")}));
            running.Do(Call("kvTransitionEnded"));
        });
    });
    // At the end the photo stands whole, and the one it covered goes.
    code.Function("kvTransitionEnded", {}, [](ActionBuilder& body) {
        body.If(Var("kvTransT") >= Var("kvTransFrames"), [](ActionBuilder& ended) {
            ended.Do(Call("kvResetPhoto", {Var("kvTransPhoto")}));
            ended.Do(Call("kvParkMasks"));
            // The covered photo stays visible beneath until now. Setting kvPrevious to 0 makes
            // this happen once, and the comparison with kvCurrent keeps the photo on show from
            // being hidden.
            ended.If(as::And(Var("kvPrevious") > 0, as::NotEquals(Var("kvPrevious"), Var("kvCurrent"))),
                     [](ActionBuilder& covered) {
                         covered.SetMember(Photo(Var("kvPrevious")), "_visible", as::Bool(false));
                         covered.Set("kvPrevious", 0);
                     });
        });
    });
}

void AddProtocol(ActionBuilder& code) {
    // Only a flag is raised, and kvTick acts on it. The component's own call thus returns before
    // the show changes state.
    code.Function(protocol::kIntroDone, {}, [](ActionBuilder& body) { body.Set("kvIntroFinished", as::Bool(true)); });
    code.Function(protocol::kCreditsDone, {}, [](ActionBuilder& body) { body.Set("kvCreditsFinished", as::Bool(true)); });
    code.Function(protocol::kSound, {"clip"}, [](ActionBuilder& body) {
        // The place is what follows "_" in the clip's name, counted from 1 for the host: d1_4
        // sends "5".
        body.Local("name", as::Call("String", {Var("clip").Get("_name")}));
        body.Local("place", as::Call("Number", {Var("name").Call("substr", {Var("name").Call("indexOf", {"_"}) + 1})}));
        body.FsCommand("sound", as::ToText(Var("place") + 1));
    });
    code.Function(protocol::kHidePhoto, {"hidden"}, [](ActionBuilder& body) {
        // The wish is kept in a flag as well as applied, because kvShowPhoto reads it for the
        // photos that follow.
        body.Set("kvPhotoHidden", Var("hidden"));
        body.If(Var("kvCurrent") > 0, [](ActionBuilder& shown) {
            shown.SetMember(Photo(Var("kvCurrent")), "_visible", as::Not(Var("hidden")));
        });
        body.Do(Call("kvShowPhotoParts", {Var("kvCurrent") > 0}));
    });
    code.Function(protocol::kNext, {}, [](ActionBuilder& body) {
        // Ignored outside the photo state, so a press during intro or credits changes nothing. On
        // the last photo kvEndPhoto leads on to the credits.
        body.If(as::Equals(Var("kvState"), kPhotoState), [](ActionBuilder& then) { then.Do(Call("kvEndPhoto")); });
    });
    code.Function(protocol::kPrevious, {}, [](ActionBuilder& body) {
        body.If(as::And(as::Equals(Var("kvState"), kPhotoState), Var("kvCurrent") > 1), [](ActionBuilder& then) {
            then.FsCommand("finish", as::ToText(Var("kvCurrent")));
            then.Do(Call("kvHideDecorations", {Var("kvCurrent")}));
            then.SetMember(Photo(Var("kvCurrent")), "_visible", as::Bool(false));
            // Going back, the photo being left is hidden at once instead of staying beneath the
            // new one, so kvPrevious has to say that nothing is left to hide.
            then.Set("kvPrevious", 0);
            then.Do(Call("kvStartPhoto", {Var("kvCurrent") - 1}));
        });
    });
}

void AddShow(ActionBuilder& code) {
    // Frames a photo stays: auto_jump seconds, or (waiting for the buttons) as long as it takes.
    code.Function("kvPhotoFrames", {}, [](ActionBuilder& body) {
        // The two seconds for kvAuto 0 are not a limit on the stay, since kvTick checks kvAuto
        // first. They only give kvShowPhoto a length from which to take the transition's.
        body.Return(as::Choose(Var("kvAuto") > 0, Var("kvAuto") * kFps, 2 * kFps));
    });
    code.Function("kvShowPhoto", {"p", "still"}, [](ActionBuilder& body) {
        body.SetMember(Photo(Var("p")), "_visible", as::Not(Var("kvPhotoHidden")));
        body.Do(Call("kvShowPhotoParts", {as::Bool(true)}));
        body.SetMember(Root(), protocol::kCaption, Call("kvCaptionOf", {Var("p")}));
        // A transition lasts half the photo's stay but at most one second: a stay of one second
        // gives kFps / 2 frames, five seconds give kFps. A still passes 0.
        body.Do(Call("kvBeginTransition",
                     {Var("p"), as::Choose(Var("still"), 0,
                                           script::MathCall("min", {kFps, script::MathCall("floor", {Call("kvPhotoFrames") / 2})}))}));
    });
    code.Function("kvStartPhoto", {"p"}, [](ActionBuilder& body) {
        // Set before kvShowPhoto, because a transition that ends at once compares kvPrevious with
        // kvCurrent.
        body.Set("kvCurrent", Var("p"));
        body.Set("kvFrame", 0);
        body.Set("kvState", kPhotoState);
        body.Do(Call("kvShowPhoto", {Var("p"), as::Bool(false)}));
        body.Do(Call("kvShowDecorations", {Var("p"), protocol::kPlay}));
        body.FsCommand("start", as::ToText(Var("p")));
    });
    code.Function("kvEndPhoto", {}, [](ActionBuilder& body) {
        body.FsCommand("finish", as::ToText(Var("kvCurrent")));
        body.Do(Call("kvHideDecorations", {Var("kvCurrent")}));
        // The old photo is not hidden here; it stays as the ground of the next transition, and
        // kvTransitionEnded removes it.
        body.Set("kvPrevious", Var("kvCurrent"));
        // With kvCount 3 the photos run 1, 2, 3 and then the credits follow.
        body.If(Var("kvCurrent") < Var("kvCount"), [](ActionBuilder& more) { more.Do(Call("kvStartPhoto", {Var("kvCurrent") + 1})); },
                [](ActionBuilder& last) { last.Do(Call("kvStartCredits")); });
    });
    code.Function("kvBeginShow", {}, [](ActionBuilder& body) {
        body.Do(Call("kvHideAll"));
        // Cleared before the intro is switched on. A flag left from an earlier run would end the
        // new intro on the next tick.
        body.Set("kvIntroFinished", as::Bool(false));
        body.SetMember(Part("kvintro"), protocol::kOn, protocol::kPlay);
        body.Set("kvState", kIntroState);
        body.Set("kvFrame", 0);
    });
    code.Function("kvStartCredits", {}, [](ActionBuilder& body) {
        // Each photo is hidden, not just the current one, because the photo before it may still be
        // visible beneath an unfinished transition.
        Loop(body, "p", 1, kTemplatePhotos, [](ActionBuilder& loop) {
            loop.SetMember(Photo(Var("p")), "_visible", as::Bool(false));
        });
        // Zero stands for no photo, so a kvHidePhoto call during the credits does not bring one
        // back.
        body.Set("kvCurrent", 0);
        body.SetMember(Root(), protocol::kCaption, "");
        body.SetMember(Part("kvbutton"), "_visible", as::Bool(false));
        body.Do(Call("kvShowPhotoParts", {as::Bool(false)}));
        body.Set("kvCreditsFinished", as::Bool(false));
        body.SetMember(Part("kvcredit"), protocol::kOn, protocol::kPlay);
        body.Set("kvState", kCreditsState);
        body.Set("kvFrame", 0);
    });
}

void AddTick(ActionBuilder& code) {
    code.Function("kvTick", {}, [](ActionBuilder& body) {
        // Counted before the branches. These are tested one after another, so a state entered in
        // an earlier branch is handled in the same tick: when the intro ends, photo 1 takes its
        // first transition step at once, with kvFrame at 0.
        body.Set("kvFrame", Var("kvFrame") + 1);
        const auto inState = [](const char* state) { return as::Equals(Var("kvState"), state); };
        body.If(inState(kIntroState), [](ActionBuilder& intro) {
            // Three ways out of the intro: it reported its end, it has no script, or it ran past
            // kComponentTimeoutFrames. The last keeps a component that does not report from
            // holding up the show.
            intro.If(as::Or(as::Or(Var("kvIntroFinished"), as::Not(Call("kvHasScript", {Part("kvintro")}))),
                            Var("kvFrame") > kComponentTimeoutFrames),
                     [](ActionBuilder& over) {
                         over.SetMember(Part("kvintro"), protocol::kOn, protocol::kOff);
                         // The buttons are needed only when photos do not change by themselves.
                         over.SetMember(Part("kvbutton"), "_visible", as::Equals(Var("kvAuto"), 0));
                         over.Do(Call("kvStartPhoto", {1}));
                     });
        });
        body.If(inState(kPhotoState), [](ActionBuilder& photo) {
            // The step comes before the time check, so the photo's last frame still moves its
            // transition on before kvEndPhoto can replace it.
            photo.Do(Call("kvStepTransition"));
            photo.If(as::And(Var("kvAuto") > 0, Var("kvFrame") >= Call("kvPhotoFrames")),
                     [](ActionBuilder& over) { over.Do(Call("kvEndPhoto")); });
        });
        body.If(inState(kCreditsState), [](ActionBuilder& credits) {
            credits.If(as::Or(as::Or(Var("kvCreditsFinished"), as::Not(Call("kvHasScript", {Part("kvcredit")}))),
                              Var("kvFrame") > kComponentTimeoutFrames),
                       [](ActionBuilder& over) {
                           // Once the state is kEndState this branch is closed, so the host gets
                           // its "finish" of 0 a single time.
                           over.Set("kvState", kEndState);
                           over.Set("kvFrame", 0);
                           // The show is over: "finish" of no photo tells the host (a video
                           // ends here, a screen saver starts again).
                           over.FsCommand("finish", "0");
                       });
        });
        // The sounds go on for three seconds after the credits. Testing for equality makes them
        // stop once and not on each later frame.
        body.If(as::And(inState(kEndState), as::Equals(Var("kvFrame"), 3 * kFps)),
                [](ActionBuilder& end) { end.StopSounds(); });
        body.If(inState(kTransitionState), [](ActionBuilder& preview) {
            preview.Do(Call("kvStepTransition"));
            preview.If(Var("kvFrame") >= kEditTransitionEvery, [](ActionBuilder& again) {
                // kvShowPhoto does not reset the counter as kvStartPhoto does; without this line
                // the transition would begin again on each tick.
                again.Set("kvFrame", 0);
                again.Do(Call("kvShowPhoto", {1, as::Bool(false)}));
            });
        });
        // The intro and credits previews play, rest, and play again: kvOn goes to kOff for a
        // frame, so that the component starts afresh.
        for (const auto& [state, part, finished] :
             {std::tuple{kIntroPreviewState, "kvintro", "kvIntroFinished"},
              std::tuple{kCreditsPreviewState, "kvcredit", "kvCreditsFinished"}}) {
            body.If(inState(state), [part, finished](ActionBuilder& preview) {
                // The finished flag stays up during the rest, so the test for 0 is needed: without
                // it the restart would be pushed further away on each tick. An end seen at frame
                // 100 plans the restart for 100 + 2 * kFps.
                preview.If(as::And(Var(finished), as::Equals(Var("kvRestartAt"), 0)),
                           [](ActionBuilder& rest) { rest.Set("kvRestartAt", Var("kvFrame") + kRepeatPauseFrames); });
                // Switched off at the planned frame and on again one frame later. Doing both in
                // one tick would leave kvOn at kPlay, and the component could not see a change.
                preview.If(as::And(Var("kvRestartAt") > 0, as::Equals(Var("kvFrame"), Var("kvRestartAt"))),
                           [part](ActionBuilder& off) { off.SetMember(Part(part), protocol::kOn, protocol::kOff); });
                preview.If(as::And(Var("kvRestartAt") > 0, as::Equals(Var("kvFrame"), Var("kvRestartAt") + 1)),
                           [part, finished](ActionBuilder& again) {
                               again.SetMember(Part(part), protocol::kOn, protocol::kPlay);
                               again.Set(finished, as::Bool(false));
                               // Back to 0 together with the cleared flag, so that the next end
                               // can plan a new rest.
                               again.Set("kvRestartAt", 0);
                           });
            });
        }
        body.If(inState(kDecorateState), [](ActionBuilder& decorate) { decorate.Do(Call("kvDecorateStep")); });
    });
}

// SpriteInsert: photo 1's decorations where their placement texts put them, each dragged
// with the mouse; the host reads their positions and writes their scales and turns.
void AddDecorating(ActionBuilder& code) {
    code.Function("kvBeginDecorating", {}, [](ActionBuilder& body) {
        Loop(body, "i", 0, kPlacesPerPhoto - 1, [](ActionBuilder& loop) {
            const ActionExpr d = Decoration(1, Var("i"));
            // Written for each place before kvPlace is tried. A decoration that cannot be placed
            // keeps this value, since kvDecorateStep writes positions for visible ones only.
            loop.SetMemberAt(Root(), ActionExpr("pos") + Var("i") + "X", "-100000");
            loop.SetMemberAt(Root(), ActionExpr("pos") + Var("i") + "Y", "-100000");
            loop.If(Call("kvPlace", {1, Var("i")}), [&d](ActionBuilder& placed) {
                placed.SetMember(d, protocol::kOn, protocol::kStill);
                // The handlers below run long after the loop, when i is gone, so the clip carries
                // its own index and they read it through this.
                placed.SetMember(d, "kvPlaceIndex", Var("i"));
                placed.SetMember(d, "onPress", as::Function({}, [](ActionBuilder& press) {
                    press.SetMember(Root(), "kvcsel", as::This().Get("kvPlaceIndex"));
                    // With false the clip keeps the point where it was gripped; true would make it
                    // jump to centre on the mouse.
                    press.Do(as::This().Call("startDrag", {as::Bool(false)}));
                }));
                const ActionExpr release = as::Function({}, [](ActionBuilder& up) {
                    up.Do(as::This().Call("stopDrag"));
                    up.Do(Call("kvWritePosition", {as::This()}));
                });
                placed.SetMember(d, "onRelease", release);
                // The mouse can leave the clip before the button is let go. Without this handler
                // the decoration would go on following it.
                placed.SetMember(d, "onReleaseOutside", release);
            });
        });
    });
    code.Function("kvWritePosition", {"d"}, [](ActionBuilder& body) {
        const ActionExpr i = Var("d").Get("kvPlaceIndex");
        // Decoration 2 is written to pos2X and pos2Y on _root.
        body.SetMemberAt(Root(), ActionExpr("pos") + i + "X", Var("d").Get("_x"));
        body.SetMemberAt(Root(), ActionExpr("pos") + i + "Y", Var("d").Get("_y"));
    });
    code.Function("kvDecorateStep", {}, [](ActionBuilder& body) {
        Loop(body, "i", 0, kPlacesPerPhoto - 1, [](ActionBuilder& loop) {
            const ActionExpr d = Decoration(1, Var("i"));
            // Hidden clips are those that kvPlace turned down; the host's values must not touch
            // them, nor their positions be reported.
            loop.If(d.Get("_visible"), [&d](ActionBuilder& placed) {
                const char* const properties[][2] = {{"scale", "X"}, {"scale", "Y"}, {"rot", ""}};
                const char* const targets[] = {"_xscale", "_yscale", "_rotation"};
                for (int k = 0; k < 3; ++k) {
                    // The names are built from the index: scale0X, scale0Y and rot0 for decoration
                    // 0. A value that is missing or no number leaves the property as kvPlace set
                    // it.
                    placed.Local("v", as::Call("parseFloat", {Root().At(ActionExpr(properties[k][0]) + Var("i") + properties[k][1])}));
                    placed.If(as::Not(as::Call("isNaN", {Var("v")})),
                              [&d, k, &targets](ActionBuilder& given) { given.SetMember(d, targets[k], Var("v")); });
                }
                // Written on each tick, so the host can follow a decoration while it is still
                // being dragged, not only after its release.
                placed.Do(Call("kvWritePosition", {d}));
            });
        });
    });
}

void AddEditing(ActionBuilder& code) {
    code.Function("kvEnterEdit", {"label"}, [](ActionBuilder& body) {
        body.Do(Call("kvHideAll"));
        body.Set("kvCurrent", 1);
        body.Set("kvPrevious", 0);
        body.Set("kvFrame", 0);
        // The default for a label; the branches for the previews and for decorating replace it
        // below.
        body.Set("kvState", kStillState);
        body.SetMember(Root(), "finish", "1");
        const auto is = [](const char* label) { return as::Equals(Var("label"), label); };
        const ActionExpr showsPhoto =
            as::Not(as::Or(is("editIntro"), is("editEnd")));
        // Each label but the two component previews first gets photo 1 as a still, and the later
        // branches build on that picture.
        body.If(showsPhoto, [](ActionBuilder& photo) { photo.Do(Call("kvShowPhoto", {1, as::Bool(true)})); });
        body.If(is("editCustom"), [](ActionBuilder& look) { look.SetMember(Part("kvbutton"), "_visible", as::Bool(true)); });
        body.If(is("editTrans"), [](ActionBuilder& transition) {
            transition.Set("kvState", kTransitionState);
            // Shows photo 1 again, this time with its transition, over the still set just above.
            transition.Do(Call("kvShowPhoto", {1, as::Bool(false)}));
        });
        // A restart planned by an earlier preview must not survive, as kvFrame has begun again
        // from 0 and would reach it.
        body.Set("kvRestartAt", 0);
        body.If(is("editIntro"), [](ActionBuilder& intro) {
            intro.Set("kvState", kIntroPreviewState);
            intro.Set("kvIntroFinished", as::Bool(false));
            intro.SetMember(Part("kvintro"), protocol::kOn, protocol::kPlay);
        });
        body.If(is("editEnd"), [](ActionBuilder& credits) {
            credits.Set("kvState", kCreditsPreviewState);
            credits.Set("kvCreditsFinished", as::Bool(false));
            credits.SetMember(Part("kvcredit"), protocol::kOn, protocol::kPlay);
        });
        body.If(is("SpriteInsert"), [](ActionBuilder& decorate) {
            decorate.Set("kvState", kDecorateState);
            decorate.Do(Call("kvBeginDecorating"));
        });
        body.If(is("printing"), [](ActionBuilder& print) {
            // Comes after the still has been shown, because showing a photo resets its place,
            // scale and frame.
            print.Do(Call("kvFillStage", {Photo(1)}));
            print.Do(Call("kvShowDecorations", {1, protocol::kStill}));
        });
    });
    code.Function("kvStart", {}, [](ActionBuilder& body) {
        // The order counts: kvSettings fills the colour list and the default rectangle that the
        // next two calls read. kvHideAll comes last so that nothing of this is seen half done.
        body.Do(Call("kvSettings"));
        body.Do(Call("kvApplyColors"));
        body.Do(Call("kvApplyRect"));
        body.Do(Call("kvHideAll"));
        // Ticks begin here, but kvState is still empty, so no branch acts until a label's frame
        // sets a state.
        body.SetMember(Root(), "onEnterFrame", as::Function({}, [](ActionBuilder& tick) { tick.Do(Call("kvTick")); }));
        body.Local("mode", Root().Get("movie"));
        // A value already in _root.movie goes before the placeholder's text, which is read only
        // when that one is undefined or empty.
        body.If(as::Or(as::Equals(Var("mode"), as::Undefined()), as::Equals(Var("mode"), "")),
                [](ActionBuilder& unset) { unset.Set("mode", script::Text(Var("kvMovieText"), "")); });
        // Joined with "" so that the number 5 and the text "5" both lead to the edit frame.
        body.If(as::Equals(Var("mode") + "", "5"), [](ActionBuilder& edit) { edit.GotoAndStop("edit"); });
    });
}

}  // namespace

std::vector<uint8_t> BuildShowScript(const ShowScriptSettings& settings) {
    ActionBuilder code;
    // Apart from the state, the order of these calls is free, since the functions find each other
    // by name when they run.
    AddState(code);
    script::DefineTrim(code);
    script::DefineText(code);
    script::DefineNumber(code);
    script::DefineColor(code);
    script::DefineReadPhotoRect(code);
    AddLookups(code);
    AddSettings(code, settings);
    AddGeometry(code);
    AddDecorations(code);
    AddTransitions(code);
    AddProtocol(code);
    AddShow(code);
    AddTick(code);
    AddDecorating(code);
    AddEditing(code);
    return code.Finish();
}

std::vector<uint8_t> StartCall() {
    // kvStart is looked up by name, so this code belongs on the timeline where BuildShowScript's
    // definitions have already run.
    ActionBuilder code;
    code.Do(as::Call("kvStart"));
    return code.Finish();
}

std::vector<uint8_t> LabelCall(const char* label) {
    ActionBuilder code;
    // Holds the playhead on the labelled frame; from then on kvTick, not the timeline, moves the
    // show.
    code.Stop();
    // Made a string so that the characters are compared, not the pointers; label must not be null.
    // Other labels go to kvEnterEdit, which shows a still of photo 1 for those it has no branch
    // for.
    if (std::string(label) == kPlayLabel) {
        code.Do(as::Call("kvBeginShow"));
    } else {
        code.Do(as::Call("kvEnterEdit", {label}));
    }
    return code.Finish();
}

}  // namespace tarveny
