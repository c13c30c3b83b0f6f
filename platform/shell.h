#pragma once

#include <string>
#include <vector>

namespace tarveny {

// Opening documents, folders and addresses with the desktop, and starting programs.
// The parameters are an argument list, never a command line (see platform/process.h).

// The argument vector (program first) that opens the target:
// - an address with a scheme ("https:", "mailto:", "file:" ...), a folder, or a file that
//   is not a program: the desktop's opener, xdg-open, with the target alone (documents
//   take no parameters);
// - an executable program file (ELF or "#!" script), or a name found on PATH: the program
//   with the parameters.
// Empty when the target is none of these (a missing file, an empty text).
std::vector<std::string> ShellOpenCommand(const std::string& target,
                                          const std::vector<std::string>& parameters);

// Starts ShellOpenCommand without waiting; true when it started.
bool ShellOpen(const std::string& target, const std::vector<std::string>& parameters = {});

// Starts ShellOpenCommand and waits for it while the user interface stays alive and page
// timers are suspended (ProcessWait::KeepingUiAlive). True when it started, also when a
// request to quit the application ended the wait early; false when it could not start.
bool ShellOpenAndWait(const std::string& target, const std::vector<std::string>& parameters = {});

}  // namespace tarveny
