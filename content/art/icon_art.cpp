/*
 * Builds small symbols and a round badge from code alone, with no image data. A drawing starts as
 * an empty VectorArt and gains layers from back to front, so the order of the Add calls decides
 * what covers what. Curved parts are sampled by Arc and then thickened into bands, while solid
 * parts go through AddGlossy.
 */
#include "content/art/icon_art.h"

#include <cmath>
#include <numbers>

#include "content/art/art_style.h"

namespace tarveny::art {
namespace {

// Returns eleven evenly spaced points, both ends included. With y pointing down, angles grow
// clockwise on screen: Arc(18, 0, 180) runs from (18, 0) through (0, 18) to (-18, 0), a cup open
// at the top.
std::vector<ArtPoint> Arc(double radius, double fromDegrees, double toDegrees) {
    std::vector<ArtPoint> points;
    for (int i = 0; i <= 10; ++i) {
        const double angle = (fromDegrees + (toDegrees - fromDegrees) * i / 10.0) * std::numbers::pi / 180.0;
        points.push_back({std::cos(angle) * radius, std::sin(angle) * radius});
    }
    return points;
}

}  // namespace

VectorArt Speaker() {
    VectorArt art;
    const ArtColor body = ArtColor::Hex(0x3C4A5C);
    AddGlossy(art, ArtPath::Polygon({{-26, -9}, {-12, -9}, {6, -24}, {6, 24}, {-12, 9}, {-26, 9}}), body, 2);
    for (const double radius : {14.0, 24.0}) {
        std::vector<ArtPoint> wave = Arc(radius, -45, 45);
        // Arc is centred on the origin, so the waves are moved right to clear the cone, which ends
        // at x = 6. The crests land at x = 22 and x = 32.
        for (ArtPoint& point : wave) {
            point.x += 8;
        }
        art.Add(ArtPath::Band(wave, 4), ArtPaint::Solid(body));
    }
    return art;
}

VectorArt Microphone() {
    VectorArt art;
    const ArtColor metal = ArtColor::Hex(0x9AA5B1);
    std::vector<ArtPoint> cradle = Arc(18, 0, 180);
    // Lifting the cradle by 2 puts its lowest point at 18 - 2 = 16, exactly where the stem below
    // begins.
    for (ArtPoint& point : cradle) {
        point.y -= 2;
    }
    art.Add(ArtPath::Band(cradle, 4), ArtPaint::Solid(ArtColor::Hex(0x4A5563)));
    art.Add(ArtPath::Band({{0, 16}, {0, 28}}, 4), ArtPaint::Solid(ArtColor::Hex(0x4A5563)));
    AddGlossy(art, ArtPath::RoundedRectangle(-14, 27, 28, 6, 3), ArtColor::Hex(0x4A5563), 1.2);
    AddGlossy(art, ArtPath::RoundedRectangle(-11, -32, 22, 40, 11), metal, 2);
    for (int grille = 0; grille < 4; ++grille) {
        art.Add(ArtPath::Rectangle(-9, -24 + grille * 6, 18, 1.6), ArtPaint::Solid(ArtColor::Hex(0x5D6875, 160)));
    }
    return art;
}

VectorArt MusicNote(ArtColor color) {
    VectorArt art;
    AddGlossy(art, ArtPath::Ellipse({-10, 18}, 11, 8).Transformed(ArtTransform::Rotate(-20)), color, 1.5);
    AddGlossy(art, ArtPath::Ellipse({18, 12}, 11, 8).Transformed(ArtTransform::Rotate(-20)), color, 1.5);
    art.Add(ArtPath::Rectangle(-1, -26, 4, 42), ArtPaint::Solid(color.Lighter(-0.3)));
    art.Add(ArtPath::Rectangle(27, -32, 4, 42), ArtPaint::Solid(color.Lighter(-0.3)));
    // The beam drops the same 6 pixels as the stem tops (-26 and -32), so it meets both stems
    // flush.
    art.Add(ArtPath::Polygon({{-1, -26}, {31, -32}, {31, -22}, {-1, -16}}), ArtPaint::Solid(color.Lighter(-0.3)));
    return art;
}

VectorArt Bell() {
    VectorArt art;
    const ArtColor gold = ArtColor::Hex(0xF2B705);
    AddGlossy(art, ArtPath::Circle({0, 24}, 7), gold.Lighter(-0.2), 1.5);
    AddGlossy(art, ArtPath::SmoothClosed({{0, -30}, {18, -20}, {20, 4}, {30, 20}, {0, 22}, {-30, 20}, {-20, 4}, {-18, -20}}), gold, 2);
    AddGlossy(art, ArtPath::Circle({0, -32}, 5), gold.Lighter(-0.2), 1.5);
    return art;
}

VectorArt Badge(ArtColor color, double radius) {
    VectorArt art;
    const ArtPath disc = ArtPath::Circle({0, 0}, radius);
    art.Add(disc, ArtPaint::Radial({-radius * 0.3, -radius * 0.3}, radius * 1.5,
                                   {ArtColor::Hex(0xFFFFFF), color}),
            ArtStroke{2.5, color.Lighter(-0.4)});
    return art;
}

}  // namespace tarveny::art
