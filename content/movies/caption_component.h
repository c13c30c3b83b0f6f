#pragma once

#include "content/movies/component_movie.h"
#include "content/movies/text_line.h"

namespace tarveny {

// A font component: the caption of the photo shown (_root.kvCaption) in the component's
// font, centred under _root.kvPhotoRect; kvSetColor sets its colour.
ComponentWriter CaptionComponent(const TextLook& look);

}  // namespace tarveny
