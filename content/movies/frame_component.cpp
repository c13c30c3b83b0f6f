/*
 * Builds a photo frame from one edge and one corner drawing, each placed four times inside a clip
 * named "frame". A single table gives every piece its name, offset and turn, and both the script
 * and the still picture read it, so the two layouts stay alike. In the movie, a frame handler
 * watches the rectangle text on _root and calls kvLayout when it changes. The clip is moved and
 * turned as a whole, while the pieces are laid out around its origin.
 */
#include "content/movies/frame_component.h"

#include <string>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "content/movies/component_protocol.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"
#include "content/movies/tinted_sprite.h"

namespace tarveny {
namespace {

using as::Var;

// Where each piece goes, around the rectangle's centre: x = xHalf · w/2 + xThick · t,
// y = yHalf · h/2 + yThick · t (t the frame's thickness), turned by `degrees`; an edge
// stretches along its length to the rectangle's width or height.
struct FramePiece {
    const char* name;
    bool isEdge;
    int xHalf;
    int xThick;
    int yHalf;
    int yThick;
    double degrees;
    bool spansWidth;
};

// Runs clockwise from the top edge and the top left corner. For a photo of 400 by 300 and a
// thickness of 20, e0 stands at (-200, -170), c1 at (220, -170), and e1 at (220, -150), from where
// its quarter turn takes it down the right side.
constexpr FramePiece kFramePieces[] = {
    {"e0", true, -1, 0, -1, -1, 0, true},    {"e1", true, 1, 1, -1, 0, 90, false},
    {"e2", true, 1, 0, 1, 1, 180, true},     {"e3", true, -1, -1, 1, 0, 270, false},
    {"c0", false, -1, -1, -1, -1, 0, false}, {"c1", false, 1, 1, -1, -1, 90, false},
    {"c2", false, 1, 1, 1, 1, 180, false},   {"c3", false, -1, -1, 1, 1, 270, false},
};

std::vector<uint8_t> FrameScript(double thickness) {
    ActionBuilder code;
    script::DefineReadPhotoRect(code);
    const ActionExpr frame = Var("frame");
    code.Function(protocol::kSetColor, {"rgb"}, [&frame](ActionBuilder& body) {
        for (const FramePiece& piece : kFramePieces) {
            // The colour goes to the "tint" clip inside the piece, leaving the rest of the piece
            // as drawn.
            script::SetRgb(body, frame.Get(piece.name).Get("tint"), Var("rgb"));
        }
    });
    code.Function("kvLayout", {"r"}, [&frame, thickness](ActionBuilder& body) {
        const ActionExpr r = Var("r");
        // With its origin on the photo's centre, the clip's rotation carries all the pieces round
        // with the photo.
        body.SetMember(frame, "_x", r.Get("cx"));
        body.SetMember(frame, "_y", r.Get("cy"));
        body.SetMember(frame, "_rotation", r.Get("r"));
        body.SetMember(frame, "_visible", as::Bool(true));
        for (const FramePiece& piece : kFramePieces) {
            const ActionExpr clip = frame.Get(piece.name);
            body.SetMember(clip, "_rotation", piece.degrees);
            if (piece.isEdge) {
                // The edge drawing is 100 units long, so the percentage equals the length in
                // pixels: 250 makes it 250 long. Only the length is scaled; the thickness stays as
                // drawn.
                body.SetMember(clip, "_xscale", piece.spansWidth ? r.Get("w") : r.Get("h"));
            }
            body.SetMember(clip, "_x", r.Get("w") / 2 * piece.xHalf + piece.xThick * thickness);
            body.SetMember(clip, "_y", r.Get("h") / 2 * piece.yHalf + piece.yThick * thickness);
        }
    });
    // Stays hidden until the first rectangle that can be read has been laid out.
    code.SetMember(frame, "_visible", as::Bool(false));
    code.Set("kvLastRect", "");
    code.SetMember(as::This(), "onEnterFrame", as::Function({}, [](ActionBuilder& tick) {
        tick.Local("text", as::Path("_root").Get(protocol::kPhotoRect));
        tick.If(as::NotEquals(Var("text"), Var("kvLastRect")), [](ActionBuilder& changed) {
            // Stored before reading, so a text that gives no rectangle is not read again each
            // frame, and the last layout stays in place.
            changed.Set("kvLastRect", Var("text"));
            changed.Local("r", as::Call("kvReadRect"));
            changed.If(as::NotEquals(Var("r"), as::Null()),
                       [](ActionBuilder& known) { known.Do(as::Call("kvLayout", {Var("r")})); });
        });
    }));
    return code.Finish();
}

}  // namespace

ComponentWriter FrameComponent(art::FrameStyle style, ArtColor color) {
    return [style, color](MovieDictionary& dictionary, SwfTimeline& body) {
        const uint16_t edgeId = DefineTintedSprite(art::FrameEdge(style), color, dictionary);
        const uint16_t cornerId = DefineTintedSprite(art::FrameCorner(style), color, dictionary);
        SwfTimeline frameBody;
        uint16_t depth = 1;
        for (const FramePiece& piece : kFramePieces) {
            // The names come from the same table that the script looks them up in.
            PlaceAt(frameBody, depth++, piece.isEdge ? edgeId : cornerId, {}, piece.name);
        }
        frameBody.ShowFrame();
        PlaceAt(body, 1, dictionary.Sprite(frameBody), {}, "frame");
        body.Add(DoAction(FrameScript(art::FrameThickness(style))));
    };
}

VectorArt FramePicture(art::FrameStyle style, ArtColor color, const StagePhotoRect& rect) {
    const double t = art::FrameThickness(style);
    const VectorArt edge = art::FrameEdge(style).In(color);
    const VectorArt corner = art::FrameCorner(style).In(color);
    // Stands in for the movie's frame clip: rotation about the photo's centre first, then the move
    // to where that centre lies.
    const ArtTransform turn = ArtTransform::Rotate(rect.rotation).Then(
        ArtTransform::Translate(rect.x + rect.width / 2, rect.y + rect.height / 2));
    VectorArt picture;
    for (const FramePiece& piece : kFramePieces) {
        const double length = piece.spansWidth ? rect.width : rect.height;
        // The stretch must come before the piece's turn. Done after it, the scale would widen e1
        // across its thickness instead of lengthening it down the side.
        const ArtTransform place =
            (piece.isEdge ? ArtTransform::Scale(length / 100.0, 1) : ArtTransform{})
                .Then(ArtTransform::Rotate(piece.degrees))
                .Then(ArtTransform::Translate(rect.width / 2 * piece.xHalf + piece.xThick * t,
                                              rect.height / 2 * piece.yHalf + piece.yThick * t))
                .Then(turn);
        picture.Add(piece.isEdge ? edge : corner, place);
    }
    return picture;
}

}  // namespace tarveny
