#pragma once

// Where the main window goes at start-up and where it returns when it leaves the
// maximised state, from the "GUI" values of the profile, as pure functions. The desktop is
// the available area of the window's screen; the taskbar allowance is the skinned window's.

#include <cstdint>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class Profile;

struct StartGeometry {
    // Where the window opens.
    PixelRect window;
    // Where it goes when it leaves the maximised state.
    PixelRect restore;
    // "Max" was exactly 1: the first tick maximises the window.
    bool startMaximized = false;
};

// The geometry of the window's creation. Values that would put the window beyond the
// desktop fall back to the minimum size at the desktop's left or top edge.
StartGeometry ComputeStartGeometry(const Profile& profile, const PixelRect& desktop,
                                   int32_t minimumWidth, int32_t minimumHeight);

// The restore rectangle of the first tick, once the window was maximised: 8/10 of a
// desktop larger than 800 × 600 (else the minimum size), centred and raised by half the
// taskbar allowance, unless the profile holds one.
PixelRect ComputeFirstTickRestoreRect(const Profile& profile, const PixelRect& desktop,
                                      int32_t minimumWidth, int32_t minimumHeight);

// The values "GUI" keeps when the window closes.
void StoreWindowGeometry(Profile& profile, const PixelRect& window, const PixelRect& restore,
                         bool maximized);

}  // namespace tarveny
