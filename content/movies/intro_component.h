#pragma once

#include <cstdint>

#include "content/art/vector_art.h"
#include "content/movies/component_movie.h"
#include "content/movies/text_line.h"

namespace tarveny {

enum class IntroStyle : uint8_t {
    None = 1,  // ends at once
    Fade,      // the title rises and fades in, then the names
    Curtain,   // a stage curtain opens on the title
    ZoomIn,    // the title zooms in from far away
};

// An intro component: when kvOn turns to kPlay it shows _root's kvTitle, then "Directed by"
// kvDirectBy and "Starring" kvStarring, and calls _root.kvIntroDone() at its end; with
// kStill it shows its last picture at once. kvSetColor sets the text colour.
ComponentWriter IntroComponent(IntroStyle style, const TextLook& titleLook);
// A still for the thumbnail: the intro's setting, with bars standing for the texts.
VectorArt IntroPicture(IntroStyle style, ArtColor textColor);

}  // namespace tarveny
