#pragma once

namespace tarveny {

// Before the application object: on a Wayland desktop with no platform chosen, the X11
// platform is taken, since pop-ups placed at screen points, the own sizing and the drag
// images place top-level windows themselves.
void ChooseWindowPlatform();

// After the application object: the Fusion style on every desktop, so the look does not
// depend on the desktop's theme, and the window layer's event filter.
void PrepareUiApplication();

// The bits per pixel of the primary screen; 0 without a screen.
int GetScreenColorDepth();

}  // namespace tarveny
