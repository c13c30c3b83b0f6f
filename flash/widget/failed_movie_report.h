#pragma once

#include <string_view>

namespace tarveny {

class CShockwaveFlash;

// What a page tells the user of a movie that the player refused or stopped.
inline constexpr std::string_view kMovieNotPlayedText = "This movie could not be played.";

// Makes a page that shows movies in the control report each one that fails (see
// CShockwaveFlash::MovieFailed) with an error box, shown after the control's call is done.
void ReportFailedMovies(CShockwaveFlash& flash);

}  // namespace tarveny
