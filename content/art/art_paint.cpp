/*
 * Builds the colours and fills that art layers carry. The gradient makers reduce their geometry to
 * one placement matrix from the -1..1 square into the art, and those that take plain colours first
 * spread them into evenly spaced stops. Renderers then need only the kind, the stops and the
 * placement.
 */
#include "content/art/art_paint.h"

#include <algorithm>
#include <cmath>

namespace tarveny {
namespace {

uint8_t MixChannel(uint8_t channel, double target, double amount) {
    // With target 0 or 255 and amount in 0..1 the result stays within a byte: 101 mixed half with
    // 255 gives 101 + 77 = 178.
    return static_cast<uint8_t>(std::lround(channel + (target - channel) * amount));
}

std::vector<ArtGradientStop> EvenStops(const std::vector<ArtColor>& colors) {
    std::vector<ArtGradientStop> stops;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Three colours land at 0, 0.5 and 1. A single one is set to 0, as the division would be 0
        // / 0.
        const double offset = colors.size() == 1 ? 0.0 : static_cast<double>(i) / (colors.size() - 1);
        stops.push_back({offset, colors[i]});
    }
    return stops;
}

}  // namespace

ArtColor ArtColor::Lighter(double amount) const {
    const double target = amount >= 0 ? 255.0 : 0.0;
    const double share = std::clamp(std::abs(amount), 0.0, 1.0);
    return {MixChannel(red, target, share), MixChannel(green, target, share),
            MixChannel(blue, target, share), alpha};
}

ArtPaint ArtPaint::Solid(ArtColor color) {
    ArtPaint paint;
    paint.color = color;
    return paint;
}

ArtPaint ArtPaint::Linear(ArtPoint from, ArtPoint to, std::vector<ArtGradientStop> stops) {
    // The square's x axis runs from -1 at `from` to 1 at `to`.
    const ArtPoint middle = (from + to) * 0.5;
    const ArtPoint half = (to - from) * 0.5;
    ArtPaint paint;
    paint.kind = Kind::Linear;
    paint.stops = std::move(stops);
    // The x axis maps to half the line and the y axis to the same length at a right angle, so the
    // colour bands stand square to the line. From (0, 0) to (10, 0) this is {5, 0, 0, 5, 5, 0},
    // which takes x = -1 to 0 and x = 1 to 10.
    paint.placement = {half.x, half.y, -half.y, half.x, middle.x, middle.y};
    return paint;
}

ArtPaint ArtPaint::Linear(ArtPoint from, ArtPoint to, std::vector<ArtColor> colors) {
    return Linear(from, to, EvenStops(colors));
}

ArtPaint ArtPaint::Radial(ArtPoint center, double radiusX, double radiusY,
                          std::vector<ArtGradientStop> stops) {
    ArtPaint paint;
    paint.kind = Kind::Radial;
    paint.stops = std::move(stops);
    paint.placement = {radiusX, 0, 0, radiusY, center.x, center.y};
    return paint;
}

ArtPaint ArtPaint::Radial(ArtPoint center, double radius, std::vector<ArtColor> colors) {
    return Radial(center, radius, radius, EvenStops(colors));
}

ArtPaint ArtPaint::Transformed(const ArtTransform& transform) const {
    ArtPaint result = *this;
    // The placement applies first, then the transform, so a gradient follows a path that is moved
    // by the same transform.
    result.placement = placement.Then(transform);
    return result;
}

}  // namespace tarveny
