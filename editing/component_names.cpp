/*
 * Turns a component's file path into readable text, so "styles/big_red.swf" is shown as "big red".
 */
#include "editing/component_names.h"

#include <algorithm>

#include "core/files/path_names.h"

namespace tarveny {

std::string ComponentDisplayName(std::string_view file) {
    std::string name = RemoveExtension(GetFileName(file));
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

}  // namespace tarveny
