#pragma once

#include <stdexcept>

#include "core/swf/swf_bit_reader.h"

namespace tarveny {

// Thrown deep inside the movie's readers for data that contradicts itself; the tag walk
// catches it at the tag, counts the tag as malformed and goes on with the next one.
class MovieFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws MovieFormatError naming the record when a read went past the end of its bytes.
void RequireInside(const SwfBitReader& reader, const char* record);

}  // namespace tarveny
