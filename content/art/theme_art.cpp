/*
 * Draws the scenery of the theme templates from sampled curves, polygons and repeated pieces.
 * Stage-wide pieces use the stage size below and return finished coordinates, while the flourish,
 * the palm and the star are drawn around the origin for the caller to place. Nearer parts are
 * added after those they cover.
 */
#include "content/art/theme_art.h"

#include <cmath>
#include <numbers>

#include "content/art/art_style.h"

namespace tarveny::art {
namespace {

// Kept as doubles so that steps such as i * kStageW / 24 hold their fraction, here 30.5 pixels.
constexpr double kStageW = 732;
constexpr double kStageH = 549;

// A spiral's points: from radius `outer` in to `inner` over `turns`, starting at `degrees`.
std::vector<ArtPoint> Spiral(ArtPoint center, double outer, double inner, double turns, double degrees) {
    std::vector<ArtPoint> points;
    constexpr int kSteps = 28;
    // Gives 29 points, both ends included. The radius shrinks evenly with the angle, and negative
    // turns wind the other way.
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps;
        const double angle = (degrees + t * turns * 360) * std::numbers::pi / 180;
        const double radius = outer + (inner - outer) * t;
        points.push_back({center.x + std::cos(angle) * radius, center.y + std::sin(angle) * radius});
    }
    return points;
}

}  // namespace

VectorArt Flourish(ArtColor color) {
    VectorArt flourish;
    const ArtPaint paint = ArtPaint::Solid(color);
    flourish.Add(ArtPath::Band({{14, 14}, {60, 20}, {110, 18}, {150, 24}}, 3), paint);
    flourish.Add(ArtPath::Band({{14, 14}, {20, 60}, {18, 110}, {24, 150}}, 3), paint);
    flourish.Add(ArtPath::Band(Spiral({60, 48}, 26, 6, 0.9, 200), 2.5), paint);
    // This is the first curl mirrored across the diagonal: the centre's x and y are swapped, the
    // turns change sign, and the start angle becomes 90 - 200 = -110, the same direction as 250.
    flourish.Add(ArtPath::Band(Spiral({48, 60}, 26, 6, -0.9, 250), 2.5), paint);
    flourish.Add(ArtPath::Star({14, 14}, 11, 4, 4), paint);
    for (const ArtPoint dot : {ArtPoint{150, 24}, ArtPoint{24, 150}}) {
        flourish.Add(ArtPath::Circle(dot, 4), paint);
    }
    return flourish;
}

VectorArt CornerFlourishes(ArtColor color) {
    const VectorArt corner = Flourish(color);
    VectorArt corners;
    corners.Add(corner);
    // The flip has to come before the move. The point (14, 14) first becomes (-14, 14), then (718,
    // 14), which is 14 pixels inside the right edge; moving first would throw it off the stage.
    corners.Add(corner, ArtTransform::Scale(-1, 1).Then(ArtTransform::Translate(kStageW, 0)));
    corners.Add(corner, ArtTransform::Scale(1, -1).Then(ArtTransform::Translate(0, kStageH)));
    corners.Add(corner, ArtTransform::Scale(-1, -1).Then(ArtTransform::Translate(kStageW, kStageH)));
    return corners;
}

VectorArt Bunting() {
    VectorArt bunting;
    const uint32_t colors[] = {0xE94B5B, 0xF6C431, 0x4A90E2, 0x5CC45C, 0xB667E0};
    std::vector<ArtPoint> rope;
    for (int i = 0; i <= 24; ++i) {
        const double x = i * kStageW / 24;
        rope.push_back({x, 8 + 26 * std::sin(std::numbers::pi * (x / kStageW * 2.0))});
    }
    // Steps by two, so a pennant hangs from every second stretch of rope and the stretches between
    // stay free. The 25 rope points give 12 pennants, and i / 2 numbers them so that the five
    // colours repeat in turn.
    for (std::size_t i = 0; i + 1 < rope.size(); i += 2) {
        const ArtPoint a = rope[i];
        const ArtPoint b = rope[i + 1];
        const ArtPath flag = ArtPath::Polygon({a, b, {(a.x + b.x) / 2, (a.y + b.y) / 2 + 34}});
        AddGlossy(bunting, flag, ArtColor::Hex(colors[(i / 2) % std::size(colors)]), 1.2);
    }
    // The rope goes over the pennants to hide their top edges.
    bunting.Add(ArtPath::Band(rope, 2.2), ArtPaint::Solid(ArtColor::Hex(0x6B5B4B)));
    return bunting;
}

