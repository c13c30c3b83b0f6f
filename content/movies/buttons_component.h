#pragma once

#include "content/art/frame_art.h"
#include "content/movies/component_movie.h"

namespace tarveny {

// A buttons component: "previous" and "next" in the stage's lower right corner, calling
// _root.kvPrev() and _root.kvNext(); kvSetColor colours them. They grow a little under the
// mouse.
ComponentWriter ButtonsComponent(art::ButtonStyle style, ArtColor color);
// Both buttons side by side, for the thumbnail.
VectorArt ButtonsPicture(art::ButtonStyle style, ArtColor color);

}  // namespace tarveny
