#pragma once

#include <string>
#include <string_view>

namespace tarveny {

// The name a component file is shown by in the editors' labels and menus: the file's name
// (after the last "/" or "\") without its extension, each "_" shown as a blank. Empty for
// an empty path.
std::string ComponentDisplayName(std::string_view file);

}  // namespace tarveny
