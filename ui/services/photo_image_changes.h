#pragma once

#include <cstdint>

namespace tarveny {

// The program-wide "a photo's pixels changed" state, as a change counter: setting the
// state increments it, and each view that shows a photo remembers the count it drew at,
// so every view redraws once after a change (a single flag cleared by the first view
// would leave the others showing old pixels). Safe from any thread.
uint64_t PhotoImageChangeCount();
void SetPhotoImageChanged();

}  // namespace tarveny