VectorArt Sea() {
    VectorArt sea;
    const uint32_t blues[] = {0x2F86C8, 0x1F6FAE, 0x175A92};
    for (int band = 0; band < 3; ++band) {
        // The crests start near 457, 487 and 517. Every band reaches down to the stage's bottom,
        // so each later one covers the lower part of the one before.
        const double top = kStageH - 92 + band * 30.0;
        std::vector<ArtPoint> wave{{kStageW, kStageH}, {0, kStageH}};
        for (int i = 0; i <= 18; ++i) {
            const double x = i * kStageW / 18;
            wave.push_back({x, top + 7 * std::sin(x / 40.0 + band * 1.7)});
        }
        sea.Add(ArtPath::Polygon(wave),
                ArtPaint::Linear({0, top}, {0, kStageH}, std::vector<ArtColor>{ArtColor::Hex(blues[band]).Lighter(0.2), ArtColor::Hex(blues[band])}));
        std::vector<ArtPoint> foam;
        for (int i = 0; i <= 18; ++i) {
            const double x = i * kStageW / 18;
            // Repeats the formula of the wave above, including the phase of band * 1.7, so the
            // foam lies exactly on the water's edge. Change the two together.
            foam.push_back({x, top + 7 * std::sin(x / 40.0 + band * 1.7)});
        }
        sea.Add(ArtPath::Band(foam, 2), ArtPaint::Solid(ArtColor::Hex(0xFFFFFF, 150)));
    }
    return sea;
}

VectorArt PalmTree() {
    VectorArt palm;
    std::vector<ArtPoint> trunk;
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        trunk.push_back({18 * std::sin(t * 1.8), -t * 190});
    }
    palm.Add(ArtPath::Band(trunk, 16), Shaded(ArtColor::Hex(0x9C6B3E), {-10, -190, 30, 0}), OutlineOf(ArtColor::Hex(0x9C6B3E), 1.5));
    // The leaves and nuts hang from the last trunk point, about (17.5, -190), so they follow when
    // the trunk's curve or height changes.
    const ArtPoint crown = trunk.back();
    for (int leaf = 0; leaf < 7; ++leaf) {
        // Seven leaves spread from -170 to -8 degrees, a fan over the top from left to right. The
        // blade is drawn from the origin to the right, so it must be turned before it is moved to
        // the crown.
        const double degrees = -170 + leaf * 27.0;
        const ArtPath blade = ArtPath::SmoothClosed({{0, 0}, {40, -18}, {92, -4}, {110, 22}, {70, 8}, {30, 8}})
                                  .Transformed(ArtTransform::Rotate(degrees).Then(ArtTransform::Translate(crown.x, crown.y)));
        AddGlossy(palm, blade, ArtColor::Hex(0x3FA34D), 1.5);
    }
    for (const double dx : {-8.0, 6.0}) {
        AddGlossy(palm, ArtPath::Circle({crown.x + dx, crown.y + 10}, 8), ArtColor::Hex(0x6D4C2E), 1);
    }
    return palm;
}

VectorArt Damask(ArtColor color) {
    VectorArt pattern;
    // The extra 36 pixels carry the lattice past the stage's edges, and odd rows shift by half a
    // step. That makes 17 rows of 22 diamonds, each its own layer, 374 in all.
    for (int row = 0; row * 36 < kStageH + 36; ++row) {
        for (int column = 0; column * 36 < kStageW + 36; ++column) {
            const double x = column * 36.0 + (row % 2) * 18.0;
            const double y = row * 36.0;
            pattern.Add(ArtPath::Polygon({{x, y - 6}, {x + 6, y}, {x, y + 6}, {x - 6, y}}), ArtPaint::Solid(color));
        }
    }
    return pattern;
}

VectorArt StarDot(double radius) {
    VectorArt star;
    star.Add(ArtPath::Circle({0, 0}, radius * 2.2),
             ArtPaint::Radial({0, 0}, radius * 2.2, {ArtColor::Hex(0xFFFFFF, 120), ArtColor::Hex(0xFFFFFF, 0)}));
    star.Add(ArtPath::Star({0, 0}, radius * 1.6, radius * 0.35, 4), ArtPaint::Solid(ArtColor::Hex(0xFFFFFF)));
    return star;
}

}  // namespace tarveny::art
