/*
 * Builds the opening title as a scripted component, with a still picture of it. Three text lines,
 * plus two curtain panels and a valance in the curtain style, are placed by name, and the script
 * finds them by those names. On begin, kvFill loads the texts from _root and works out a scale
 * that fits each one to the stage; kvPose then derives the look from the frame number. kvFill must
 * therefore come before the first pose. kvStep counts up to the style's end frame and then reports
 * to _root.
 */
#include "content/movies/intro_component.h"

#include <string>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "content/movies/component_protocol.h"
#include "content/movies/decoration_runtime.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"

namespace tarveny {
namespace {

using as::Var;

constexpr double kCenterX = kStageWidth / 2.0;
constexpr double kTitleY = 190;
constexpr double kFirstLineY = 268;
constexpr double kSecondLineY = 306;
constexpr double kLineWidth = 700;
// A line's field is wider than its place, and centres its text: a text longer than the
// place is drawn smaller until it fits the place, down to the 100 bytes the movie keeps
// for a text (at the title's size about 4.5 times the place).
constexpr double kLineFieldWidth = 4.5 * kLineWidth;
// Line height as a multiple of the text size. The script uses it to find a line's vertical middle,
// so it has to match the height the fields are defined with.
constexpr double kLineHeightOfSize = 1.5;
// The first entry is the title at full size; the other two are set at half of it, which kvFill and
// the component writer decide by position.
const char* const kLines[] = {"title", "line1", "line2"};
// The curtain intro's stage dressing, shown only while the intro is on: a closed curtain
// left behind would hide the photos of the editing pages.
const char* const kCurtainParts[] = {"curtainL", "curtainR", "valance"};

// 75 frames last 5 seconds at the design rate; the curtain gets 10 more to open.
int EndFrame(IntroStyle style) { return style == IntroStyle::Curtain ? 85 : 75; }

// 0 before `from` frames, rising to 1 over `length` frames.
ActionExpr Ramp(double from, double length) {
    // Reads the script variable t, so the expression works only inside a function with that
    // parameter, as kvPose has. Ramp(10, 25) is 0 up to frame 10, 0.4 at frame 20 and 1 from frame
    // 35.
    return script::MathCall("max", {0, script::MathCall("min", {1, (Var("t") - from) / length})});
}

VectorArt CurtainPanel() {
    // 20 pixels more than half the stage: 386. Closed panels thus overlap in the middle, and open
    // ones still show a strip at the sides.
    constexpr double kPanelWidth = kStageWidth / 2.0 + 20;
    VectorArt panel;
    std::vector<ArtGradientStop> folds;
    for (int fold = 0; fold <= 6; ++fold) {
        // Seven evenly spaced stops alternate between the two reds and begin and end on the
        // brighter one.
        folds.push_back({fold / 6.0, fold % 2 == 0 ? ArtColor::Hex(0xA3122B) : ArtColor::Hex(0x5E0A18)});
    }
    panel.Add(ArtPath::Rectangle(0, 0, kPanelWidth, kStageHeight), ArtPaint::Linear({0, 0}, {kPanelWidth, 0}, folds));
    // A gold trim along the right edge, which is the inner edge of the left panel and, once
    // mirrored, of the right one too.
    panel.Add(ArtPath::Rectangle(kPanelWidth - 10, 0, 10, kStageHeight),
              ArtPaint::Linear({kPanelWidth - 10, 0}, {kPanelWidth, 0},
                               std::vector<ArtColor>{ArtColor::Hex(0xF2D16B), ArtColor::Hex(0xB8860B)}));
    return panel;
}

VectorArt Valance() {
    VectorArt valance;
    std::vector<ArtPoint> scallops{{0, 0}, {kStageWidth, 0}};
    // Walks back from right to left, so the outline continues from the top right corner without
    // crossing itself. The stage is exactly 12 steps of 61 wide, so the last notch falls on x 0
    // and the last tip just beyond the stage.
    for (double x = kStageWidth; x >= 0; x -= 61) {
        scallops.push_back({x, 38});
        scallops.push_back({x - 30.5, 58});
    }
    valance.Add(ArtPath::Polygon(scallops),
                ArtPaint::Linear({0, 0}, {0, 58}, std::vector<ArtColor>{ArtColor::Hex(0x7A0E20), ArtColor::Hex(0xA3122B)}),
                ArtStroke{3, ArtColor::Hex(0xE0B64A)});
    return valance;
}

// The lines' positions, their look at frame t of the intro. kvFill gave each line its fit
// (the scale at which its text fits the place) and its top at that scale.
void AddIntroPose(ActionBuilder& pose, IntroStyle style, const TextLook& look) {
    const ActionExpr title = Var("title");
    const ActionExpr fit = title.Get("kvFit");
    // Stays at 1 until 15 frames before the end, then falls to 0: frames 60 to 75, or 70 to 85 for
    // the curtain.
    const ActionExpr out = ActionExpr(1) - Ramp(EndFrame(style) - 15, 15);
    switch (style) {
        case IntroStyle::Fade:
            pose.SetMember(title, "_alpha", Ramp(0, 15) * out * 100);
            // Rises 24 pixels into its place while it fades in.
            pose.SetMember(title, "_y", title.Get("kvTop") + 24 * (ActionExpr(1) - Ramp(0, 15)));
            break;
        case IntroStyle::Curtain: {
            const ActionExpr opening = Ramp(10, 25);
            // Moves by half the stage, 366 of the panel's 386 pixels, so its trimmed edge remains
            // in view on the left.
            pose.SetMember(Var(kCurtainParts[0]), "_x", opening * -kCenterX);
            // Starts at 346, where the panel reaches the right edge of the stage, and ends at 712
            // with 20 pixels showing.
            pose.SetMember(Var(kCurtainParts[1]), "_x", kCenterX - 20 + opening * kCenterX);
            pose.SetMember(title, "_alpha", Ramp(20, 15) * out * 100);
            break;
        }
        case IntroStyle::ZoomIn: {
            // Falls from 1 to 0 over 18 frames. Squared below, it takes the zoom from 3 through
            // 1.5 at frame 9 to 1, slowing as it arrives.
            const ActionExpr far = ActionExpr(1) - Ramp(0, 18);
            const double halfHeight = look.sizePixels * kLineHeightOfSize / 2;
            pose.Local("zoom", far * far * 2 + 1);
            pose.SetMember(title, "_xscale", Var("zoom") * fit * 100);
            pose.SetMember(title, "_yscale", Var("zoom") * fit * 100);
            // A clip scales from its top left corner, so the corner is moved out by half the
            // scaled width to keep the title centred.
            pose.SetMember(title, "_x", kCenterX - kLineFieldWidth / 2 * fit * Var("zoom"));
            // Does the same vertically: at size 40 the half height is 30, and a zoom of 3 with a
            // fit of 1 gives 190 + 30 - 90 = 130. At zoom 1 the result equals kvTop.
            pose.SetMember(title, "_y", kTitleY + halfHeight - halfHeight * fit * Var("zoom"));
            pose.SetMember(title, "_alpha", Ramp(0, 10) * out * 100);
            break;
        }
        case IntroStyle::None:
            return;
    }
    // The smaller lines wait for the title's entrance; behind a curtain they start when it is
    // fully open.
    const double linesFrom = style == IntroStyle::Curtain ? 35 : 15;
    for (const char* line : {kLines[1], kLines[2]}) {
        pose.SetMember(Var(line), "_alpha", Ramp(linesFrom, 15) * out * 100);
    }
}

std::vector<uint8_t> IntroScript(IntroStyle style, const TextLook& look) {
    ActionBuilder code;
    code.Function(protocol::kSetColor, {"rgb"}, [](ActionBuilder& body) {
        for (const char* line : kLines) {
            body.SetMember(Var(line).Get("field"), "textColor", Var("rgb"));
        }
    });
    code.Function("kvShowParts", {"shown"}, [style](ActionBuilder& body) {
        for (const char* line : kLines) {
            body.SetMember(Var(line), "_visible", Var("shown"));
        }
        // Only this style places the curtain clips.
        if (style == IntroStyle::Curtain) {
            for (const char* part : kCurtainParts) {
                body.SetMember(Var(part), "_visible", Var("shown"));
            }
        }
    });
    code.Function("kvFill", {}, [&look](ActionBuilder& body) {
        const auto rootText = [](const char* name) { return as::Path("_root").Get(name); };
        const auto named = [&rootText](const char* lead, const char* name) {
            // An empty text drops its lead as well, so no bare "Starring" is left on the stage.
            return as::Choose(as::Equals(rootText(name) + "", ""), "", ActionExpr(lead) + rootText(name));
        };
        body.SetMember(Var("title"), "kvLine", rootText(protocol::kTitle) + "");
        body.SetMember(Var("line1"), "kvLine", named("Directed by ", protocol::kDirectedBy));
        body.SetMember(Var("line2"), "kvLine", named("Starring ", protocol::kStarring));
        TextLook small = look;
        // Has to be the same half size the component writer uses for these fields, or the fit
        // would be measured for the wrong text size.
        small.sizePixels = look.sizePixels / 2;
        const double ys[] = {kTitleY, kFirstLineY, kSecondLineY};
        for (int i = 0; i < 3; ++i) {
            const ActionExpr line = Var(kLines[i]);
            const TextLook& lineLook = i == 0 ? look : small;
            const double height = lineLook.sizePixels * kLineHeightOfSize;
            // Shrinks but never enlarges: an estimated width of 1400 gives 0.5, one of 300 gives
            // 1. The inner lower bound of 1 keeps an empty text from dividing by zero.
            body.SetMember(line, "kvFit",
                           script::MathCall("min", {1, ActionExpr(kLineWidth) /
                                                           script::MathCall("max", {1, GenerousTextWidth(line.Get("kvLine"), lineLook)})}));
            // Moves a shrunken line down so that its middle stays put: a title of size 40 is 60
            // high, and at a fit of 0.5 its top goes from 190 to 205.
            body.SetMember(line, "kvTop", ys[i] + (ActionExpr(1) - line.Get("kvFit")) * (height / 2));
            body.SetMember(line, "_x", kCenterX - line.Get("kvFit") * (kLineFieldWidth / 2));
            body.SetMember(line, "_y", line.Get("kvTop"));
            body.SetMember(line, "_xscale", line.Get("kvFit") * 100);
            body.SetMember(line, "_yscale", line.Get("kvFit") * 100);
        }
    });
    code.Function("kvPose", {"t"}, [style, &look](ActionBuilder& body) { AddIntroPose(body, style, look); });
    code.Function("kvBegin", {"still"}, [style](ActionBuilder& begin) {
        // First, because the pose reads the kvFit and kvTop that this sets.
        begin.Do(as::Call("kvFill"));
        begin.Do(as::Call("kvShowParts", {as::Bool(true)}));
        begin.If(Var("still"), [style](ActionBuilder& at) {
            // One frame before the fade-out begins, with every entrance finished, so the still
            // shows all the lines in full.
            at.Do(as::Call("kvPose", {EndFrame(style) - 16}));
            at.Set("kvRunning", as::Bool(false));
            at.Return();
        });
        // Reports the end at once and leaves kvRunning alone, so kvStep has nothing to run.
        if (style == IntroStyle::None) {
            begin.Do(as::Path("_root").Call(protocol::kIntroDone));
            begin.Return();
        }
        begin.Set("kvT", 0);
        begin.Set("kvRunning", as::Bool(true));
        begin.Do(as::Call("kvPose", {0}));
    });
    code.Function("kvReset", {}, [](ActionBuilder& reset) {
        reset.Do(as::Call("kvShowParts", {as::Bool(false)}));
        reset.Set("kvRunning", as::Bool(false));
    });
    code.Function("kvStep", {}, [style](ActionBuilder& step) {
        step.If(Var("kvRunning"), [style](ActionBuilder& running) {
            running.Set("kvT", Var("kvT") + 1);
            running.Do(as::Call("kvPose", {Var("kvT")}));
            // By this frame the lines have faded out completely. Opened curtain parts stay visible
            // until kvReset hides them.
            running.If(Var("kvT") >= EndFrame(style), [](ActionBuilder& done) {
                // Cleared before the call, so _root hears of the end once per run.
                done.Set("kvRunning", as::Bool(false));
                done.Do(as::Path("_root").Call(protocol::kIntroDone));
            });
        });
    });
    AddDecorationRuntime(code);
    return code.Finish();
}

}  // namespace

ComponentWriter IntroComponent(IntroStyle style, const TextLook& titleLook) {
    // The look is copied into the writer, which may run after this function has returned.
    return [style, titleLook](MovieDictionary& dictionary, SwfTimeline& body) {
        TextLook small = titleLook;
        small.sizePixels = titleLook.sizePixels / 2;
        uint16_t depth = 1;
        // Depth follows the order of placement: panels at the back, then the text lines, and the
        // valance in front of everything.
        if (style == IntroStyle::Curtain) {
            const uint16_t panel = dictionary.Shape(CurtainPanel());
            SwfTimeline leftBody;
            PlaceAt(leftBody, 1, panel);
            leftBody.ShowFrame();
            SwfTimeline rightBody;
            // Flips the panel and shifts it by its own width, so it again fills 0 to 386 but with
            // the trim on its left.
            PlaceAt(rightBody, 1, panel, PlacementMatrix(kCenterX + 20, 0, -1, 1));
            rightBody.ShowFrame();
            const uint16_t leftId = dictionary.Sprite(leftBody);
            const uint16_t rightId = dictionary.Sprite(rightBody);
            PlaceAt(body, depth++, leftId, {}, kCurtainParts[0]);
            PlaceAt(body, depth++, rightId, PlacementMatrix(kCenterX - 20, 0), kCurtainParts[1]);
        }
        const uint16_t titleId = DefineTextLine(dictionary, titleLook, kLineFieldWidth,
                                                titleLook.sizePixels * kLineHeightOfSize, false, SwfTextAlign::Center);
        const uint16_t lineId = DefineTextLine(dictionary, small, kLineFieldWidth, small.sizePixels * kLineHeightOfSize,
                                               false, SwfTextAlign::Center);
        // The field is 3150 wide and begins at -1209, so it runs past both sides of the stage
        // while its middle stays on the stage's centre.
        const double fieldLeft = kCenterX - kLineFieldWidth / 2;
        PlaceAt(body, depth++, titleId, PlacementMatrix(fieldLeft, kTitleY), kLines[0]);
        // Both smaller lines use one definition; their separate instance names let the script fill
        // them with different texts.
        PlaceAt(body, depth++, lineId, PlacementMatrix(fieldLeft, kFirstLineY), kLines[1]);
        PlaceAt(body, depth++, lineId, PlacementMatrix(fieldLeft, kSecondLineY), kLines[2]);
        if (style == IntroStyle::Curtain) {
            SwfTimeline valanceBody;
            PlaceAt(valanceBody, 1, dictionary.Shape(Valance()));
            valanceBody.ShowFrame();
            PlaceAt(body, depth++, dictionary.Sprite(valanceBody), {}, kCurtainParts[2]);
        }
        // Comes after the placements, as the script names the clips they create.
        body.Add(DoAction(IntroScript(style, titleLook)));
    };
}

VectorArt IntroPicture(IntroStyle style, ArtColor textColor) {
    VectorArt picture;
    picture.Add(ArtPath::Rectangle(0, 0, kStageWidth, kStageHeight),
                ArtPaint::Radial({kCenterX, kStageHeight * 0.4}, kStageWidth * 0.7,
                                 {ArtColor::Hex(0x3A4E7A), ArtColor::Hex(0x141A2E)}));
    if (style == IntroStyle::None) {
        return picture;
    }
    const double titleWidth = style == IntroStyle::ZoomIn ? 520 : 420;
    picture.Add(ArtPath::RoundedRectangle(kCenterX - titleWidth / 2, kTitleY, titleWidth, 44, 22), ArtPaint::Solid(textColor));
    picture.Add(ArtPath::RoundedRectangle(kCenterX - 150, kFirstLineY + 4, 300, 18, 9), ArtPaint::Solid(textColor.WithAlpha(190)));
    picture.Add(ArtPath::RoundedRectangle(kCenterX - 120, kSecondLineY + 4, 240, 18, 9), ArtPaint::Solid(textColor.WithAlpha(190)));
    if (style == IntroStyle::Curtain) {
        const VectorArt panel = CurtainPanel();
        // Drawn partly open: at 0.35 of its width each panel covers about 135 pixels at its side.
        picture.Add(panel, ArtTransform::Scale(0.35, 1).Then(ArtTransform::Translate(0, 0)));
        picture.Add(panel, ArtTransform::Scale(-0.35, 1).Then(ArtTransform::Translate(kStageWidth, 0)));
        picture.Add(Valance());
    }
    if (style == IntroStyle::ZoomIn) {
        // Twelve faint rays, 30 degrees apart, spread from the middle of the title bar. The offset
        // of 15 degrees keeps them off the horizontal, along which the bar lies.
        for (int ray = 0; ray < 12; ++ray) {
            const ArtPath streak = ArtPath::Polygon({{0, -4}, {340, -1}, {340, 1}, {0, 4}})
                                       .Transformed(ArtTransform::Rotate(ray * 30.0 + 15)
                                                        .Then(ArtTransform::Translate(kCenterX, kTitleY + 22)));
            picture.Add(streak, ArtPaint::Solid(ArtColor::Hex(0xFFFFFF, 40)));
        }
    }
    return picture;
}

}  // namespace tarveny
