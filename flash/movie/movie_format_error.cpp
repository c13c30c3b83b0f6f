#include "flash/movie/movie_format_error.h"

#include <string>

namespace tarveny {

void RequireInside(const SwfBitReader& reader, const char* record) {
    if (reader.PastEnd()) {
        // Appending, not operator+: gcc 12's -O2 bounds warning misreads the string sum.
        std::string message(record);
        message.append(": the fields run past the end");
        throw MovieFormatError(message);
    }
}

}  // namespace tarveny
