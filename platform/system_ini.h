#pragma once

#include <filesystem>
#include <string>

namespace tarveny {

// "system.ini", the system settings file of which the program uses the screen saver of
// the section "boot": a second INI file beside the application's profile (ConfigFolder()).
std::filesystem::path SystemIniFile();

// Records the program as the screen saver ("SCRNSAVE.EXE" of section "boot") and switches
// the screen saver on ("ScreenSaveActive" of section "Desktop"); an empty path leaves no
// screen saver installed and switches it off. False when the file cannot be written.
bool InstallScreenSaver(const std::string& path);

// The recorded screen saver, empty when none is.
std::string GetInstalledScreenSaver();

// Whether the recorded screen saver is switched on.
bool IsScreenSaverActive();

}  // namespace tarveny
