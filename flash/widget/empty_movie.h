#pragma once

namespace tarveny {

class CShockwaveFlash;

// Shows the program's empty movie (bundle resource 250) in the control, with its menu off:
// the resource is written to a fresh preview file, loaded and the file deleted. False when
// the movie could not be written; the control is then blank.
bool LoadEmptyMovie(CShockwaveFlash& flash);

}  // namespace tarveny
