#pragma once

#include <string>

namespace tarveny {

// The online-show manager, the program "velbrin" of the tools folder, started after the
// main menu signed in to the online account.

// True when the tools folder holds the manager as an executable file.
bool IsShowManagerInstalled();

// Starts the manager without waiting. Its arguments are the e-card server text, the
// account's user name and the passive-mode flag ("1" when "FTPDetails"/"QVPassive" is 1,
// else "0"), each one argument; the password goes as one line to its standard input, never
// on its command line. False when it is missing or did not start.
bool StartShowManager(const std::string& eCardServer);

}  // namespace tarveny
