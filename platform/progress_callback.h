#pragma once

#include <functional>
#include <string>

namespace tarveny {

// Progress of a long operation: the fraction done (0.0 to 1.0) and a text for the user.
// Returning false asks the operation to stop; an operation that stops reports failure.
using ProgressCallback = std::function<bool(double fraction, const std::string& text)>;

}  // namespace tarveny
