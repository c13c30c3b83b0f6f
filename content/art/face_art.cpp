/*
 * Draws things to wear on a face, and whole cartoon portraits, as stacked layers in fixed pixel
 * coordinates around the origin. Later layers cover earlier ones, which matters most in Portrait:
 * hair is added in two passes, one before the shoulders and head and one after the features.
 * Mirrored parts come from loops over a side of -1 and 1, while highlights keep the same offset on
 * both sides so that the light seems to come from one direction. Many coordinates repeat the edges
 * of neighbouring parts, so moving one part usually means moving those that touch it.
 */
#include "content/art/face_art.h"

#include <cmath>
#include <numbers>

#include "content/art/art_style.h"

namespace tarveny::art {
namespace {

constexpr ArtColor kFaceInk = ArtColor::Hex(0x2B2B2B);

// Points along an arc of an ellipse, angles in degrees from the positive x axis, y down.
std::vector<ArtPoint> ArcPoints(ArtPoint center, double radiusX, double radiusY, double from,
                                double to, int steps = 12) {
    std::vector<ArtPoint> points;
    // Returns steps + 1 points with both ends included. Because y points down, 200° to 340° arches
    // over the top (brows, the bridge of the glasses), while 20° to 160° hangs below the centre
    // (mouths).
    for (int i = 0; i <= steps; ++i) {
        const double angle = (from + (to - from) * i / steps) * std::numbers::pi / 180.0;
        points.push_back({center.x + std::cos(angle) * radiusX, center.y + std::sin(angle) * radiusY});
    }
    return points;
}

ArtPath LensShape(GlassesStyle style, ArtPoint center) {
    switch (style) {
        case GlassesStyle::Star:
            return ArtPath::Star(center, 26, 13, 5);
        case GlassesStyle::Heart:
            return ArtPath::Heart(center, 46, 40);
        case GlassesStyle::Round:
            // Round shares the circle below with values not listed here.
            break;
    }
    return ArtPath::Circle(center, 20);
}

void AddEyes(VectorArt& art, double spacing, double y, double size) {
    for (const double side : {-1.0, 1.0}) {
        // `size` is half the height of the white. The iris and the glint are shifted the same way
        // in both eyes, not mirrored, so that the eyes look in one direction: at size 10 the iris,
        // radius 5, sits 1 pixel right and 1.5 down.
        art.Add(ArtPath::Ellipse({side * spacing, y}, size * 0.75, size), ArtPaint::Solid(ArtColor::Hex(0xFFFFFF)),
                ArtStroke{1.2, kFaceInk.WithAlpha(120)});
        art.Add(ArtPath::Circle({side * spacing + size * 0.1, y + size * 0.15}, size * 0.5),
                ArtPaint::Radial({side * spacing, y}, size * 0.6, {ArtColor::Hex(0x4F7FB8), ArtColor::Hex(0x24364F)}));
        art.Add(ArtPath::Circle({side * spacing - size * 0.08, y - size * 0.1}, size * 0.16),
                ArtPaint::Solid(ArtColor::Hex(0xFFFFFF)));
    }
}

// Portrait calls this twice with the same look, first with behindHead true and then false, and
// each style draws the part belonging to that pass. Short and curly hair have nothing behind the
// head. Numbers without a case are drawn as short hair.
void AddHair(VectorArt& art, const PortraitLook& look, bool behindHead) {
    const ArtColor hair = look.hair;
    switch (look.hairStyle) {
        case 1:  // long: a mane behind the head, a fringe in front
            if (behindHead) {
                AddGlossy(art, ArtPath::SmoothClosed({{-62, -30}, {-70, 60}, {-50, 105}, {50, 105}, {70, 60}, {62, -30}, {0, -88}}), hair, 2);
            } else {
                // The last two points lead the contour back across the forehead, which leaves the
                // face below them uncovered. The other fringes are closed the same way.
                AddGlossy(art, ArtPath::SmoothClosed({{-58, -20}, {-52, -66}, {0, -84}, {52, -66}, {58, -20}, {20, -52}, {-10, -46}}), hair, 2);
            }
            return;
        case 2:  // curly: a ring of curls
            if (!behindHead) {
                for (int curl = 0; curl < 11; ++curl) {
                    // Eleven curls from 200° to 340° run over the top of the head from one side to
                    // the other, close to the outline of the head ellipse in Portrait.
                    // Neighbouring centres are at most about 16 pixels apart, well below the
                    // curl's diameter of 34, so no scalp shows between them.
                    const double angle = (200 + curl * 14) * std::numbers::pi / 180.0;
                    AddGlossy(art, ArtPath::Circle({std::cos(angle) * 56, -10 + std::sin(angle) * 64}, 17), hair, 1.5);
                }
            }
            return;
        case 3:  // bun on top
            if (behindHead) {
                AddGlossy(art, ArtPath::Circle({0, -88}, 24), hair, 2);
            } else {
                AddGlossy(art, ArtPath::SmoothClosed({{-56, -22}, {-54, -66}, {0, -80}, {54, -66}, {56, -22}, {30, -58}, {-30, -58}}), hair, 2);
            }
            return;
        default:  // short
            if (!behindHead) {
                AddGlossy(art, ArtPath::SmoothClosed({{-58, -14}, {-56, -64}, {-10, -86}, {46, -72}, {58, -18}, {38, -54}, {-24, -50}}), hair, 2);
            }
            return;
    }
}

}  // namespace

VectorArt Glasses(GlassesStyle style) {
    const ArtColor frame = style == GlassesStyle::Round   ? ArtColor::Hex(0x222222)
                           : style == GlassesStyle::Star ? ArtColor::Hex(0xF2B705)
                                                         : ArtColor::Hex(0xE63E6D);
    VectorArt art;
    // The bridge goes in before the lenses, so the frames cover its ends.
    art.Add(ArtPath::Band(ArcPoints({0, 2}, 10, 7, 200, 340, 6), 4), ArtPaint::Solid(frame));
    for (const double side : {-1.0, 1.0}) {
        const ArtPath lens = LensShape(style, {side * 32, 0});
        // The gradient uses the picture's coordinates and runs down from -24 to 24, so both lenses
        // darken alike whatever their shape. Alpha stays below 255, which lets the eyes show
        // through faintly.
        art.Add(lens,
                ArtPaint::Linear({0, -24}, {0, 24},
                                 std::vector<ArtColor>{ArtColor::Hex(0x3A4A5C, 210), ArtColor::Hex(0x101418, 235)}),
                ArtStroke{5, frame});
        // The box given to Shine is exactly the ellipse's bounds (centre ± 7 and ± 4); change them
        // together.
        art.Add(ArtPath::Ellipse({side * 32 - 8, -8}, 7, 4), Shine({side * 32 - 15, -12, side * 32 - 1, -4}));
        // The arms begin at 52, the outer edge of a round lens (32 + 20).
        art.Add(ArtPath::Band({{side * 52, -4}, {side * 66, -8}}, 4), ArtPaint::Solid(frame));
    }
    return art;
}

VectorArt Moustache() {
    VectorArt art;
    const ArtColor brown = ArtColor::Hex(0x4A2C17);
    // The points run along the top to the right tip, back underneath to the left tip and up again.
    // The left half mirrors the right, so a point that is moved needs its twin moved too.
    ArtPath shape = ArtPath::SmoothClosed({{0, -6},  {18, -12}, {38, -6}, {56, -14}, {62, -24}, {66, -10}, {52, 8},
                                           {30, 10}, {12, 6},   {0, 2},   {-12, 6},  {-30, 10}, {-52, 8},
                                           {-66, -10}, {-62, -24}, {-56, -14}, {-38, -6}, {-18, -12}});
    art.Add(shape, Shaded(brown, BoundsOf(shape)), OutlineOf(brown, 1.5));
    return art;
}

VectorArt ClownNose() {
    VectorArt art;
    AddGlossy(art, ArtPath::Circle({0, 0}, 22), ArtColor::Hex(0xE31B23), 2);
    art.Add(ArtPath::Ellipse({-8, -9}, 7, 4), Shine({-15, -13, -1, -5}));
    return art;
}

VectorArt TopHat() {
    VectorArt art;
    const ArtColor felt = ArtColor::Hex(0x2A2A33);
    // From back to front: the brim, the side of the hat, the band and the top, whose ellipse has
    // the same half width of 34 as the side's upper edge.
    AddGlossy(art, ArtPath::Ellipse({0, 34}, 62, 12), felt, 2);
    AddGlossy(art, ArtPath::Polygon({{-38, 34}, {-34, -44}, {34, -44}, {38, 34}}), felt, 2);
    // The side widens from 34 at y = -44 to 38 at y = 34, which makes it about 37 at y = 14 and
    // 37.6 at y = 26. The band's corners follow that slope and would stand off the edge if it were
    // moved without adjusting them.
    art.Add(ArtPath::Polygon({{-37, 14}, {37, 14}, {37.5, 26}, {-37.5, 26}}), Shaded(ArtColor::Hex(0xC0263A), {-37, 14, 37, 26}));
    AddGlossy(art, ArtPath::Ellipse({0, -44}, 34, 8), felt.Lighter(0.1), 2);
    return art;
}

VectorArt Crown() {
    VectorArt art;
    const ArtColor gold = ArtColor::Hex(0xF4C430);
    const ArtPath band = ArtPath::Polygon({{-50, 24}, {-54, -26}, {-30, 0}, {-14, -34}, {0, -6}, {14, -34}, {30, 0}, {54, -26}, {50, 24}});
    AddGlossy(art, band, gold, 2);
    const uint32_t jewels[] = {0xD7263D, 0x2E86DE, 0x27AE60};
    for (int i = 0; i < 3; ++i) {
        AddGlossy(art, ArtPath::Circle({-28.0 + i * 28, 12}, 6), ArtColor::Hex(jewels[i]), 1.2);
    }
    for (const double x : {-54.0, -14.0, 14.0, 54.0}) {
        // The outer points of the crown end at y = -26 and the inner ones at -34. The test on x
        // picks the height that puts each ball's centre 2 pixels above its point.
        AddGlossy(art, ArtPath::Circle({x, std::abs(x) > 50 ? -28.0 : -36.0}, 5), gold, 1.2);
    }
    return art;
}

VectorArt Portrait(const PortraitLook& look) {
    VectorArt art;
    // The rear hair must be the first layer, since the shoulders, neck and head are all meant to
    // cover it.
    AddHair(art, look, true);
    // Shoulders and neck.
    AddGlossy(art, ArtPath::SmoothClosed({{-95, 120}, {-80, 78}, {-30, 62}, {30, 62}, {80, 78}, {95, 120}}), look.shirt, 2);
    // The neck spans y = 38 to 68. The head, whose lowest point is y = 60, later hides its upper
    // part, and its lower end overlaps the shirt, so neither join shows.
    art.Add(ArtPath::RoundedRectangle(-16, 38, 32, 30, 8), Shaded(look.skin.Lighter(-0.1), {-16, 38, 16, 68}));
    // Head with ears.
    for (const double side : {-1.0, 1.0}) {
        // Drawn before the head, which covers the inner half of each ear and leaves the outer part
        // showing.
        AddGlossy(art, ArtPath::Ellipse({side * 56, 0}, 10, 15), look.skin, 1.5);
    }
    const ArtPath head = ArtPath::Ellipse({0, -6}, 56, 66);
    art.Add(head, Glossy(look.skin, BoundsOf(head)), OutlineOf(look.skin, 1.5));
    AddEyes(art, 21, -8, 10);
    for (const double side : {-1.0, 1.0}) {
        art.Add(ArtPath::Band(ArcPoints({side * 21, -18}, 12, 7, 200, 340, 6), 3.5), ArtPaint::Solid(look.hair.Lighter(-0.2)));
        art.Add(ArtPath::Circle({side * 34, 18}, 9), ArtPaint::Solid(ArtColor::Hex(0xFF6F61, 70)));
    }
    art.Add(ArtPath::Band({{0, 2}, {-4, 16}, {2, 18}}, 3), ArtPaint::Solid(look.skin.Lighter(-0.3)));
    if (look.smiling) {
        // The arc hangs from 10° to 170° and the polygon closes it with a straight upper edge,
        // making an open mouth. The other branch strokes a thin line along a flatter arc instead,
        // its middle at y = 26 and its ends near 22.
        const ArtPath mouth = ArtPath::Polygon(ArcPoints({0, 24}, 18, 14, 10, 170, 10));
        art.Add(mouth, ArtPaint::Solid(ArtColor::Hex(0x9E2B35)), ArtStroke{1.5, ArtColor::Hex(0x5E1A20)});
    } else {
        art.Add(ArtPath::Band(ArcPoints({0, 20}, 14, 6, 20, 160, 8), 3.5), ArtPaint::Solid(ArtColor::Hex(0x9E2B35)));
    }
    // Last of all, so that the fringe or curls fall over the forehead.
    AddHair(art, look, false);
    return art;
}

}  // namespace tarveny::art
