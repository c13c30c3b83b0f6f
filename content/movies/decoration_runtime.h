#pragma once

#include "authoring/swf/action_builder.h"

namespace tarveny {

// The watcher every decoration movie runs in its first frame: it stops its timeline and,
// each frame, compares its clip's kvOn with the value it saw last. A change to kStill or
// kPlay calls the movie's kvBegin(still); a change to kOff (or no kvOn at all) calls
// kvReset(); then kvStep() runs, every frame. The movie defines those three functions.
void AddDecorationRuntime(ActionBuilder& code);

}  // namespace tarveny
