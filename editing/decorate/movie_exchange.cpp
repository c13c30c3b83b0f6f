/*
 * Builds the names of the movie's variables for each place and converts their values between text
 * and numbers. Parsing goes through std::from_chars, which ignores the locale and reports failure
 * by a code, so unreadable text becomes -1 or an empty optional rather than an exception.
 */
#include "editing/decorate/movie_exchange.h"

#include <charconv>
#include <cmath>

#include "core/text/number_text.h"

namespace tarveny {
namespace {

constexpr float kNotPlacedValue = -100000.0f;

// The prefix "_root.pos", place 3 and the suffix "X" give "_root.pos3X".
std::string PlaceVariable(const char* prefix, int32_t place, const char* suffix) {
    return std::string(prefix) + std::to_string(place) + suffix;
}

// std::from_chars does not skip leading blanks, so " 3" would fail to parse without this. A text
// of blanks alone becomes empty and then fails as no number.
std::string_view WithoutLeadingBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

std::string PositionXVariable(int32_t place) {
    return PlaceVariable("_root.pos", place, "X");
}

std::string PositionYVariable(int32_t place) {
    return PlaceVariable("_root.pos", place, "Y");
}

std::string ScaleXVariable(int32_t place) {
    return PlaceVariable("_root.scale", place, "X");
}

std::string ScaleYVariable(int32_t place) {
    return PlaceVariable("_root.scale", place, "Y");
}

std::string RotationVariable(int32_t place) {
    return PlaceVariable("_root.rot", place, "");
}

// Text after the digits is ignored, so "3x" gives 3. A negative number such as "-4" comes back as
// it is, so callers test for >= 0 rather than for -1.
int32_t ParseSelectionText(std::string_view text) {
    const std::string_view number = WithoutLeadingBlanks(text);
    int32_t value = -1;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    return result.ec == std::errc() ? value : -1;
}

int32_t SelectedPlace(std::string_view text, int32_t usedPlaces) {
    const int32_t place = ParseSelectionText(text);
    return place >= 0 && place < kDecorationPlaces && place < usedPlaces ? place : -1;
}

std::optional<float> ParsePositionText(std::string_view text) {
    const std::string_view number = WithoutLeadingBlanks(text);
    float value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite test. -100000 is exact in a float,
    // so it can be compared with ==.
    if (result.ec != std::errc() || !std::isfinite(value) || value == kNotPlacedValue) {
        return std::nullopt;
    }
    return value;
}

std::string ScaleXText(float scale, bool flipped) {
    return FloatToText(flipped ? -scale : scale);
}

std::string ScaleYText(float scale) {
    return FloatToText(scale);
}

std::string RotationText(float degrees) {
    return FloatToText(degrees);
}

}  // namespace tarveny
