#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarveny {

// The variables through which the decorate page and its photo's decoration movie talk.
// Numbers are written and read with "." whatever the locale.
namespace decoration_variables {
inline constexpr const char* kMovieMode = "_root.movie";
inline constexpr const char* kEditingMode = "5";
inline constexpr const char* kReady = "finish";
inline constexpr const char* kInsertLabel = "SpriteInsert";
inline constexpr const char* kSelection = "_root.kvcsel";
}  // namespace decoration_variables

// Each photo has ten decoration places.
inline constexpr int32_t kDecorationPlaces = 10;

std::string PositionXVariable(int32_t place);
std::string PositionYVariable(int32_t place);
std::string ScaleXVariable(int32_t place);
std::string ScaleYVariable(int32_t place);
std::string RotationVariable(int32_t place);

// The whole number at the start of "_root.kvcsel" (an optional blank may follow); -1 for
// an empty text, one that does not start with a number, or one too large for an int.
int32_t ParseSelectionText(std::string_view text);
// The selected place: the parsed number when it lies in 0..9 and below the photo's used
// places; -1 (none) otherwise.
int32_t SelectedPlace(std::string_view text, int32_t usedPlaces);

// A position read from the movie; nothing when the movie has not placed the decoration yet
// ("-100000") or the text is not a finite number.
std::optional<float> ParsePositionText(std::string_view text);
// The scale texts: X is negated for a flipped decoration, Y never.
std::string ScaleXText(float scale, bool flipped);
std::string ScaleYText(float scale);
std::string RotationText(float degrees);

}  // namespace tarveny
