#pragma once

#include "content/art/vector_art.h"
#include "content/movies/component_movie.h"
#include "content/movies/photo_rect.h"

namespace tarveny {

// A layout component: puts the rectangle into _root.kvPhotoRect and lays a soft shadow
// where the photo will stand.
ComponentWriter LayoutComponent(const StagePhotoRect& rect);
// The stage with the photo's place and a caption line, for its thumbnail.
VectorArt LayoutPicture(const StagePhotoRect& rect);
// The shadow alone, around the rectangle.
VectorArt PhotoShadow(const StagePhotoRect& rect);

}  // namespace tarveny
