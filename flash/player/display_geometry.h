#pragma once

#include <optional>

#include "core/swf/swf_records.h"
#include "flash/movie/movie_model.h"
#include "flash/player/display_object.h"
#include "flash/player/movie_clip.h"

namespace tarveny {

// A 2-D affine map in twips: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine From(const SwfMatrix& matrix);
    // This map after `inner`: first inner, then this.
    Affine After(const Affine& inner) const;
    std::optional<Affine> Inverse() const;
    void Apply(double& x, double& y) const;
};

// A rectangle in twips; empty when nothing was added.
struct TwipsBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty = true;

    void Add(double x, double y);
    // The corners of another rectangle mapped by a transform.
    void AddMapped(const TwipsBounds& other, const Affine& transform);
    bool Contains(double x, double y) const;
};

// The map from a clip's coordinates to the stage's (the root's): its owners' matrices.
Affine StageTransformOf(const MovieClip& clip);
// The same for an object: its parent's map after its own matrix.
Affine StageTransformOf(const DisplayObject& object);
// What an object covers in its own coordinates: shape and text bounds, and for clips
// the union of their children's.
TwipsBounds LocalBoundsOf(const DisplayObject& object, const MovieModel& model);
TwipsBounds LocalBoundsOf(const MovieClip& clip, const MovieModel& model);

}  // namespace tarveny
