/*
 * Turns a clip-art design into a small scripted movie and into a still picture. The movie nests
 * wings, art and pieces in one sprite named "art", and the script moves them by those instance
 * names, so the names given at placement and in the motion code must agree. The decoration runtime
 * drives the script: kvBegin sets the rest pose and starts the frame count, kvStep advances it,
 * kvReset stops it. Piece positions and speeds are recomputed from the design wherever they are
 * needed.
 */
#include "content/movies/clip_art_movie.h"

#include <string>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "authoring/swf/swf_movie.h"
#include "content/movies/component_protocol.h"
#include "content/movies/decoration_runtime.h"
#include "content/movies/movie_dictionary.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"
#include "content/sound/seeded_random.h"

namespace tarveny {
namespace {

using as::Var;

constexpr int kClipStageSize = 200;

// Where each falling piece starts, and how it moves per frame.
struct PieceMotion {
    ArtPoint start;
    double speed;
    double spin;
};

// The seed depends only on the number of pieces, 5 pieces giving 662, so each call for the same
// design yields the same list. The sprite, the script and the thumbnail rely on this: they call it
// separately and match pieces by index.
std::vector<PieceMotion> PieceMotions(const ClipArtDesign& design) {
    SeededRandom random(static_cast<uint32_t>(design.pieces.size() * 131 + 7));
    std::vector<PieceMotion> motions;
    const double half = design.fallHeight / 2;
    for (std::size_t i = 0; i < design.pieces.size(); ++i) {
        // Braced lists are evaluated left to right, which fixes the order of the draws: x, y,
        // speed, spin. Reordering them changes the look of existing designs.
        motions.push_back({{random.Between(-half, half), random.Between(-half, half)},
                           random.Between(1.6, 3.4), random.Between(-6, 6)});
    }
    return motions;
}

// Depths count upwards from 1, so the wings lie behind the art and the pieces in front of it.
// Wings and pieces are wrapped in sprites of their own because a script can address a named sprite
// but not a bare shape.
uint16_t DefineArtSprite(const ClipArtDesign& design, MovieDictionary& dictionary) {
    SwfTimeline body;
    uint16_t depth = 1;
    if (design.wing) {
        SwfTimeline wingBody;
        PlaceAt(wingBody, 1, dictionary.Shape(*design.wing));
        wingBody.ShowFrame();
        const uint16_t wingId = dictionary.Sprite(wingBody);
        PlaceAt(body, depth++, wingId, PlacementMatrix(design.wingRoot.x, design.wingRoot.y), "wingL");
        // The same sprite serves as the right wing, mirrored by the scale of -1 and rooted at the
        // opposite x.
        PlaceAt(body, depth++, wingId, PlacementMatrix(-design.wingRoot.x, design.wingRoot.y, -1, 1), "wingR");
    }
    if (!design.art.IsEmpty()) {
        PlaceAt(body, depth++, dictionary.Shape(design.art));
    }
    const std::vector<PieceMotion> motions = PieceMotions(design);
    for (std::size_t i = 0; i < design.pieces.size(); ++i) {
        SwfTimeline pieceBody;
        PlaceAt(pieceBody, 1, dictionary.Shape(design.pieces[i]));
        pieceBody.ShowFrame();
        // AddMotionStep finds the pieces again under these names, "p0", "p1" and so on.
        PlaceAt(body, depth++, dictionary.Sprite(pieceBody),
                PlacementMatrix(motions[i].start.x, motions[i].start.y), "p" + std::to_string(i));
    }
    body.ShowFrame();
    return dictionary.Sprite(body);
}

// One frame of the motion, at frame kvT since the photo began.
void AddMotionStep(ActionBuilder& step, const ClipArtDesign& design) {
    const ActionExpr art = Var("art");
    const ActionExpr t = Var("kvT");
    // The rate is in radians per frame: 0.15 repeats after about 42 frames, 2.8 seconds at the
    // design rate.
    const auto wave = [&t](double rate) { return script::MathCall("sin", {t * rate}); };
    switch (design.motion) {
        case ClipMotion::Bob:
            step.SetMember(art, "_y", wave(0.15) * 6);
            break;
        case ClipMotion::Spin:
            // Three degrees a frame make a full turn in 120 frames, 8 seconds.
            step.SetMember(art, "_rotation", t * 3 % 360);
            break;
        case ClipMotion::Pulse:
            step.SetMember(art, "_xscale", wave(0.2) * 8 + 100);
            step.SetMember(art, "_yscale", art.Get("_xscale"));
            break;
        case ClipMotion::Twinkle:
            step.SetMember(art, "_xscale", wave(0.3) * 18 + 100);
            step.SetMember(art, "_yscale", art.Get("_xscale"));
            // Opacity swings between 50 and 100, in step with a size between 82 and 118 percent.
            step.SetMember(art, "_alpha", wave(0.3) * 25 + 75);
            break;
        case ClipMotion::Sway:
            step.SetMember(art, "_rotation", wave(0.12) * 10);
            break;
        case ClipMotion::Flap:
            if (design.wing) {
                // The width stays between 35 and 100 percent, so a wing never collapses to
                // nothing, and a beat takes about 9 frames.
                const ActionExpr beat = script::MathCall("abs", {script::MathCall("cos", {t * 0.35})}) * 65 + 35;
                step.SetMember(art.Get("wingL"), "_xscale", beat);
                // The negative scale keeps the right wing mirrored; a positive one would flip it
                // onto the left wing's side.
                step.SetMember(art.Get("wingR"), "_xscale", -beat);
            }
            break;
        case ClipMotion::Fall: {
            const std::vector<PieceMotion> motions = PieceMotions(design);
            const double half = design.fallHeight / 2;
            for (std::size_t i = 0; i < motions.size(); ++i) {
                const ActionExpr piece = art.Get("p" + std::to_string(i));
                // Pieces move on from where they stand rather than from kvT, so a new kvBegin does
                // not send them back to their starts.
                step.SetMember(piece, "_y", piece.Get("_y") + motions[i].speed);
                step.SetMember(piece, "_rotation", piece.Get("_rotation") + motions[i].spin);
                step.If(piece.Get("_y") > half, [&piece, half](ActionBuilder& wrap) {
                    // Going back by the whole fall height keeps the overshoot: with half at 80, a
                    // piece at 82.5 returns at -77.5.
                    wrap.SetMember(piece, "_y", piece.Get("_y") - half * 2);
                });
            }
            break;
        }
        case ClipMotion::Still:
            break;
    }
}

// The rest pose: what kvReset and a still decoration show.
void AddRestPose(ActionBuilder& code) {
    // Covers each property that the motions set on the art clip itself, so it needs no knowledge
    // of which motion is in use. A new motion that sets another property there needs it added
    // here.
    const ActionExpr art = Var("art");
    code.SetMember(art, "_y", 0);
    code.SetMember(art, "_rotation", 0);
    code.SetMember(art, "_xscale", 100);
    code.SetMember(art, "_yscale", 100);
    code.SetMember(art, "_alpha", 100);
}

std::vector<uint8_t> ClipArtScript(const ClipArtDesign& design) {
    ActionBuilder code;
    code.Function("kvBegin", {"still"}, [&design](ActionBuilder& begin) {
        begin.Set("kvT", 0);
        begin.Set("kvMoving", as::Not(Var("still")));
        AddRestPose(begin);
        if (design.hidesPhoto) {
            // For such a design the art is visible only in still mode, while the photo is hidden
            // in both modes until kvReset.
            begin.SetMember(Var("art"), "_visible", Var("still"));
            begin.Do(as::Path("_root").Call(protocol::kHidePhoto, {as::Bool(true)}));
        }
    });
    code.Function("kvReset", {}, [&design](ActionBuilder& reset) {
        reset.Set("kvMoving", as::Bool(false));
        AddRestPose(reset);
        if (design.hidesPhoto) {
            reset.Do(as::Path("_root").Call(protocol::kHidePhoto, {as::Bool(false)}));
        }
    });
    code.Function("kvStep", {}, [&design](ActionBuilder& step) {
        step.If(Var("kvMoving"), [&design](ActionBuilder& moving) {
            // The count rises before the pose is set, so the first step shows frame 1.
            moving.Set("kvT", Var("kvT") + 1);
            AddMotionStep(moving, design);
        });
    });
    // Has to follow the three functions, because the code it adds calls kvReset straight away.
    AddDecorationRuntime(code);
    return code.Finish();
}

}  // namespace

std::vector<uint8_t> BuildClipArtMovie(const ClipArtDesign& design) {
    SwfMovie movie({6, kClipStageSize, kClipStageSize, protocol::kDesignFramesPerSecond});
    MovieDictionary dictionary(movie);
    // At the origin: the template places the decoration's clip where the art's centre goes.
    PlaceAt(movie, 1, DefineArtSprite(design, dictionary), {}, "art");
    // Shares the frame with the placement above, so the art clip is there when the script first
    // sets its rest pose.
    movie.Add(DoAction(ClipArtScript(design)));
    movie.ShowFrame();
    return movie.Finish();
}

VectorArt ClipArtPicture(const ClipArtDesign& design) {
    VectorArt picture;
    if (design.wing) {
        picture.Add(*design.wing, ArtTransform::Translate(design.wingRoot.x, design.wingRoot.y));
        // Mirroring comes before the move. The other way round the offset would be mirrored too,
        // and the wing would land on the left wing's root.
        picture.Add(*design.wing, ArtTransform::Scale(-1, 1).Then(ArtTransform::Translate(-design.wingRoot.x, design.wingRoot.y)));
    }
    picture.Add(design.art);
    // Gives the same starts as the movie, so the thumbnail matches its first frame.
    const std::vector<PieceMotion> motions = PieceMotions(design);
    for (std::size_t i = 0; i < design.pieces.size(); ++i) {
        picture.Add(design.pieces[i], ArtTransform::Translate(motions[i].start.x, motions[i].start.y));
    }
    return picture;
}

}  // namespace tarveny
