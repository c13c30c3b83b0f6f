#pragma once

#include <cstdint>
#include <vector>

#include "content/art/vector_art.h"
#include "content/movies/component_movie.h"

namespace tarveny {

enum class BackgroundStyle : uint8_t {
    Clouds = 1,      // Stylish: a sky with drifting clouds
    Bubbles,         // Stylish: rising soap bubbles
    Circles,         // Pattern: rows of rings
    Diamonds,        // Pattern: a lattice of diamonds
    LinearGradient,  // Gradient: light at the top, shade at the bottom
    RadialGradient,  // Gradient: light in the middle, darker corners
};

// A piece of art that crosses the stage and comes back on the other side, perhaps turning
// and glinting on its way.
struct DriftingPiece {
    VectorArt art;
    ArtPoint start;
    ArtPoint step;        // pixels per frame
    double spin = 0;      // degrees per frame
    double twinkle = 0;   // 0..1: how far its alpha dips as it glints
};

// A background: the whole stage (or another area from the origin) in a colour (clip
// "tint", which kvSetColor colours), art over it, and pieces drifting over that.
ComponentWriter SceneBackground(ArtColor color, VectorArt overlay, std::vector<DriftingPiece> pieces,
                                double width = kStageWidth, double height = kStageHeight);
// How such a background looks at rest.
VectorArt ScenePicture(ArtColor color, const VectorArt& overlay, const std::vector<DriftingPiece>& pieces);

// A background component: the style's light, pattern or moving art over the colour.
ComponentWriter BackgroundComponent(BackgroundStyle style, ArtColor color);
// How it looks at rest, on the stage.
VectorArt BackgroundPicture(BackgroundStyle style, ArtColor color);

}  // namespace tarveny
