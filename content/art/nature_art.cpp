/*
 * Draws weather and plant pictures whose coordinates are fractions of one size argument, so a
 * picture keeps its proportions at any size. Repeated parts such as rays, petals and snowflake
 * arms are drawn once pointing up and then rotated about the origin. Layers are added back to
 * front, so discs and clouds added last hide the joints beneath them. Curves that are not simple
 * shapes, such as the smile, the rainbow and the crescent, are sampled into point lists first.
 */
#include "content/art/nature_art.h"

#include <cmath>
#include <numbers>

#include "content/art/art_style.h"

namespace tarveny::art {

VectorArt Cloud(double width, ArtColor color) {
    // The height follows from the width: the default 120 gives h = 66, and the outline runs from
    // -0.75 h at the highest bump to 0.42 h at the base. Outline points are listed in order around
    // the shape, so a new bump has to go between its neighbours.
    const double h = width * 0.55;
    const ArtPath outline = ArtPath::SmoothClosed({{-width * 0.5, h * 0.25},
                                                   {-width * 0.55, -h * 0.1},
                                                   {-width * 0.3, -h * 0.3},
                                                   {-width * 0.2, -h * 0.75},
                                                   {width * 0.12, -h * 0.7},
                                                   {width * 0.25, -h * 0.35},
                                                   {width * 0.5, -h * 0.35},
                                                   {width * 0.58, h * 0.1},
                                                   {width * 0.45, h * 0.35},
                                                   {0, h * 0.42}});
    VectorArt art;
    art.Add(outline,
            ArtPaint::Linear({0, -h * 0.7}, {0, h * 0.4},
                             std::vector<ArtColor>{color, color, color.Lighter(-0.14)}),
            ArtStroke{width / 60, color.Lighter(-0.25).WithAlpha(160)});
    return art;
}

VectorArt SunRays(double radius) {
    VectorArt art;
    const ArtColor ray = ArtColor::Hex(0xFFB703);
    // Twelve spikes at 30 degree steps fill the circle. They start at 1.1 times the radius, which
    // leaves a gap around the disc, and end at 1.6 times: 41.8 to 60.8 pixels for the default 38.
    for (int i = 0; i < 12; ++i) {
        const ArtPath spike = ArtPath::Polygon({{-radius * 0.16, -radius * 1.1},
                                                {0, -radius * 1.6},
                                                {radius * 0.16, -radius * 1.1}});
        art.Add(spike.Transformed(ArtTransform::Rotate(i * 30.0)), ArtPaint::Solid(ray));
    }
    return art;
}

VectorArt Sun(double radius) {
    // The rays are the starting art and the disc goes on top, so a movie can show SunRays
    // separately and still match this picture.
    VectorArt art = SunRays(radius);
    const ArtPath disc = ArtPath::Circle({0, 0}, radius);
    art.Add(disc,
            ArtPaint::Radial({-radius * 0.3, -radius * 0.3}, radius * 1.4,
                             {ArtColor::Hex(0xFFF7B0), ArtColor::Hex(0xFFD23F), ArtColor::Hex(0xFB9A1E)}),
            ArtStroke{radius / 18, ArtColor::Hex(0xE9831A)});
    // A friendly face.
    for (const double side : {-1.0, 1.0}) {
        art.Add(ArtPath::Ellipse({side * radius * 0.32, -radius * 0.12}, radius * 0.08, radius * 0.12),
                ArtPaint::Solid(ArtColor::Hex(0x6B3A12)));
        art.Add(ArtPath::Circle({side * radius * 0.52, radius * 0.22}, radius * 0.12),
                ArtPaint::Solid(ArtColor::Hex(0xFF7B54, 120)));
    }
    std::vector<ArtPoint> smile;
    for (int i = 0; i <= 10; ++i) {
        // The angle runs from 36 to 144 degrees, where the sine is positive and so points down the
        // screen; the middle sits lowest, at 0.4 radius, and the ends rise to about 0.26, which
        // makes the curve a smile.
        const double angle = std::numbers::pi * (0.2 + 0.6 * i / 10.0);
        smile.push_back({std::cos(angle) * radius * 0.45, radius * 0.05 + std::sin(angle) * radius * 0.35});
    }
    art.Add(ArtPath::Band(smile, radius * 0.07), ArtPaint::Solid(ArtColor::Hex(0x6B3A12)));
    return art;
}

VectorArt RainDrop(double height) {
    VectorArt art;
    const double w = height * 0.32;
    // The points reach from -0.7 to 0.55 of the height, so the drop spans about 1.25 times the
    // argument: roughly 22 pixels for the default 18.
    const ArtPath drop = ArtPath::SmoothClosed(
        {{0, -height * 0.7}, {w * 0.6, -height * 0.1}, {w, height * 0.3}, {0, height * 0.55}, {-w, height * 0.3}, {-w * 0.6, -height * 0.1}});
    art.Add(drop, Glossy(ArtColor::Hex(0x4FA3E0), BoundsOf(drop)));
    return art;
}

VectorArt Snowflake(double radius) {
    VectorArt art;
    const ArtPaint ice = ArtPaint::Solid(ArtColor::Hex(0xFFFFFF));
    const ArtStroke edge{1, ArtColor::Hex(0x9CC9EE)};
    // Each arm and its two side twigs are drawn pointing up and share one rotation, so the twigs
    // stay attached to their arm.
    for (int arm = 0; arm < 6; ++arm) {
        const ArtTransform turn = ArtTransform::Rotate(arm * 60.0);
        art.Add(ArtPath::Band({{0, 0}, {0, -radius}}, radius * 0.13).Transformed(turn), ice, edge);
        for (const double side : {-1.0, 1.0}) {
            art.Add(ArtPath::Band({{0, -radius * 0.55}, {side * radius * 0.28, -radius * 0.8}},
                                  radius * 0.1)
                        .Transformed(turn),
                    ice, edge);
        }
    }
    // Drawn last to cover the point where the six arms overlap with their outlines.
    art.Add(ArtPath::Circle({0, 0}, radius * 0.16), ice, edge);
    return art;
}

VectorArt Rainbow(double radius) {
    VectorArt art;
    const uint32_t colors[] = {0xE8453C, 0xF39A2B, 0xF6D33C, 0x5BBF5A, 0x3E8EDE, 0x7A5BC7};
    const double band = radius * 0.09;
    for (std::size_t i = 0; i < std::size(colors); ++i) {
        // Each colour moves inward by one band. The points below follow the middle of the band,
        // hence half a band less: at radius 90 a band is 8.1, the first centre line is at 85.95
        // and the last at 45.45.
        const double outer = radius - i * band;
        ArtPath arc;
        std::vector<ArtPoint> points;
        for (int step = 0; step <= 18; ++step) {
            const double angle = std::numbers::pi * step / 18.0;
            points.push_back({-std::cos(angle) * (outer - band / 2), -std::sin(angle) * (outer - band / 2)});
        }
        // The extra 5 % of width makes neighbouring bands overlap slightly, so no background shows
        // between them.
        art.Add(ArtPath::Band(points, band * 1.05), ArtPaint::Solid(ArtColor::Hex(colors[i])));
    }
    // The clouds come after the bands because they hide the cut ends, which lie at y = 0 on both
    // sides.
    art.Add(Cloud(radius * 0.7), ArtTransform::Translate(-radius * 0.75, -radius * 0.02));
    art.Add(Cloud(radius * 0.7), ArtTransform::Translate(radius * 0.75, 0));
    return art;
}

VectorArt Flower(ArtColor petals, double radius) {
    VectorArt art;
    for (int petal = 0; petal < 6; ++petal) {
        // A petal reaches from 0.05 to 1.05 radius from the centre. Its inner end is covered by
        // the yellow disc of 0.3 radius added after the loop.
        AddGlossy(art,
                  ArtPath::Ellipse({0, -radius * 0.55}, radius * 0.32, radius * 0.5)
                      .Transformed(ArtTransform::Rotate(petal * 60.0)),
                  petals, radius / 20);
    }
    AddGlossy(art, ArtPath::Circle({0, 0}, radius * 0.3), ArtColor::Hex(0xFFC93C), radius / 20);
    return art;
}

VectorArt Leaf(ArtColor color, double length) {
    VectorArt art;
    const ArtPath blade = ArtPath::SmoothClosed(
        {{0, -length / 2}, {length * 0.3, -length * 0.15}, {length * 0.22, length * 0.3}, {0, length / 2}, {-length * 0.22, length * 0.3}, {-length * 0.3, -length * 0.15}});
    AddGlossy(art, blade, color, length / 30);
    art.Add(ArtPath::Band({{0, -length * 0.4}, {0, length * 0.5}}, length / 30),
            ArtPaint::Solid(color.Lighter(-0.4)));
    return art;
}

VectorArt Moon(double radius) {
    // A crescent: the left arc of the disc, then back along the arc of a second circle
    // (centre 0.45 r to the right, radius 0.85 r) that meets the disc at ±57.8°.
    constexpr double kOffset = 0.45;
    constexpr double kInnerRadius = 0.85;
    // Works on a disc of radius 1. A disc point at angle a lies on the second circle when 1 - 2 *
    // kOffset * cos(a) + kOffset² equals kInnerRadius²; solved for a, cos(a) = 0.48 / 0.9, about
    // 0.533.
    const double meet = std::acos((1 - kInnerRadius * kInnerRadius + kOffset * kOffset) / (2 * kOffset));
    const double meetY = std::sin(meet);
    // Adding a full turn changes about -84.4 degrees into 275.6, so the walk down to innerEnd at
    // 84.4 passes through 180 degrees, the left side of the second circle. Without it the path
    // would go round the right side and the shape would not be a crescent.
    const double innerStart = std::atan2(-meetY, std::cos(meet) - kOffset) + 2 * std::numbers::pi;
    const double innerEnd = std::atan2(meetY, std::cos(meet) - kOffset);
    std::vector<ArtPoint> points;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const double angle = meet + (2 * std::numbers::pi - 2 * meet) * i / kSteps;
        points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    // Skips both ends, because the outer arc has already placed the two meeting points. Keeping
    // them would repeat points in the polygon.
    for (int i = 1; i < kSteps; ++i) {
        const double angle = innerStart + (innerEnd - innerStart) * i / kSteps;
        points.push_back({(kOffset + std::cos(angle) * kInnerRadius) * radius,
                          std::sin(angle) * kInnerRadius * radius});
    }
    VectorArt art;
    art.Add(ArtPath::Polygon(points),
            ArtPaint::Radial({-radius * 0.4, 0}, radius * 1.2,
                             {ArtColor::Hex(0xFFFBE0), ArtColor::Hex(0xF5D76E)}));
    return art;
}

}  // namespace tarveny::art
