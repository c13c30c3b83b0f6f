/*
 * Turns a photo rectangle into the comma-separated text that kvReadRect splits again.
 */
#include "content/movies/photo_rect.h"

#include <charconv>

namespace tarveny {
namespace {

// Locale-independent, shortest form: "126", "-4", "12.5".
std::string NumberText(double value) {
    // The shortest form of a double fits in 32 characters; to_chars writes no terminator, so
    // result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string StagePhotoRect::Text() const {
    return NumberText(x) + "," + NumberText(y) + "," + NumberText(width) + "," + NumberText(height) + "," +
           NumberText(rotation);
}

}  // namespace tarveny
