#pragma once

#include <cmath>
#include <numbers>

namespace tarveny {

// A point of the art, in pixels, y down (the stage's coordinates).
struct ArtPoint {
    double x = 0;
    double y = 0;

    friend ArtPoint operator+(ArtPoint a, ArtPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend ArtPoint operator-(ArtPoint a, ArtPoint b) { return {a.x - b.x, a.y - b.y}; }
    friend ArtPoint operator*(ArtPoint a, double s) { return {a.x * s, a.y * s}; }
};

// An affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty (the layout of SWF's MATRIX and of
// QTransform's first two columns).
struct ArtTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static ArtTransform Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static ArtTransform Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static ArtTransform Scale(double s) { return Scale(s, s); }
    // Clockwise on screen, in degrees.
    static ArtTransform Rotate(double degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
    }

    ArtPoint Map(ArtPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // First this, then `after`.
    ArtTransform Then(const ArtTransform& after) const {
        return {after.a * a + after.c * b,
                after.b * a + after.d * b,
                after.a * c + after.c * d,
                after.b * c + after.d * d,
                after.a * tx + after.c * ty + after.tx,
                after.b * tx + after.d * ty + after.ty};
    }

    // The factor by which lengths grow (the square root of the area's factor).
    double LengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }
};

}  // namespace tarveny
