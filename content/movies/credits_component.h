#pragma once

#include <cstdint>

#include "content/art/vector_art.h"
#include "content/movies/component_movie.h"
#include "content/movies/text_line.h"

namespace tarveny {

enum class CreditsStyle : uint8_t {
    None = 1,      // ends at once
    ScrollLeftUp,  // the credits rise from the lower right towards the upper left
    Roll,          // the credits roll up the middle of the stage
    FadeOut,       // the credits fade in, stay, and fade out
};

// A credits component: when kvOn turns to kPlay it shows "Directed by", "Starring",
// "Music by" and "Song" with _root's kvDirectBy, kvStarring, kvMusicBy and kvSongTitle
// (leaving out the empty ones), and calls _root.kvCreditsDone() at its end; with kStill it
// shows them at once. kvSetColor sets the text colour.
ComponentWriter CreditsComponent(CreditsStyle style, const TextLook& look);
// A still for the thumbnail.
VectorArt CreditsPicture(CreditsStyle style, ArtColor textColor);

}  // namespace tarveny
