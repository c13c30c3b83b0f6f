#pragma once

#include "content/art/frame_art.h"
#include "content/movies/component_movie.h"
#include "content/movies/photo_rect.h"

namespace tarveny {

// A photo-frame component: four edges and four corners that lay themselves around
// _root.kvPhotoRect whenever it changes, turned with it; kvSetColor colours them.
ComponentWriter FrameComponent(art::FrameStyle style, ArtColor color);
// The frame around a rectangle, as the movie lays it out.
VectorArt FramePicture(art::FrameStyle style, ArtColor color, const StagePhotoRect& rect);

}  // namespace tarveny
