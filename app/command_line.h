#pragma once

#include <filesystem>
#include <string>

namespace tarveny {

// The show to open at start-up from the program's first argument: the argument as it
// stands when it names an existing file (a Linux name may hold a double quote); otherwise
// the argument with every double quote made a blank and blanks trimmed from both ends, when
// that names an existing file. A relative name is taken from the current folder. Empty
// when neither names a file (a folder is no show).
std::string StartupShowFromArgument(const std::string& argument,
                                    const std::filesystem::path& currentFolder);

}  // namespace tarveny
