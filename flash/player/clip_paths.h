#pragma once

#include <string>
#include <string_view>

#include "flash/player/movie_clip.h"
#include "flash/player/script_value.h"

namespace tarveny {

class EventWork;

// Clips and variables named by paths (see variable_path.h), resolved from a clip.

MovieClip& RootOf(MovieClip& clip);
// The path of a clip in dot form from "_level0" ("_level0.mc.sub").
std::string DotPathOf(const MovieClip& clip);
// The path of a clip in slash form, as `_target` gives it ("/", "/mc/sub").
std::string SlashPathOf(const MovieClip& clip);
// The clip a target path names; nullptr when a step leads nowhere. With `work`, the path
// and the children looked at count as work of the event.
MovieClip* ResolveTargetClip(MovieClip& start, std::string_view target, EventWork* work = nullptr);
// The value of the variable a path names; nullptr when its clip or the variable is missing.
const ScriptValue* FindVariable(MovieClip& start, std::string_view path);
// What an edit text shows: its bound variable's value as text (nothing while that is
// unset), else its own text.
std::string ShownText(const MovieModel& model, const DisplayObject& editText);
// Sets the variable a path names; false when its clip is missing.
bool SetVariable(MovieClip& start, std::string_view path, ScriptValue value);

}  // namespace tarveny
