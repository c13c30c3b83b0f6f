#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "flash/player/script_value.h"

namespace tarveny {

class ScriptEngine;
class MovieClip;

// The MovieClip class: the methods every clip has, and what the timeline actions share
// with them.

// Script depths start at the timeline's -16384; the display list counts from 0.
inline constexpr int32_t kScriptDepthOffset = 16384;

void InstallMovieClipClass(ScriptEngine& engine);

// The 0-based frame a value names in a clip: a 1-based number, a label, or a number as
// text; nothing when it names none.
std::optional<std::size_t> FrameOfValue(ScriptEngine& engine, MovieClip& clip,
                                        const ScriptValue& frame);
// gotoAndPlay (play true), gotoAndStop (false) or a plain goto (nothing).
void GotoFrameValue(ScriptEngine& engine, MovieClip& clip, const ScriptValue& frame,
                    std::optional<bool> play);
// duplicateMovieClip: a copy of a timeline clip beside it, with its clip actions.
void DuplicateClip(ScriptEngine& engine, MovieClip& source, const std::string& name,
                   double scriptDepth);
// removeMovieClip: only clips that scripts made or moved.
void RemoveClip(ScriptEngine& engine, MovieClip& clip);
// startDrag with an optional rectangle (left, top, right, bottom in the parent's pixels).
void StartDragging(ScriptEngine& engine, MovieClip& clip, bool lockCenter,
                   std::optional<std::array<double, 4>> constraint);
void StopDragging(ScriptEngine& engine);

}  // namespace tarveny
