#pragma once

#include "content/art/vector_art.h"

namespace tarveny::art {

// Small symbols around the origin, about 60 pixels tall: what sound decorations show.

VectorArt Speaker();
VectorArt Microphone();
VectorArt MusicNote(ArtColor color);
VectorArt Bell();
// A round badge behind a symbol, so that it reads on any photo.
VectorArt Badge(ArtColor color, double radius = 32);

}  // namespace tarveny::art
