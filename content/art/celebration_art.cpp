/*
 * Composes small party and love pictures from simple paths, stacking layers so that later ones
 * cover earlier ones. The order of the Add calls therefore decides what is in front, and several
 * joins are hidden merely by drawing the covering part afterwards. Some pictures scale with a size
 * argument, others use fixed pixel coordinates, and Balloon and Heart are reused whole inside
 * larger pictures.
 */
#include "content/art/celebration_art.h"

#include <cmath>

#include "content/art/art_style.h"

namespace tarveny::art {
namespace {

constexpr ArtColor kGold = ArtColor::Hex(0xF6C431);
constexpr ArtColor kStringGrey = ArtColor::Hex(0x7A7A7A);
constexpr ArtColor kLeafGreen = ArtColor::Hex(0x3E9B3A);
constexpr ArtColor kFlame = ArtColor::Hex(0xFFB020);

// Fits the light to the spot's own bounds. It has to follow the body it lies on, or the body would
// cover it.
void AddShine(VectorArt& art, ArtPoint center, double radiusX, double radiusY) {
    const ArtPath shine = ArtPath::Ellipse(center, radiusX, radiusY);
    art.Add(shine, Shine(BoundsOf(shine)));
}

// A gently waving string from the point downwards.
ArtPath HangingString(ArtPoint top, double length, double sway) {
    std::vector<ArtPoint> points;
    for (int i = 0; i <= 12; ++i) {
        // The sine runs to 6 radians, just short of a full turn, so the string swings once to each
        // side and ends at about -0.28 × sway. At t = 0 the sine is 0, which keeps the string
        // attached at `top`.
        const double t = i / 12.0;
        points.push_back({top.x + sway * std::sin(t * 6.0), top.y + t * length});
    }
    return ArtPath::Band(points, 1.6);
}

}  // namespace

VectorArt Star(ArtColor color, double radius) {
    VectorArt art;
    // The last argument grows with the star, giving 2.5 for the default radius of 40, so small
    // stars are not given heavy edges.
    AddGlossy(art, ArtPath::Star({0, 0}, radius, radius * 0.45, 5), color, radius / 16);
    AddShine(art, {-radius * 0.2, -radius * 0.25}, radius * 0.25, radius * 0.16);
    return art;
}

VectorArt Heart(ArtColor color, double width) {
    VectorArt art;
    AddGlossy(art, ArtPath::Heart({0, 0}, width, width * 0.9), color, width / 32);
    AddShine(art, {-width * 0.24, -width * 0.2}, width * 0.14, width * 0.09);
    return art;
}

VectorArt Balloon(ArtColor color, double height) {
    const double radiusX = height * 0.38;
    const double radiusY = height * 0.47;
    VectorArt art;
    // String, knot and body go in from back to front. At height 90 radiusY is 42.3: the string
    // starts at 46.3 inside the knot, which spans 40.3 to 48.3, and the knot's tip is tucked 2
    // pixels under the body.
    art.Add(HangingString({0, radiusY + 4}, height * 0.75, height * 0.04),
            ArtPaint::Solid(kStringGrey));
    AddGlossy(art,
              ArtPath::Polygon({{0, radiusY - 2}, {-5, radiusY + 6}, {5, radiusY + 6}}),
              color, 1.5);
    AddGlossy(art, ArtPath::Ellipse({0, 0}, radiusX, radiusY), color, height / 45);
    AddShine(art, {-radiusX * 0.4, -radiusY * 0.45}, radiusX * 0.22, radiusY * 0.28);
    return art;
}

VectorArt BalloonBunch() {
    VectorArt art;
    // Turning comes before moving, so each balloon leans about its own centre; the other order
    // would swing its offset round as well. The outward lean brings the strings together: their
    // lower ends come within about 10 pixels of the middle. The red balloon is added last and
    // stands in front.
    art.Add(Balloon(ArtColor::Hex(0x4A90E2), 80), ArtTransform::Rotate(-14).Then(ArtTransform::Translate(-34, 8)));
    art.Add(Balloon(ArtColor::Hex(0x5CC45C), 80), ArtTransform::Rotate(14).Then(ArtTransform::Translate(34, 10)));
    art.Add(Balloon(ArtColor::Hex(0xE94B5B), 90), ArtTransform::Translate(0, -12));
    return art;
}

VectorArt GiftBox(ArtColor box, ArtColor ribbon) {
    VectorArt art;
    AddGlossy(art, ArtPath::Rectangle(-36, -14, 72, 52), box);
    // The lid overhangs the box by 5 pixels at both sides and overlaps its top by 2, leaving no
    // gap. The ribbon then runs over both, from -28 down to 38.
    AddGlossy(art, ArtPath::Rectangle(-41, -28, 82, 16), box.Lighter(0.1));
    art.Add(ArtPath::Rectangle(-7, -28, 14, 66), Shaded(ribbon, {-7, -28, 7, 38}));
    // The bow: two loops and a knot.
    AddGlossy(art, ArtPath::Ellipse({-15, -36}, 15, 9).Transformed(ArtTransform::Rotate(-20)), ribbon, 2);
    AddGlossy(art, ArtPath::Ellipse({15, -36}, 15, 9).Transformed(ArtTransform::Rotate(20)), ribbon, 2);
    AddGlossy(art, ArtPath::Circle({0, -31}, 7), ribbon, 2);
    return art;
}

VectorArt PartyHat(ArtColor cone, ArtColor stripes) {
    VectorArt art;
    const ArtPath body = ArtPath::Polygon({{0, -55}, {32, 35}, {-32, 35}});
    AddGlossy(art, body, cone);
    for (int band = 0; band < 3; ++band) {
        const double y = -25 + band * 22;
        // The cone's half width at this height, by similar triangles: 0 at the tip (y = -55) and
        // 32 at the base (y = 35). The bands at -25, -3 and 19 get about 10.7, 18.5 and 26.3.
        const double half = 32 * (y + 55) / 90;
        art.Add(ArtPath::Polygon({{-half, y}, {half, y - 6}, {half + 2, y + 3}, {-half + 2, y + 9}}),
                ArtPaint::Solid(stripes));
    }
    // The brim and the pompom come last to cover the cone's lower edge and its tip.
    AddGlossy(art, ArtPath::Ellipse({0, 36}, 36, 7), stripes, 2);
    AddGlossy(art, ArtPath::Circle({0, -58}, 9), ArtColor::Hex(0xFFFFFF), 1.5);
    return art;
}

VectorArt Cake() {
    VectorArt art;
    const ArtColor sponge = ArtColor::Hex(0xF2C48D);
    const ArtColor icing = ArtColor::Hex(0xFF8FB8);
    AddGlossy(art, ArtPath::Ellipse({0, 44}, 58, 9), ArtColor::Hex(0xE0E0E8), 1.5);
    AddGlossy(art, ArtPath::RoundedRectangle(-50, 4, 100, 40, 6), sponge);
    AddGlossy(art, ArtPath::RoundedRectangle(-34, -26, 68, 32, 6), sponge);
    // Each pair is the top and half width of a tier drawn above and must change with it. The lower
    // icing also hides the join where the upper tier sinks 2 pixels into the lower one.
    for (const auto& [y, half] : {std::pair{4.0, 50.0}, std::pair{-26.0, 34.0}}) {
        std::vector<ArtPoint> drip{{-half, y - 3}, {half, y - 3}};
        // Walks back from right to left, alternating low and high points that SmoothClosed rounds
        // into drips. The steps, 12.5 and 8.5, are exact in binary, so the loop does reach x =
        // -half.
        for (double x = half; x >= -half; x -= half / 4) {
            drip.push_back({x, y + 9});
            drip.push_back({x - half / 8, y + 3});
        }
        art.Add(ArtPath::SmoothClosed(drip), Shaded(icing, {-half, y - 3, half, y + 9}));
    }
    for (const double x : {-18.0, 0.0, 18.0}) {
        // Candles follow the icing so that they stand in front of it, their feet 3 pixels below
        // its upper edge. The flame's lowest point touches the candle's top at -46.
        art.Add(ArtPath::RoundedRectangle(x - 3, -46, 6, 20, 2),
                Shaded(ArtColor::Hex(0x7EC8F0), {x - 3, -46, x + 3, -26}));
        art.Add(ArtPath::SmoothClosed({{x, -66}, {x + 5, -53}, {x, -46}, {x - 5, -53}}),
                ArtPaint::Radial({x, -51}, 8, {ArtColor::Hex(0xFFF6B0), kFlame}));
    }
    return art;
}

VectorArt Sparkle(ArtColor color, double radius) {
    VectorArt art;
    const ArtPath glow = ArtPath::Circle({0, 0}, radius * 0.8);
    // The glow fades to the same colour at alpha 0 exactly at the circle's edge, so no rim shows.
    art.Add(glow, ArtPaint::Radial({0, 0}, radius * 0.8, {color.WithAlpha(160), color.WithAlpha(0)}));
    art.Add(ArtPath::Star({0, 0}, radius, radius * 0.22, 4),
            ArtPaint::Radial({0, 0}, radius, {ArtColor::Hex(0xFFFFFF), color}));
    return art;
}

VectorArt ConfettiPiece(ArtColor color, int shape, double degrees) {
    VectorArt art;
    // The remainder lets a running counter be passed as `shape`. It selects a rectangle, a circle
    // or a small star; negative values that are not multiples of 3 also give the star.
    const ArtPath piece = shape % 3 == 0   ? ArtPath::Rectangle(-6, -3, 12, 6)
                          : shape % 3 == 1 ? ArtPath::Circle({0, 0}, 4)
                                           : ArtPath::Star({0, 0}, 6, 3, 5);
    // The shading takes the bounds of the unturned piece, so its light does not turn with the
    // confetti.
    art.Add(piece.Transformed(ArtTransform::Rotate(degrees)), Shaded(color, BoundsOf(piece)));
    return art;
}

VectorArt Rose() {
    VectorArt art;
    const ArtColor red = ArtColor::Hex(0xD7263D);
    art.Add(ArtPath::Band({{0, 20}, {2, 45}, {-2, 70}, {0, 90}}, 5), ArtPaint::Solid(kLeafGreen));
    for (const double side : {-1.0, 1.0}) {
        const ArtPath leaf = ArtPath::SmoothClosed({{0, 55}, {side * 18, 40}, {side * 34, 48}, {side * 16, 60}});
        AddGlossy(art, leaf, kLeafGreen, 1.5);
    }
    for (int petal = 0; petal < 6; ++petal) {
        // The ellipse spans y = -36 to 8 and so contains the origin it is turned about. The six
        // petals overlap in the middle and leave no hole, and they cover the stem's upper end at y
        // = 20.
        const ArtPath shape = ArtPath::Ellipse({0, -14}, 15, 22)
                                  .Transformed(ArtTransform::Rotate(petal * 60.0));
        AddGlossy(art, shape, red, 1.5);
    }
    for (int petal = 0; petal < 3; ++petal) {
        // The extra 30° puts the inner petals at 30°, 150° and 270°, between outer ones.
        AddGlossy(art, ArtPath::Ellipse({0, -7}, 9, 13).Transformed(ArtTransform::Rotate(petal * 120.0 + 30)),
                  red.Lighter(0.1), 1.5);
    }
    AddGlossy(art, ArtPath::Circle({0, 0}, 7), red.Lighter(-0.15), 1.5);
    return art;
}

VectorArt Cupid() {
    VectorArt art;
    const ArtColor wing = ArtColor::Hex(0xFFFFFF);
    for (const double side : {-1.0, 1.0}) {
        // Mirroring by the sign reverses the direction of the contour. That does not matter for
        // SWF output, where ContoursFilledOnTheRight turns contours as needed.
        const ArtPath feathers = ArtPath::SmoothClosed(
            {{side * 18, -8}, {side * 52, -34}, {side * 66, -18}, {side * 58, 0}, {side * 44, 6}, {side * 22, 8}});
        art.Add(feathers, Shaded(wing.Lighter(-0.05), BoundsOf(feathers)), OutlineOf(ArtColor::Hex(0xB8C8E0), 2));
    }
    art.Add(ArtPath::Band({{-58, 30}, {58, -30}}, 3), ArtPaint::Solid(ArtColor::Hex(0x8B5A2B)));
    art.Add(ArtPath::Polygon({{58, -30}, {44, -30}, {52, -18}}), ArtPaint::Solid(kGold));
    // The heart covers x from about -32 to 32, hiding the middle of the arrow so that it seems to
    // pierce it. The empty braces are the identity transform.
    art.Add(Heart(ArtColor::Hex(0xE8365D), 64), {});
    return art;
}

}  // namespace tarveny::art
