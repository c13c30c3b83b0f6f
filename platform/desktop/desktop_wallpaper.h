#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarveny {

enum class WallpaperPosition { Stretched = 1, Tiled, Centered };

// Makes the picture file the desktop's wallpaper with the desktop's own setter, chosen by
// XDG_CURRENT_DESKTOP (colon-separated names, any case): gsettings on GNOME, Unity, Budgie,
// Pantheon, Cinnamon and MATE, the Plasma shell's script on KDE, xfconf-query on every Xfce
// monitor, else the desktop portal (which takes no position). Each step is a program
// started with an argument list while the windows keep painting.
//
// Returns 0 on success; the exit status of the first step that fails, which stops the
// rest; -1 when a program cannot be started or no setter applies.
int32_t SetDesktopWallpaper(const std::string& path, WallpaperPosition position);

// Text forms the setters need, exposed for tests.
// A GVariant string literal: in single quotes, with ' and \ escaped.
std::string GVariantStringLiteral(std::string_view text);
// A JSON (and JavaScript) string literal in double quotes.
std::string JsonStringLiteral(std::string_view text);
// The percent-encoded file:// URI of an absolute path.
std::string FileUri(const std::string& path);

}  // namespace tarveny
