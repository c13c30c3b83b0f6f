#pragma once

#include <string>

#include "core/color/color_ref.h"

namespace tarveny {

// A colour as the movies read it: six lower-case hexadecimal digits, red, green, blue
// ("ff0000" for red).
std::string MovieColorText(ColorRef color);

}  // namespace tarveny
