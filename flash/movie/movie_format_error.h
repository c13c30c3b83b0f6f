#pragma once

#include <stdexcept>

namespace tarveny {

// Thrown deep inside the movie's readers for data that contradicts itself; the tag walk
// catches it at the tag, counts the tag as malformed and goes on with the next one.
class MovieFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tarveny
