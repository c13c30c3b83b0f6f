/*
 * Picks a free file name for a screen saver program and makes an installed one current for
 * xscreensaver and the system settings.
 */
#include "platform/screensaver/screen_saver_install.h"

#include <filesystem>

#include "platform/folders.h"
#include "platform/screensaver/xscreensaver_programs.h"
#include "platform/system_ini.h"

namespace tarveny {

std::string NextScreenSaverPath() {
    const std::filesystem::path folder = std::filesystem::path(UserContentFolder()) / "ScreenSavers";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // With ss-1.run and ss-3.run present this returns ss-2.run. The name is not reserved: until
    // the file is made, another call returns it again.
    for (int number = 1;; ++number) {
        const std::filesystem::path path = folder / ("ss-" + std::to_string(number) + ".run");
        if (!std::filesystem::exists(path, ignored)) {
            return path.string();
        }
    }
}

bool RegisterScreenSaver(std::string_view name, const std::string& path) {
    const XScreenSaverPrograms programs(XScreenSaverPrograms::UserConfigPath(),
                                        XScreenSaverPrograms::kSystemDefaultsPath);
    return programs.Register(name, path) && InstallScreenSaver(path);
}

}  // namespace tarveny
