/*
 * Builds moving stage backgrounds for Flash movies, and still pictures that match them. A style is
 * turned into a translucent overlay and a list of drifting pieces; SceneBackground stacks these
 * over a flat colour and adds a script, while ScenePicture stacks the same parts as plain art. The
 * script finds its clips by name, so the names given at placement and those used in DriftScript
 * must agree. Colour changes touch the flat layer alone.
 */
#include "content/movies/background_component.h"

#include <string>

#include "authoring/swf/action_builder.h"
#include "authoring/swf/swf_control_tags.h"
#include "content/art/nature_art.h"
#include "content/movies/component_protocol.h"
#include "content/movies/script_functions.h"
#include "content/movies/stage_placement.h"
#include "content/sound/seeded_random.h"

namespace tarveny {
namespace {

using as::Var;

constexpr double kBackgroundWidth = kStageWidth;
constexpr double kBackgroundHeight = kStageHeight;

// The overlays use just white and black with some transparency, so they lighten or darken whatever
// colour the tint clip has at the time and need no redrawing when it changes.
ArtColor BackgroundWhite(uint8_t alpha) { return ArtColor::Hex(0xFFFFFF, alpha); }
ArtColor BackgroundBlack(uint8_t alpha) { return ArtColor::Hex(0x000000, alpha); }

VectorArt Overlay(BackgroundStyle style) {
    VectorArt overlay;
    const ArtPath stage = ArtPath::Rectangle(0, 0, kBackgroundWidth, kBackgroundHeight);
    switch (style) {
        case BackgroundStyle::Clouds:
        case BackgroundStyle::Bubbles:
            overlay.Add(stage, ArtPaint::Linear({0, 0}, {0, kBackgroundHeight}, {{0.0, BackgroundWhite(120)}, {0.6, BackgroundWhite(0)}, {1.0, BackgroundBlack(40)}}));
            break;
        case BackgroundStyle::Circles:
            overlay.Add(stage, ArtPaint::Linear({0, 0}, {0, kBackgroundHeight}, {{0.0, BackgroundWhite(60)}, {1.0, BackgroundBlack(50)}}));
            // Both loops run up to one spacing beyond the stage, so the pattern is cut off by the
            // right and bottom edges and does not end short of them. Odd rows shift by 26, half
            // the column spacing.
            for (int row = 0; row * 46 < kBackgroundHeight + 46; ++row) {
                for (int column = 0; column * 52 < kBackgroundWidth + 52; ++column) {
                    const ArtPoint center{column * 52.0 + (row % 2) * 26.0, row * 46.0};
                    ArtPath ring = ArtPath::Circle(center, 15);
                    // The inner circle joins the same path and is not painted separately, because
                    // a second translucent white disc would make the middle lighter and not open
                    // it.
                    ring.Append(ArtPath::Circle(center, 9));
                    overlay.Add(ring, ArtPaint::Solid(BackgroundWhite(55)));
                }
            }
            break;
        case BackgroundStyle::Diamonds:
            overlay.Add(stage, ArtPaint::Linear({0, 0}, {kBackgroundWidth, kBackgroundHeight}, {{0.0, BackgroundWhite(70)}, {1.0, BackgroundBlack(60)}}));
            for (int row = 0; row * 40 < kBackgroundHeight + 40; ++row) {
                for (int column = 0; column * 40 < kBackgroundWidth + 40; ++column) {
                    // Only every other grid point gets a diamond, as on a chessboard: (0, 0), (80,
                    // 0), then (40, 40) in the next row. Each reaches 20 pixels from its centre,
                    // so neighbours stay apart.
                    if ((row + column) % 2 == 0) {
                        const double x = column * 40.0;
                        const double y = row * 40.0;
                        overlay.Add(ArtPath::Polygon({{x, y - 20}, {x + 20, y}, {x, y + 20}, {x - 20, y}}),
                                    ArtPaint::Solid(BackgroundWhite(45)));
                    }
                }
            }
            break;
        case BackgroundStyle::LinearGradient:
            overlay.Add(stage, ArtPaint::Linear({0, 0}, {0, kBackgroundHeight}, {{0.0, BackgroundWhite(170)}, {0.45, BackgroundWhite(0)}, {1.0, BackgroundBlack(110)}}));
            break;
        case BackgroundStyle::RadialGradient:
            overlay.Add(stage, ArtPaint::Radial({kBackgroundWidth / 2, kBackgroundHeight * 0.42}, kBackgroundWidth * 0.62, kBackgroundHeight * 0.75,
                                                {{0.0, BackgroundWhite(160)}, {0.55, BackgroundWhite(0)}, {1.0, BackgroundBlack(120)}}));
            break;
    }
    return overlay;
}

// The seed depends on the style alone, so separate calls for the movie and for its picture give
// the same pieces. The order of the random draws is part of the result: an extra draw changes all
// that follow. The draws inside braces run from left to right, which plain function arguments
// would not promise. Styles other than Clouds and Bubbles get an empty list.
std::vector<DriftingPiece> DriftingPieces(BackgroundStyle style) {
    std::vector<DriftingPiece> pieces;
    SeededRandom random(static_cast<uint32_t>(style) * 97u);
    if (style == BackgroundStyle::Clouds) {
        for (int i = 0; i < 5; ++i) {
            const double width = random.Between(110, 190);
            pieces.push_back({art::Cloud(width, BackgroundWhite(230)),
                              {random.Between(0, kBackgroundWidth), 50 + i * 95.0 + random.Between(-20, 20)},
                              {random.Between(0.15, 0.45), 0}});
        }
    } else if (style == BackgroundStyle::Bubbles) {
        for (int i = 0; i < 14; ++i) {
            const double radius = random.Between(8, 30);
            VectorArt bubble;
            bubble.Add(ArtPath::Circle({0, 0}, radius),
                       ArtPaint::Radial({-radius * 0.35, -radius * 0.35}, radius * 1.3, {BackgroundWhite(110), BackgroundWhite(25)}),
                       ArtStroke{1.5, BackgroundWhite(170)});
            pieces.push_back({bubble, {random.Between(0, kBackgroundWidth), random.Between(0, kBackgroundHeight)},
                              {random.Between(-0.2, 0.2), -random.Between(0.4, 1.1)}});
        }
    }
    return pieces;
}

// Each frame every piece moves by its step and wraps around the stage, with a margin so
// that it leaves wholly before it comes back; it turns and glints as it goes.
std::vector<uint8_t> DriftScript(const std::vector<DriftingPiece>& pieces, double width, double height) {
    ActionBuilder code;
    code.Function(protocol::kSetColor, {"rgb"}, [](ActionBuilder& body) {
        script::SetRgb(body, Var("tint"), Var("rgb"));
    });
    // The colour function is already defined at this point, so a background without pieces can
    // still be coloured; it just gets no frame handler.
    if (pieces.empty()) {
        return code.Finish();
    }
    code.Set("kvT", 0);
    code.SetMember(as::This(), "onEnterFrame", as::Function({}, [&pieces, width, height](ActionBuilder& tick) {
        constexpr double kMargin = 120;
        tick.Set("kvT", Var("kvT") + 1);
        // This loop runs while the movie is built, not in the player: it writes out separate
        // statements for each piece, with the numbers fixed in them, and none for a movement that
        // is zero.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const DriftingPiece& piece = pieces[i];
            const ActionExpr clip = Var("d" + std::to_string(i));
            if (piece.step.x != 0) {
                // Positions run from -120 to width + 120, a period of width + 240. For a width of
                // 600, x = 719.8 with step 0.4 gives 1680.2 % 840 - 120, about -119.8. The extra
                // period keeps the left side of % positive for pieces moving left, as
                // ActionScript's % keeps the sign. The margin has to exceed how far a piece
                // reaches from its origin, or it jumps in sight.
                tick.SetMember(clip, "_x", (clip.Get("_x") + (piece.step.x + kMargin + width + 2 * kMargin)) %
                                               (width + 2 * kMargin) - kMargin);
            }
            if (piece.step.y != 0) {
                tick.SetMember(clip, "_y", (clip.Get("_y") + (piece.step.y + kMargin + height + 2 * kMargin)) %
                                               (height + 2 * kMargin) - kMargin);
            }
            if (piece.spin != 0) {
                tick.SetMember(clip, "_rotation", clip.Get("_rotation") + piece.spin);
            }
            if (piece.twinkle != 0) {
                // Each piece glints at its own pace, so the sky never blinks as one.
                const double rate = 0.08 + 0.013 * static_cast<double>(i % 7);
                // The alpha swings between 100 and 100 - 100 × twinkle: with 0.6 it is 70 plus or
                // minus 30, so 40 to 100. Adding the index shifts the phase, so pieces of equal
                // pace are also out of step.
                tick.SetMember(clip, "_alpha",
                               ActionExpr(100 - piece.twinkle * 50) +
                                   script::MathCall("sin", {Var("kvT") * rate + static_cast<double>(i)}) * (piece.twinkle * 50));
            }
        }
    }));
    return code.Finish();
}

}  // namespace

