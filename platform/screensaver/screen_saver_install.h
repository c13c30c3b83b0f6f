#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// Where installed screen savers live: the program folder's "ScreenSavers/ss-<n>.run", the
// first such name not taken yet (its folder made).
std::string NextScreenSaverPath();

// Makes the installed program the screen saver: registered and selected in xscreensaver
// (named "Tarveny: <name>") and recorded as the system's screen saver, switched on. False
// when either file could not be written.
bool RegisterScreenSaver(std::string_view name, const std::string& path);

}  // namespace tarveny
