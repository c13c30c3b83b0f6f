#pragma once

// The player page's pure rules: where the movie goes in its area, and how the title reads.

#include <string>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// The movie's design size.
inline constexpr int32_t kMovieWidth = 732;
inline constexpr int32_t kMovieHeight = 549;

// The movie's rectangle in the area: its design size when the area holds it, else the
// largest rectangle of its proportions that fits (whole pixels, truncated), centred and
// kept inside the area.
PixelRect FitMovieInArea(const PixelRect& area);

// The title as the player shows it: every "_" a blank, and a title of more than 60
// characters cut to its first 60 followed by "...". Characters are whole UTF-8 characters.
std::string PlayerTitle(const std::string& title);

}  // namespace tarveny
