/*
 * Keeps the chosen screen saver and its on/off switch as two values in one INI file, opened
 * through a new IniProfile on each read or write.
 */
#include "platform/system_ini.h"

#include "platform/folders.h"
#include "platform/profile.h"

namespace tarveny {
namespace {

constexpr const char* kBootSection = "boot";
constexpr const char* kScreenSaverKey = "SCRNSAVE.EXE";
constexpr const char* kDesktopSection = "Desktop";
constexpr const char* kActiveKey = "ScreenSaveActive";

}  // namespace

std::filesystem::path SystemIniFile() { return std::filesystem::path(ConfigFolder()) / "system.ini"; }

bool InstallScreenSaver(const std::string& path) {
    IniProfile system(SystemIniFile());
    // The switch is written only after the path was stored, so a failed first write leaves it
    // unchanged.
    return system.SetString(kBootSection, kScreenSaverKey, path) &&
           system.SetInt(kDesktopSection, kActiveKey, path.empty() ? 0 : 1);
}

std::string GetInstalledScreenSaver() {
    return IniProfile(SystemIniFile()).GetString(kBootSection, kScreenSaverKey);
}

// A missing value counts as off.
bool IsScreenSaverActive() { return IniProfile(SystemIniFile()).GetInt(kDesktopSection, kActiveKey, 0) != 0; }

}  // namespace tarveny
