/*
 * Builds the outline of a bubble in a chosen style as one path around the origin, together with
 * the rectangle its text may use, and derives the layers drawn over the fill from that path.
 * MakeBubble comes first; its result then goes to BubbleShading and BubbleOutline, which measure
 * the outline's bounds instead of taking the width and height again. BubbleOutline also needs the
 * style the shape was made with, because some styles add parts placed by those bounds. All sizes
 * are fractions of the given width and height, except for a few fixed pixel insets and the stroke.
 */
#include "content/art/bubble_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/art/art_style.h"

namespace tarveny::art {
namespace {

constexpr ArtColor kBubbleInk = ArtColor::Hex(0x3A3A3A);

// The angle is the ellipse's parameter, so unless the radii are equal it is not the true direction
// from the centre. With y down, growing angles run clockwise on screen: 0° is right, 90° is the
// bottom, 270° the top.
ArtPoint OnEllipse(double radiusX, double radiusY, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::cos(radians) * radiusX, std::sin(radians) * radiusY};
}

// Appends quadratic arcs of the ellipse from one angle to another (degrees, increasing),
// each control point on the tangents of its arc's ends.
void AppendEllipseArc(ArtPath& path, double radiusX, double radiusY, double from, double to) {
    // Splits the sweep into arcs of at most 45°: 340° gives ceil(7.56) = 8 arcs of 42.5°. The
    // minimum of 1 keeps the division below valid when both angles are equal.
    const int arcs = std::max(1, static_cast<int>(std::ceil((to - from) / 45.0)));
    const double step = (to - from) / arcs;
    // The tangents at an arc's ends meet on its middle angle, 1 / cos(half the step) times as far
    // out as the curve: about 1.073 for 42.5°. Scaling both radii keeps this true for an ellipse,
    // which is a stretched circle.
    const double controlScale = 1 / std::cos(step / 2 * std::numbers::pi / 180.0);
    for (int arc = 0; arc < arcs; ++arc) {
        const double middle = from + (arc + 0.5) * step;
        // Adds just the control point and the end, so the path must already stand at the ellipse's
        // point for `from`.
        path.QuadTo(OnEllipse(radiusX * controlScale, radiusY * controlScale, middle),
                    OnEllipse(radiusX, radiusY, from + (arc + 1) * step));
    }
}

BubbleShape SpeechBubble(double w, double h) {
    // The oval, open between 120° and 140° (lower left), where the tail reaches out.
    ArtPath outline;
    outline.MoveTo(OnEllipse(w / 2, h / 2, 140));
    // 480° is 120° plus a full turn, so the arc runs clockwise over the left, top and right and
    // stops short of its start at 140°. The gap is the root of the tail.
    AppendEllipseArc(outline, w / 2, h / 2, 140, 480);
    outline.LineTo({-w * 0.42, h * 0.8});
    return {outline, {-w * 0.36, -h * 0.3, w * 0.36, h * 0.3}};
}

BubbleShape ThoughtBubble(double w, double h) {
    // Even entries are control points outside the oval, odd entries the dents between the bumps,
    // half a bump further round. A quadratic curve gets halfway to its control point: the bump at
    // 0° reaches about 1.05 × w / 2, not 1.18.
    std::vector<ArtPoint> bumps;
    constexpr int kBumps = 10;
    for (int i = 0; i < kBumps; ++i) {
        const double degrees = i * 360.0 / kBumps;
        bumps.push_back(OnEllipse(w / 2 * 1.18, h / 2 * 1.22, degrees));
        bumps.push_back(OnEllipse(w / 2 * 0.96, h / 2 * 0.96, degrees + 180.0 / kBumps));
    }
    ArtPath outline;
    outline.MoveTo(bumps[1]);
    for (int i = 1; i <= kBumps; ++i) {
        // The remainder wraps the last bump round to the start: for i = 10 the control is entry 20
        // % 20 = 0 and the end is entry 21 % 20 = 1, where the path began.
        outline.QuadTo(bumps[(2 * i) % bumps.size()], bumps[(2 * i + 1) % bumps.size()]);
    }
    // The puffs are contours of the same outline, so they take its fill, shading and stroke and
    // extend its bounds. They stay apart, the first ending at 0.72 h and the second starting at
    // 0.76 h, since an overlap would become a hole under the even-odd rule.
    outline.Append(ArtPath::Circle({-w * 0.4, h * 0.62}, h * 0.1));
    outline.Append(ArtPath::Circle({-w * 0.5, h * 0.82}, h * 0.06));
    return {outline, {-w * 0.38, -h * 0.3, w * 0.38, h * 0.3}};
}

BubbleShape ShoutBubble(double w, double h) {
    std::vector<ArtPoint> spikes;
    constexpr int kSpikes = 14;
    for (int i = 0; i < kSpikes * 2; ++i) {
        const double degrees = i * 180.0 / kSpikes;
        // Odd points are the valleys; even ones are tips, alternately long (1.3) and short (1.18).
        // The alternation closes without a break because kSpikes is even; with an odd count two
        // long tips would meet at 0°.
        const double reach = i % 2 == 0 ? (i % 4 == 0 ? 1.3 : 1.18) : 0.95;
        spikes.push_back(OnEllipse(w / 2 * reach, h / 2 * reach, degrees));
    }
    return {ArtPath::Polygon(spikes), {-w * 0.34, -h * 0.28, w * 0.34, h * 0.28}};
}

BubbleShape MessageBubble(double w, double h) {
    // The corner radius follows the height while the tail follows the width. The bottom edge runs
    // left from 0.2 w to r, so it doubles back on itself if the box is narrower than it is high.
    const double r = h * 0.2;
    const double left = -w / 2;
    const double top = -h / 2;
    const double right = w / 2;
    const double bottom = h / 2;
    ArtPath outline;
    outline.MoveTo({left + r, top})
        .LineTo({right - r, top})
        .QuadTo({right, top}, {right, top + r})
        .LineTo({right, bottom - r})
        .QuadTo({right, bottom}, {right - r, bottom})
        .LineTo({left + w * 0.34, bottom})
        .LineTo({left + w * 0.12, bottom + h * 0.32})
        .LineTo({left + w * 0.2, bottom})
        .LineTo({left + r, bottom})
        .QuadTo({left, bottom}, {left, bottom - r})
        .LineTo({left, top + r})
        .QuadTo({left, top}, {left + r, top});
    return {outline, {left + w * 0.06, top + h * 0.1, right - w * 0.06, bottom - h * 0.1}};
}

BubbleShape BannerBubble(double w, double h) {
    // The lower edge repeats the upper one moved down by h, control points included, so the ribbon
    // is h high all along its wave. A change to one edge needs the same change in the other. The
    // ends reach 0.35 h beyond the width on both sides.
    const double wave = h * 0.12;
    ArtPath outline;
    outline.MoveTo({-w / 2, -h / 2 + wave})
        .QuadTo({-w / 4, -h / 2 - wave}, {0, -h / 2 + wave / 2})
        .QuadTo({w / 4, -h / 2 + wave * 2}, {w / 2, -h / 2})
        .LineTo({w / 2 + h * 0.35, -h / 2 + h * 0.25})
        .LineTo({w / 2 + h * 0.15, 0})
        .LineTo({w / 2 + h * 0.35, h / 2 + h * 0.1})
        .LineTo({w / 2, h / 2})
        .QuadTo({w / 4, h / 2 + wave * 2}, {0, h / 2 + wave / 2})
        .QuadTo({-w / 4, h / 2 - wave}, {-w / 2, h / 2 + wave})
        .LineTo({-w / 2 - h * 0.35, h / 2 + h * 0.1})
        .LineTo({-w / 2 - h * 0.15, 0})
        .LineTo({-w / 2 - h * 0.35, -h / 2 + h * 0.25});
    return {outline, {-w * 0.45, -h * 0.32, w * 0.45, h * 0.32}};
}

BubbleShape NameTag(double w, double h) {
    // The text area starts just above the middle to stay clear of the header band that
    // BubbleOutline draws in the upper part.
    return {ArtPath::RoundedRectangle(-w / 2, -h / 2, w, h, h * 0.14),
            {-w * 0.44, -h * 0.05, w * 0.44, h * 0.42}};
}

}  // namespace

