/*
 * Maps between the coordinate spaces of nested clips and measures what they show, in twips.
 * StageTransformOf climbs from an object to the root, and LocalBoundsOf descends through a clip's
 * children; each is a pair of overloads, for clips and for display objects, that call one another.
 * Affine carries the matrices and TwipsBounds gathers the corners.
 */
#include "flash/player/display_geometry.h"

#include <algorithm>
#include <cmath>

namespace tarveny {

Affine Affine::From(const SwfMatrix& matrix) {
    return Affine{matrix.scaleX.ToDouble(),      matrix.rotateSkew0.ToDouble(),
                  matrix.rotateSkew1.ToDouble(), matrix.scaleY.ToDouble(),
                  static_cast<double>(matrix.translateX.value),
                  static_cast<double>(matrix.translateY.value)};
}

// The result applies `inner` first and this transform second. A scale by 2 after a move by 10
// moves by 20.
Affine Affine::After(const Affine& inner) const {
    return Affine{a * inner.a + c * inner.b,         b * inner.a + d * inner.b,
                  a * inner.c + c * inner.d,         b * inner.c + d * inner.d,
                  a * inner.tx + c * inner.ty + tx,  b * inner.tx + d * inner.ty + ty};
}

std::optional<Affine> Affine::Inverse() const {
    const double determinant = a * d - b * c;
    // A matrix that flattens everything to a line or point cannot be undone, and dividing by its
    // determinant would give huge or infinite values.
    if (std::fabs(determinant) < 1e-12) {
        return std::nullopt;
    }
    Affine inverse{d / determinant, -b / determinant, -c / determinant, a / determinant, 0, 0};
    // Uses the inverted scale: scale 2 with a move of 10 inverts to scale 0.5 with a move of -5,
    // taking 30 back to 10.
    inverse.tx = -(inverse.a * tx + inverse.c * ty);
    inverse.ty = -(inverse.b * tx + inverse.d * ty);
    return inverse;
}

void Affine::Apply(double& x, double& y) const {
    // Held aside because the y line still needs the old x.
    const double mappedX = a * x + c * y + tx;
    y = b * x + d * y + ty;
    x = mappedX;
}

void TwipsBounds::Add(double x, double y) {
    // The first point replaces the starting values, so the origin is not drawn into the box.
    if (empty) {
        left = right = x;
        top = bottom = y;
        empty = false;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

void TwipsBounds::AddMapped(const TwipsBounds& other, const Affine& transform) {
    if (other.empty) {
        return;
    }
    // All four corners are needed, as a rotation can make any of them the outermost. A quarter
    // turn takes 0..10 by 0..4 to -4..0 by 0..10.
    for (const auto& [x0, y0] : {std::pair{other.left, other.top}, std::pair{other.right, other.top},
                                 std::pair{other.left, other.bottom},
                                 std::pair{other.right, other.bottom}}) {
        double x = x0;
        double y = y0;
        transform.Apply(x, y);
        Add(x, y);
    }
}

bool TwipsBounds::Contains(double x, double y) const {
    return !empty && x >= left && x <= right && y >= top && y <= bottom;
}

Affine StageTransformOf(const MovieClip& clip) {
    return clip.Owner() ? StageTransformOf(*clip.Owner()) : Affine{};
}

Affine StageTransformOf(const DisplayObject& object) {
    const Affine own = Affine::From(object.Properties().matrix);
    // The object's own matrix acts first, then those of its parents outwards.
    return object.Parent() ? StageTransformOf(*object.Parent()).After(own) : own;
}

namespace {

TwipsBounds FromRect(const SwfRect& rect) {
    TwipsBounds bounds;
    bounds.Add(rect.xMin.value, rect.yMin.value);
    bounds.Add(rect.xMax.value, rect.yMax.value);
    return bounds;
}

}  // namespace

TwipsBounds LocalBoundsOf(const DisplayObject& object, const MovieModel& model) {
    // The object's own matrix is left out here; the clip overload applies it when it adds the
    // child.
    if (object.Clip() != nullptr) {
        return LocalBoundsOf(*object.Clip(), model);
    }
    const uint16_t id = object.CharacterId();
    if (const auto* shape = model.Find<ShapeCharacter>(id)) {
        return FromRect(shape->bounds);
    }
    if (const auto* morph = model.Find<MorphShapeCharacter>(id)) {
        return FromRect(morph->BoundsAt(object.Properties().ratio));
    }
    if (const auto* text = model.Find<TextCharacter>(id)) {
        return FromRect(text->bounds);
    }
    if (const auto* edit = model.Find<EditTextCharacter>(id)) {
        return FromRect(edit->bounds);
    }
    // An id of no known kind gives empty bounds, which AddMapped skips.
    return {};
}

TwipsBounds LocalBoundsOf(const MovieClip& clip, const MovieModel& model) {
    TwipsBounds bounds;
    for (const auto& [depth, child] : clip.Objects()) {
        bounds.AddMapped(LocalBoundsOf(*child, model), Affine::From(child->Properties().matrix));
    }
    return bounds;
}

}  // namespace tarveny
