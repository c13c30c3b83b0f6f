/*
 * Turns a read past the end into an exception that names the record.
 */
#include "flash/movie/movie_format_error.h"

#include <string>

namespace tarveny {

void RequireInside(const SwfBitReader& reader, const char* record) {
    if (reader.PastEnd()) {
        throw MovieFormatError(std::string(record) + ": the fields run past the end");
    }
}

}  // namespace tarveny
