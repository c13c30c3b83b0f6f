#pragma once

#include "content/art/vector_art.h"

namespace tarveny::art {

// Weather and nature art, each drawn around the origin (pixels, y down).

VectorArt Cloud(double width = 120, ArtColor color = ArtColor::Hex(0xFFFFFF));
VectorArt Sun(double radius = 38);
// The rays of the sun alone, so that a movie can turn them.
VectorArt SunRays(double radius = 38);
VectorArt RainDrop(double height = 18);
VectorArt Snowflake(double radius = 22);
VectorArt Rainbow(double radius = 90);
VectorArt Flower(ArtColor petals, double radius = 30);
VectorArt Leaf(ArtColor color, double length = 40);
VectorArt Moon(double radius = 34);

}  // namespace tarveny::art