BubbleShape MakeBubble(BubbleStyle style, double width, double height) {
    switch (style) {
        case BubbleStyle::Thought:
            return ThoughtBubble(width, height);
        case BubbleStyle::Shout:
            return ShoutBubble(width, height);
        case BubbleStyle::Message:
            return MessageBubble(width, height);
        case BubbleStyle::Banner:
            return BannerBubble(width, height);
        case BubbleStyle::NameTag:
            return NameTag(width, height);
        case BubbleStyle::Speech:
            break;
    }
    return SpeechBubble(width, height);
}

VectorArt BubbleShading(const BubbleShape& bubble) {
    // The bounds include tail and puffs, so the gradient stretches down to their ends, and its
    // clear point at 0.45 lies a little below the middle of a speech bubble's oval.
    const ArtBounds bounds = BoundsOf(bubble.outline);
    VectorArt art;
    art.Add(bubble.outline,
            ArtPaint::Linear({0, bounds.top}, {0, bounds.bottom},
                             {{0.0, ArtColor::Hex(0xFFFFFF, 150)},
                              {0.45, ArtColor::Hex(0xFFFFFF, 0)},
                              {1.0, ArtColor::Hex(0x000000, 40)}}));
    return art;
}

VectorArt BubbleOutline(BubbleStyle style, const BubbleShape& bubble) {
    VectorArt art;
    if (style == BubbleStyle::NameTag) {
        const ArtBounds b = BoundsOf(bubble.outline);
        // The band is inset by a fixed 4 pixels, so the tag must be wider than 8. It ends 4 pixels
        // below 36 % of the height, which is above the text area once the tag is over about 45
        // pixels high.
        art.Add(ArtPath::RoundedRectangle(b.left + 4, b.top + 4, b.Width() - 8, b.Height() * 0.36, b.Height() * 0.1),
                ArtPaint::Linear({0, b.top}, {0, b.top + b.Height() * 0.4},
                                 std::vector<ArtColor>{ArtColor::Hex(0xE8453C), ArtColor::Hex(0xB3261E)}));
    }
    if (style == BubbleStyle::Banner) {
        const ArtBounds b = BoundsOf(bubble.outline);
        for (const double side : {-1.0, 1.0}) {
            // The side's sign mirrors the fold: its inner edge lies 0.3 of the height in from the
            // end of the ribbon, and the shadow extends outwards from there.
            const double edge = side * (b.Width() / 2 - b.Height() * 0.3);
            art.Add(ArtPath::Polygon({{edge, b.top + b.Height() * 0.05}, {edge + side * b.Height() * 0.25, b.top + b.Height() * 0.2},
                                      {edge + side * b.Height() * 0.25, b.bottom - b.Height() * 0.1}, {edge, b.bottom - b.Height() * 0.05}}),
                    ArtPaint::Solid(ArtColor::Hex(0x000000, 50)));
        }
    }
    // Added last, so the stroke lies over the band and the folds.
    art.Outline(bubble.outline, ArtStroke{3, kBubbleInk});
    return art;
}

}  // namespace tarveny::art
