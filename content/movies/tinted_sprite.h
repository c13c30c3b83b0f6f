#pragma once

#include <cstdint>

#include "content/art/frame_art.h"
#include "content/movies/movie_dictionary.h"

namespace tarveny {

// A sprite of a tinted piece: its flat part, in the colour, in a clip named "tint" (which a
// script colours with Color.setRGB), under the shade and whatever art goes on top.
uint16_t DefineTintedSprite(const art::TintedPiece& piece, ArtColor color, MovieDictionary& dictionary,
                            const VectorArt& onTop = {});

}  // namespace tarveny
