/*
 * Builds the Flash movie of a bubble that pops up with text, and a still picture of it. The movie
 * first sets its placeholder variables, then places the bubble and hint clips, then runs the
 * script that works on both. In that script kvBegin chooses between showing at once, waiting for a
 * click and waiting for a delay; kvStep counts down and animates; kvReset returns to the hidden
 * state. They share kvWaiting, kvWait and kvPop, and the two clips by name.
 */
#include "content/movies/bubble_movie.h"

#include <cmath>
#include <string>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_movie.h"
#include "authoring/swf/swf_placeholders.h"
#include "authoring/swf/swf_text_tags.h"
#include "content/art/icon_art.h"
#include "content/movies/component_protocol.h"
#include "content/movies/decoration_runtime.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"

namespace tarveny {
namespace {

using as::Var;

// Text fields for the three alignments (left, centre, right); the script shows the one the
// text option names.
constexpr int kAlignments = 3;

ArtColor ColorOf(uint32_t rgb) { return ArtColor::Hex(rgb); }

// Rounds to the nearest twip, a twentieth of a pixel: 10.26 pixels are 205.2 twips and become 205.
// A plain cast would cut towards zero.
Twips PixelTwips(double pixels) { return Twips{static_cast<int32_t>(std::lround(pixels * Twips::kPerPixel))}; }

// A badge with three dots: "click me for what I say".
VectorArt HintBadge() {
    VectorArt hint = art::Badge(ArtColor::Hex(0xFFD54F), 16);
    for (const double x : {-7.0, 0.0, 7.0}) {
        hint.Add(ArtPath::Circle({x, 0}, 2.6), ArtPaint::Solid(ArtColor::Hex(0x5D4037)));
    }
    return hint;
}

// The values are kept as text here. kvApplyText takes the first apart, and kvBegin reads the other
// two as numbers.
std::vector<uint8_t> PlaceholderData() {
    ActionBuilder data;
    data.Set("kvTextVal", KvTextPlaceholder("textval", kTextValueRoom));
    data.Set("kvTypeText", KvTextPlaceholder("type", kTypeRoom));
    data.Set("kvDelayText", KvTextPlaceholder("delay", kDelayRoom));
    return data.Finish();
}

uint16_t DefineBubbleBody(const BubbleDesign& design, MovieDictionary& dictionary) {
    const art::BubbleShape shape = art::MakeBubble(design.style, design.width, design.height);
    // The fill is a sprite apart from the shading and the outline, so that recolouring it leaves
    // those two as they are.
    SwfTimeline fillBody;
    VectorArt flat;
    flat.Add(shape.outline, ArtPaint::Solid(ColorOf(design.fillColor)));
    PlaceAt(fillBody, 1, dictionary.Shape(flat));
    fillBody.ShowFrame();
    const uint16_t fillId = dictionary.Sprite(fillBody);
    const uint16_t shadingId = dictionary.Shape(art::BubbleShading(shape));
    const uint16_t outlineId = dictionary.Shape(art::BubbleOutline(design.style, shape));
    const uint16_t font = dictionary.Font(design.font);

    SwfTimeline body;
    PlaceAt(body, 1, fillId, {}, "fill");
    PlaceAt(body, 2, shadingId);
    PlaceAt(body, 3, outlineId);
    for (int alignment = 0; alignment < kAlignments; ++alignment) {
        SwfEditText text;
        text.bounds = {PixelTwips(shape.textArea.left), PixelTwips(shape.textArea.right),
                       PixelTwips(shape.textArea.top), PixelTwips(shape.textArea.bottom)};
        // The fields are bound to one variable of the bubble clip, so a single assignment to
        // kvText fills all three, whichever of them is visible.
        text.variableName = "kvText";
        text.fontId = font;
        text.fontHeightTwips = static_cast<uint16_t>(design.fontPixels * Twips::kPerPixel);
        const ArtColor color = ColorOf(design.textColor);
        text.color = SwfRgba{color.red, color.green, color.blue, 255};
        text.flags = SwfEditTextFlag::Multiline | SwfEditTextFlag::WordWrap | SwfEditTextFlag::ReadOnly |
                     SwfEditTextFlag::NoSelect;
        PlaceAt(body, static_cast<uint16_t>(4 + alignment), dictionary.EditText(text), {},
                "txt" + std::to_string(alignment));
    }
    body.ShowFrame();
    return dictionary.Sprite(body);
}

// Reads "textval": the option digit, the text colour, the fill colour, then the text.
void AddTextValueFunctions(ActionBuilder& code, const BubbleDesign& design) {
    code.Function("kvApplyText", {}, [&design](ActionBuilder& apply) {
        apply.Local("v", script::Text(Var("kvTextVal"), ""));
        // These defaults stand when the value is too short to hold its fixed part. They must be
        // declared before the condition, so that the assignments inside it change these locals.
        apply.Local("option", 1);
        apply.Local("ink", static_cast<double>(design.textColor));
        apply.Local("paper", static_cast<double>(design.fillColor));
        apply.Local("words", design.defaultText);
        // The fixed part has 1 + 6 + 6 = 13 characters. "2FF0000FFFFFFHi" gives option 2, ink
        // FF0000, paper FFFFFF and the words "Hi"; exactly 13 characters give an empty text, not
        // the default one.
        apply.If(Var("v").Get("length") >= 13, [](ActionBuilder& parsed) {
            parsed.Set("option", as::Call("parseInt", {Var("v").Call("charAt", {0})}));
            parsed.Set("ink", as::Call("parseInt", {Var("v").Call("substr", {1, 6}), 16}));
            parsed.Set("paper", as::Call("parseInt", {Var("v").Call("substr", {7, 6}), 16}));
            parsed.Set("words", Var("v").Call("substr", {13}));
        });
        const ActionExpr bubble = Var("bubble");
        script::SetRgb(apply, bubble.Get("fill"), Var("paper"));
        apply.SetMember(bubble, "kvText", Var("words"));
        for (int alignment = 0; alignment < kAlignments; ++alignment) {
            const ActionExpr field = bubble.Get("txt" + std::to_string(alignment));
            apply.SetMember(field, "textColor", Var("ink"));
            // Shows the field whose number equals the option. An option outside 0..2 matches none
            // and hides all three.
            apply.SetMember(field, "_visible", as::Equals(Var("option"), alignment));
        }
    });
    code.Function("kvShowBubble", {}, [](ActionBuilder& show) {
        show.SetMember(Var("bubble"), "_visible", as::Bool(true));
        // Zero starts the pop-up in kvStep; from 5 on the bubble has its full size.
        show.Set("kvPop", 0);
    });
}

std::vector<uint8_t> BubbleScript(const BubbleDesign& design) {
    ActionBuilder code;
    script::DefineTrim(code);
    script::DefineText(code);
    script::DefineNumber(code);
    AddTextValueFunctions(code, design);
    const ActionExpr bubble = Var("bubble");
    const ActionExpr hint = Var("hint");
    code.Function("kvBegin", {"still"}, [&](ActionBuilder& begin) {
        begin.Do(as::Call("kvApplyText"));
        begin.If(Var("still"), [](ActionBuilder& at) {
            at.Do(as::Call("kvShowBubble"));
            // Must follow kvShowBubble, which sets kvPop to 0: 99 skips the pop-up, so a still
            // view has the full size at once. The return keeps the click and the delay out of it.
            at.Set("kvPop", 99);
            at.Return();
        });
        begin.Local("type", script::Number(Var("kvTypeText"), 0));
        begin.If(
            Var("type") % 4 > 1,
            [&hint](ActionBuilder& click) {
                click.SetMember(hint, "_visible", as::Bool(true));
                click.SetMember(as::This(), "onPress", as::Function({}, [&hint](ActionBuilder& press) {
                    // The handler removes itself first, so a second press does not start the
                    // pop-up again.
                    press.SetMember(as::This(), "onPress", as::Null());
                    press.SetMember(hint, "_visible", as::Bool(false));
                    press.Do(as::Call("kvShowBubble"));
                }));
            },
            [](ActionBuilder& wait) {
                // The delay becomes a count of kvStep calls. With a delay of 0 the first step
                // brings the count to -1 and shows the bubble right then.
                wait.Set("kvWait", script::Number(Var("kvDelayText"), 0) * protocol::kDesignFramesPerSecond);
                wait.Set("kvWaiting", as::Bool(true));
            });
    });
    // Undoes what either branch of kvBegin set up, including a click handler or countdown still
    // pending, so that a new start does not meet an old one. Text and colours stay.
    code.Function("kvReset", {}, [&](ActionBuilder& reset) {
        reset.SetMember(bubble, "_visible", as::Bool(false));
        reset.SetMember(hint, "_visible", as::Bool(false));
        reset.SetMember(as::This(), "onPress", as::Null());
        reset.Set("kvWaiting", as::Bool(false));
        reset.Set("kvPop", 99);
    });
    code.Function("kvStep", {}, [&bubble](ActionBuilder& step) {
        // The countdown comes before the scaling, so a bubble that falls due in this step is
        // already at its first small size and does not flash at full size for a frame.
        step.If(Var("kvWaiting"), [](ActionBuilder& waiting) {
            waiting.Set("kvWait", Var("kvWait") - 1);
            waiting.If(Var("kvWait") <= 0, [](ActionBuilder& due) {
                due.Set("kvWaiting", as::Bool(false));
                due.Do(as::Call("kvShowBubble"));
            });
        });
        // The bubble pops up over five frames, overshooting a little.
        step.Local("grow", as::Choose(Var("kvPop") < 5, script::MathCall("sin", {Var("kvPop") * 0.45}) * 45 + 62, 100));
        step.SetMember(bubble, "_xscale", Var("grow"));
        step.SetMember(bubble, "_yscale", Var("grow"));
        step.Set("kvPop", Var("kvPop") + 1);
    });
    AddDecorationRuntime(code);
    return code.Finish();
}

}  // namespace

std::vector<uint8_t> BuildBubbleMovie(const BubbleDesign& design) {
    // The stage is larger than the bubble: the default 200 × 120 design gives 300 × 240.
    SwfMovie movie({6, static_cast<int32_t>(design.width * 1.5), static_cast<int32_t>(design.height * 2),
                    protocol::kDesignFramesPerSecond});
    // The placeholder variables come before the main script in the movie, as that script reads
    // them.
    movie.Add(DoAction(PlaceholderData()));
    MovieDictionary dictionary(movie);
    const uint16_t bubbleId = DefineBubbleBody(design, dictionary);
    const uint16_t hintId = dictionary.Shape(HintBadge());
    // The badge is wrapped in a sprite so that the script can show and hide it by name.
    SwfTimeline hintBody;
    PlaceAt(hintBody, 1, hintId);
    hintBody.ShowFrame();
    const uint16_t hintSpriteId = dictionary.Sprite(hintBody);
    PlaceAt(movie, 1, bubbleId, {}, "bubble");
    PlaceAt(movie, 2, hintSpriteId, {}, "hint");
    movie.Add(DoAction(BubbleScript(design)));
    movie.ShowFrame();
    return movie.Finish();
}

VectorArt BubblePicture(const BubbleDesign& design) {
    const art::BubbleShape shape = art::MakeBubble(design.style, design.width, design.height);
    VectorArt picture;
    picture.Add(shape.outline, ArtPaint::Solid(ColorOf(design.fillColor)));
    picture.Add(art::BubbleShading(shape));
    picture.Add(art::BubbleOutline(design.style, shape));
    // Lines standing for the text.
    const ArtBounds area = shape.textArea;
    for (int line = 0; line < 3; ++line) {
        const double y = area.top + area.Height() * (0.25 + 0.25 * line);
        // The third bar is shorter, like the end of a paragraph: in an area 100 pixels wide the
        // bars are 84, 84 and 40 long. Taking 3 from y centres a bar of height 6 on its line.
        const double inset = line == 2 ? area.Width() * 0.3 : area.Width() * 0.08;
        picture.Add(ArtPath::RoundedRectangle(area.left + inset, y - 3, area.Width() - 2 * inset, 6, 3),
                    ArtPaint::Solid(ColorOf(design.textColor).WithAlpha(140)));
    }
    return picture;
}

}  // namespace tarveny
