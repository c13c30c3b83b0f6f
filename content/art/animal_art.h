#pragma once

#include "content/art/vector_art.h"

namespace tarveny::art {

// Animals, each drawn around the origin. Creatures that flap come in parts, so that a
// movie can move the wings alone.

VectorArt CatFace();
VectorArt DogFace();
VectorArt BunnyFace();
VectorArt BirdBody(ArtColor color);
// One wing with its root at the origin, reaching up and to the left.
VectorArt BirdWing(ArtColor color);
VectorArt ButterflyBody();
// One pair of wings on the left side, their root at the origin.
VectorArt ButterflyWing(ArtColor color);
VectorArt Bird(ArtColor color);
VectorArt Butterfly(ArtColor color);

}  // namespace tarveny::art