ComponentWriter SceneBackground(ArtColor color, VectorArt overlay, std::vector<DriftingPiece> pieces, double width,
                                double height) {
    // The writer runs after this function has returned, so it owns copies of all it needs.
    return [color, overlay = std::move(overlay), pieces = std::move(pieces), width, height](
               MovieDictionary& dictionary, SwfTimeline& body) {
        VectorArt flat;
        flat.Add(ArtPath::Rectangle(0, 0, width, height), ArtPaint::Solid(color));
        // The flat colour sits in a sprite of its own because a script can address a named clip
        // but not a bare shape; the same goes for the pieces below.
        SwfTimeline tintBody;
        PlaceAt(tintBody, 1, dictionary.Shape(flat));
        tintBody.ShowFrame();
        const uint16_t tintId = dictionary.Sprite(tintBody);
        // Zero stands for "no overlay" and is tested again before placing.
        const uint16_t overlayId = overlay.IsEmpty() ? 0 : dictionary.Shape(overlay);
        std::vector<uint16_t> pieceIds;
        for (const DriftingPiece& piece : pieces) {
            SwfTimeline pieceBody;
            PlaceAt(pieceBody, 1, dictionary.Shape(piece.art));
            pieceBody.ShowFrame();
            pieceIds.push_back(dictionary.Sprite(pieceBody));
        }
        PlaceAt(body, 1, tintId, {}, "tint");
        if (overlayId != 0) {
            PlaceAt(body, 2, overlayId);
        }
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Depths start at 3, above the tint and the overlay, and later pieces lie over earlier
            // ones.
            PlaceAt(body, static_cast<uint16_t>(3 + i), pieceIds[i],
                    PlacementMatrix(pieces[i].start.x, pieces[i].start.y), "d" + std::to_string(i));
        }
        body.Add(DoAction(DriftScript(pieces, width, height)));
    };
}

// Keeps the layer order of SceneBackground and puts each piece at its start, unturned and at full
// strength, as it is before the first tick.
VectorArt ScenePicture(ArtColor color, const VectorArt& overlay, const std::vector<DriftingPiece>& pieces) {
    VectorArt picture;
    picture.Add(ArtPath::Rectangle(0, 0, kBackgroundWidth, kBackgroundHeight), ArtPaint::Solid(color));
    picture.Add(overlay);
    for (const DriftingPiece& piece : pieces) {
        picture.Add(piece.art, ArtTransform::Translate(piece.start.x, piece.start.y));
    }
    return picture;
}

ComponentWriter BackgroundComponent(BackgroundStyle style, ArtColor color) {
    return SceneBackground(color, Overlay(style), DriftingPieces(style));
}

VectorArt BackgroundPicture(BackgroundStyle style, ArtColor color) {
    return ScenePicture(color, Overlay(style), DriftingPieces(style));
}

}  // namespace tarveny
