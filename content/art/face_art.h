#pragma once

#include <cstdint>

#include "content/art/vector_art.h"

namespace tarveny::art {

// Things to put on faces, and cartoon portraits, each drawn around the origin.

enum class GlassesStyle : uint8_t { Round = 1, Star, Heart };

VectorArt Glasses(GlassesStyle style);
VectorArt Moustache();
VectorArt ClownNose();
VectorArt TopHat();
VectorArt Crown();

// A cartoon head and shoulders for the face library, about 200 pixels tall.
struct PortraitLook {
    ArtColor skin;
    ArtColor hair;
    ArtColor shirt;
    int hairStyle = 0;  // 0 short, 1 long, 2 curly, 3 bun
    bool smiling = true;
};
VectorArt Portrait(const PortraitLook& look);

}  // namespace tarveny::art
