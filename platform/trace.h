#pragma once

#include <string_view>

namespace tarveny {

// Receives the IN/OUT/Mark texts of the main classes. Nothing is written anywhere:
// the texts exist so that a debugger break point has a place to stop.
void Trace(std::string_view text);

}  // namespace tarveny
