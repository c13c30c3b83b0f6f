/*
 * Turns the window values in the profile into rectangles and writes them back at closing.
 * ComputeStartGeometry gives the opening rectangle, a restore rectangle and the maximise flag;
 * ComputeFirstTickRestoreRect gives a new restore rectangle once the window is maximised. Both
 * read through ReadRestoreRect, where stored values win over centred defaults. StoreWindowGeometry
 * writes the same keys, so the next start reads what the last close left.
 */
#include "app/window_geometry.h"

#include "platform/profile.h"
#include "ui/dialogs/skin_geometry.h"

namespace tarveny {
namespace {

constexpr const char* kSection = "GUI";

// Each value falls back on its own, and the centring uses the passed size, not a stored one. On a
// desktop from 0 to 1920 with width 800 the default left is 960 - 400 = 560.
PixelRect ReadRestoreRect(const Profile& profile, const PixelRect& desktop, int32_t width,
                          int32_t height, int32_t raise) {
    const int32_t left =
        profile.GetInt(kSection, "RLeft", (desktop.left + desktop.right) / 2 - width / 2);
    const int32_t top =
        profile.GetInt(kSection, "RTop", (desktop.top + desktop.bottom) / 2 - height / 2 - raise);
    return PixelRect::FromSize(left, top, profile.GetInt(kSection, "RWidth", width),
                               profile.GetInt(kSection, "RHeight", height));
}

}  // namespace

StartGeometry ComputeStartGeometry(const Profile& profile, const PixelRect& desktop,
                                   int32_t minimumWidth, int32_t minimumHeight) {
    int32_t left = profile.GetInt(kSection, "Left", desktop.left);
    int32_t top = profile.GetInt(kSection, "Top", desktop.top);
    int32_t width = profile.GetInt(kSection, "Width", desktop.Width());
    int32_t height = profile.GetInt(kSection, "Height", desktop.Height() - kTaskbarAllowance);
    StartGeometry geometry;
    geometry.restore =
        ReadRestoreRect(profile, desktop, minimumWidth, minimumHeight, kTaskbarAllowance);
    // A missing value counts as 1, so a first start maximises. Any other nonzero value fills the
    // same area without asking for the maximised state.
    const int32_t max = profile.GetInt(kSection, "Max", 1);
    geometry.startMaximized = max == 1;
    if (max != 0) {
        left = desktop.left;
        top = desktop.top;
        width = desktop.Width();
        height = desktop.Height() - kTaskbarAllowance;
    }
    // Sums in 64 bits: the profile may hold any value.
    if (int64_t{left} + width > desktop.right) {
        left = desktop.left;
        width = minimumWidth;
    }
    if (int64_t{top} + height > desktop.bottom) {
        top = desktop.top;
        height = minimumHeight;
    }
    geometry.window = PixelRect::FromSize(left, top, width, height);
    return geometry;
}

PixelRect ComputeFirstTickRestoreRect(const Profile& profile, const PixelRect& desktop,
                                      int32_t minimumWidth, int32_t minimumHeight) {
    int32_t width = minimumWidth;
    int32_t height = minimumHeight;
    // Both sides must be larger: 1920 by 1080 gives 1536 by 864, while exactly 800 by 600 keeps
    // the minimum size.
    if (desktop.Width() > 800 && desktop.Height() > 600) {
        width = desktop.Width() * 8 / 10;
        height = desktop.Height() * 8 / 10;
    }
    return ReadRestoreRect(profile, desktop, width, height, kTaskbarAllowance / 2);
}

void StoreWindowGeometry(Profile& profile, const PixelRect& window, const PixelRect& restore,
                         bool maximized) {
    profile.SetInt(kSection, "RLeft", restore.left);
    profile.SetInt(kSection, "RTop", restore.top);
    profile.SetInt(kSection, "RWidth", restore.Width());
    profile.SetInt(kSection, "RHeight", restore.Height());
    profile.SetInt(kSection, "Left", window.left);
    profile.SetInt(kSection, "Top", window.top);
    profile.SetInt(kSection, "Width", window.Width());
    profile.SetInt(kSection, "Height", window.Height());
    profile.SetInt(kSection, "Max", maximized ? 1 : 0);
}

}  // namespace tarveny
