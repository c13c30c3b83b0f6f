/*
 * Makes the pieces of picture frames and slide show buttons so that one drawing serves any colour.
 * A piece keeps its base shape apart from the mostly black and white translucent shading above it;
 * the base is painted in the wanted colour and the shading laid over it. Corners are derived from
 * the edge of the same style, which keeps both in step when a profile changes.
 */
#include "content/art/frame_art.h"

#include "content/art/art_style.h"

namespace tarveny::art {
namespace {

constexpr ArtColor kFlat = ArtColor::Hex(0x808080);

ArtColor FrameWhite(uint8_t alpha) { return ArtColor::Hex(0xFFFFFF, alpha); }
ArtColor FrameBlack(uint8_t alpha) { return ArtColor::Hex(0x000000, alpha); }

// Light across the thickness, from the outside (y = 0) to the inside (y = t).
ArtPaint Profile(double t, std::vector<ArtGradientStop> stops) {
    return ArtPaint::Linear({0, 0}, {0, t}, std::move(stops));
}

}  // namespace

// Carries over the paths alone; a stroke or a different fill on a base layer would be lost here.
VectorArt TintedPiece::FlatIn(ArtColor color) const {
    VectorArt colored;
    for (const VectorArt::Layer& layer : flat.Layers()) {
        colored.Add(layer.path, ArtPaint::Solid(color));
    }
    return colored;
}

// The shading has to be added second, because it tints the flat colour by lying over it.
VectorArt TintedPiece::In(ArtColor color) const {
    VectorArt colored = FlatIn(color);
    colored.Add(shade);
    return colored;
}

// Edge and corner both take their size from here, which makes them fit together. Bevel shares the
// final return with unlisted values.
double FrameThickness(FrameStyle style) {
    switch (style) {
        case FrameStyle::Classic:
            return 24;
        case FrameStyle::SimpleLine:
            return 7;
        case FrameStyle::Bevel:
            break;
    }
    return 16;
}

// Drawn as a piece of the top edge, 100 pixels long, with the outside of the frame at y = 0 and
// the picture side at y = t.
TintedPiece FrameEdge(FrameStyle style) {
    const double t = FrameThickness(style);
    TintedPiece piece;
    piece.flat.Add(ArtPath::Rectangle(0, 0, 100, t), ArtPaint::Solid(kFlat));
    switch (style) {
        case FrameStyle::Bevel:
            piece.shade.Add(ArtPath::Rectangle(0, 0, 100, t),
                            Profile(t, {{0.0, FrameWhite(150)}, {0.45, FrameWhite(0)}, {0.8, FrameBlack(50)}, {1.0, FrameBlack(120)}}));
            break;
        case FrameStyle::Classic:
            piece.shade.Add(ArtPath::Rectangle(0, 0, 100, t),
                            Profile(t, {{0.0, FrameBlack(90)}, {0.15, FrameWhite(120)}, {0.4, FrameWhite(10)}, {0.7, FrameBlack(60)}, {0.78, FrameWhite(140)}, {1.0, FrameBlack(110)}}));
            // With t = 24 this gold line runs from y = 18.72 to 21.12, starting at the bright stop
            // at 0.78. It keeps its own colour whatever the frame's tint.
            piece.shade.Add(ArtPath::Rectangle(0, t * 0.78, 100, t * 0.1), ArtPaint::Solid(ArtColor::Hex(0xF2D16B, 200)));
            break;
        case FrameStyle::SimpleLine:
            piece.shade.Add(ArtPath::Rectangle(0, t - 1.5, 100, 1.5), ArtPaint::Solid(FrameBlack(110)));
            piece.shade.Add(ArtPath::Rectangle(0, 0, 100, t), Profile(t, {{0.0, FrameWhite(90)}, {1.0, FrameWhite(0)}}));
            break;
    }
    return piece;
}

TintedPiece FrameCorner(FrameStyle style) {
    // The corner is the edge's profile mitred along the diagonal: the upper triangle
    // belongs to the top edge, the lower one to the left edge, whose profile runs along x.
    constexpr ArtTransform kSwapAxes{0, 1, 1, 0, 0, 0};
    const double t = FrameThickness(style);
    const TintedPiece edge = FrameEdge(style);
    TintedPiece corner;
    corner.flat.Add(ArtPath::Rectangle(0, 0, t, t), ArtPaint::Solid(kFlat));
    const ArtPath upper = ArtPath::Polygon({{0, 0}, {t, 0}, {t, t}});
    const ArtPath lower = ArtPath::Polygon({{0, 0}, {t, t}, {0, t}});
    for (const VectorArt::Layer& layer : edge.shade.Layers()) {
        // The fill is dereferenced below, so layers without one have to be passed over.
        if (!layer.fill) {
            continue;
        }
        // A gradient is spread over both triangles and its layer's path is ignored. That matches
        // the edge only as long as gradient layers there cover the full thickness. Swapping the
        // axes turns a gradient from (0, 0)–(0, t) into (0, 0)–(t, 0) for the left edge.
        if (layer.fill->kind != ArtPaint::Kind::Solid) {
            corner.shade.Add(upper, *layer.fill);
            corner.shade.Add(lower, layer.fill->Transformed(kSwapAxes));
            continue;
        }
        // A solid band from y0 to y1 turns the corner as an L, mitred on the diagonal.
        const ArtBounds band = BoundsOf(layer.path);
        const double y0 = band.top;
        const double y1 = band.bottom;
        corner.shade.Add(ArtPath::Polygon({{y0, y0}, {t, y0}, {t, y1}, {y1, y1}}), *layer.fill);
        corner.shade.Add(ArtPath::Polygon({{y0, y0}, {y1, y1}, {y1, t}, {y0, t}}), *layer.fill);
    }
    return corner;
}

TintedPiece ShowButton(ButtonStyle style) {
    TintedPiece button;
    const ArtPath body = style == ButtonStyle::Round ? ArtPath::Circle({0, 0}, 22)
                                                     : ArtPath::RoundedRectangle(-22, -20, 44, 40, 9);
    button.flat.Add(body, ArtPaint::Solid(kFlat));
    const ArtBounds bounds = BoundsOf(body);
    // The light's centre lies up and left of the middle, so the dark outer stop falls mostly on
    // the lower right.
    button.shade.Add(body, ArtPaint::Radial({-6, -8}, 30, 30, {{0.0, FrameWhite(140)}, {0.5, FrameWhite(0)}, {1.0, FrameBlack(90)}}),
                     ArtStroke{2, FrameBlack(110)});
    // The highlight spans 0.11 to 0.45 of the button's height. Taking it from the bounds makes it
    // fit both the 44 × 44 circle and the 44 × 40 rectangle.
    button.shade.Add(ArtPath::Ellipse({0, bounds.top + bounds.Height() * 0.28}, bounds.Width() * 0.34, bounds.Height() * 0.17),
                     Shine({-bounds.Width() * 0.34, bounds.top, bounds.Width() * 0.34, bounds.top + bounds.Height() * 0.45}));
    return button;
}

VectorArt ButtonSymbol(ButtonStyle style) {
    VectorArt symbol;
    const ArtStroke edge{1.5, FrameBlack(90)};
    if (style == ButtonStyle::Round) {
        symbol.Add(ArtPath::Polygon({{-8, -11}, {11, 0}, {-8, 11}}), ArtPaint::Solid(FrameWhite(255)), edge);
    } else {
        symbol.Add(ArtPath::Band({{-8, -11}, {4, 0}, {-8, 11}}, 5), ArtPaint::Solid(FrameWhite(255)), edge);
        // Moved 4 pixels left, the second chevron's centre line spans x = -2 to 10 and overlaps
        // the first, which spans -8 to 4. Its lower alpha and missing edge make it look fainter.
        symbol.Add(ArtPath::Band({{2, -11}, {14, 0}, {2, 11}}, 5).Transformed(ArtTransform::Translate(-4, 0)),
                   ArtPaint::Solid(FrameWhite(200)));
    }
    return symbol;
}

}  // namespace tarveny::art
