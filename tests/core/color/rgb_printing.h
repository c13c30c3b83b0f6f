#pragma once

#include <ostream>

#include "core/color/color_ref.h"

namespace tarveny {

// Lets GoogleTest show a colour as "(red, green, blue)" in failure messages; it must live
// in the colour's own namespace to be found.
inline void PrintTo(const Rgb& color, std::ostream* out) {
    *out << "(" << int(color.red) << ", " << int(color.green) << ", " << int(color.blue) << ")";
}

}  // namespace tarveny
