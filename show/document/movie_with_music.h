#pragma once

#include <string>

namespace tarveny {

// Puts a music file (an MP3 or a music bundle) into a designer's movie as the sound of its
// last MP3 DefineSound, for the template creator. The result is a new movie in the scratch
// folder, which the caller deletes after loading it; or the movie path itself when nothing
// was done (no music file, no MP3 sound in the movie, music that cannot be taken, or a
// rewrite that failed). title and author receive the music's texts when it was taken.
std::string BuildMovieWithMusic(const std::string& moviePath, const std::string& musicPath,
                                std::string& title, std::string& author);

}  // namespace tarveny
