#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// The screen savers of xscreensaver, the one screen-saver daemon on Linux desktops that runs
// other programs as screen savers (GNOME and KDE run none).
//
// "~/.xscreensaver" holds X resources; its "programs:" value lists one program a line
// ("label" command, entries ending in a literal "\n" and a backslash), "selected:" the
// 0-based entry shown in mode "one". Registering edits only those three resources: every
// other line stays byte for byte.
class XScreenSaverPrograms {
public:
    // The user's file and the system's defaults (whose program list a new file starts
    // from, so that the other screen savers stay offered).
    static std::string UserConfigPath();
    static constexpr const char* kSystemDefaultsPath = "/etc/X11/app-defaults/XScreenSaver";

    XScreenSaverPrograms(std::string configPath, std::string systemDefaultsPath);

    // Adds the program, or replaces the entry of the same path, as
    // "Tarveny: <name>"  '<path>' --screensaver, and selects it in mode "one". The path is
    // single-quoted (entries may run through /bin/sh); the name only labels the entry (its
    // quotes and backslashes dropped). The file is replaced atomically; false, keeping the
    // old file, when it cannot be written or the path holds a line break.
    bool Register(std::string_view name, std::string_view programPath) const;

private:
    std::string configPath_;
    std::string systemDefaultsPath_;
};

// The text of the file with the program registered; nothing for a path with a line break.
// A missing file (nullopt) starts from the program list of the system defaults' text.
std::optional<std::string> RegisterXScreenSaverProgram(
    const std::optional<std::string>& config, std::string_view systemDefaults,
    std::string_view name, std::string_view programPath);

// Whether xscreensaver is installed (on PATH), and whether its daemon answers.
bool IsXScreenSaverInstalled();
bool IsXScreenSaverRunning();

}  // namespace tarveny
