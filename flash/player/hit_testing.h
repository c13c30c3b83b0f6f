#pragma once

#include <functional>

#include "flash/movie/movie_model.h"
#include "flash/player/display_object.h"
#include "flash/player/movie_clip.h"

namespace tarveny {

// What lies under a point of the stage (in twips): shapes by their fill contours and the
// winding rule, texts by their bounds, clips by their visible children, with masks
// respected. Buttons are hit by the characters of their hit state.

bool ObjectContains(const DisplayObject& object, const MovieModel& model, double x, double y);
// Whether any visible part of a clip covers the point.
bool ClipShapeContains(const MovieClip& clip, const MovieModel& model, double x, double y);
// The topmost clip (a sprite) whose drawing covers the point, other than `excluded` and
// what it holds; nullptr for none.
const MovieClip* TopmostClipAt(const MovieClip& root, const MovieModel& model, double x, double y,
                               const MovieClip* excluded);
// The topmost object that takes the mouse (as `takesMouse` decides for sprites; buttons
// always do) whose hit area covers the point; nullptr for none.
DisplayObject* TopmostMouseTarget(const MovieClip& root, const MovieModel& model, double x, double y,
                                  const std::function<bool(const DisplayObject&)>& takesMouse);

}  // namespace tarveny
