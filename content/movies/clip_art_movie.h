#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/art/vector_art.h"

namespace tarveny {

// How a clip-art decoration moves while its photo plays.
enum class ClipMotion : uint8_t {
    Still = 1,
    Bob,      // floats up and down
    Spin,     // turns round
    Pulse,    // swells and shrinks
    Twinkle,  // glints: swells and fades
    Sway,     // rocks to and fro
    Flap,     // beats its wings
    Fall,     // its pieces fall and start again at the top
};

struct ClipArtDesign {
    VectorArt art;  // drawn around the origin
    ClipMotion motion = ClipMotion::Still;
    // Flap: the left wing (the right one is its mirror image), its root at wingRoot.
    std::optional<VectorArt> wing;
    ArtPoint wingRoot;
    // Fall: the pieces, spread over the area around the origin.
    std::vector<VectorArt> pieces;
    double fallHeight = 160;
    // Hide_photo: while its photo plays, the template hides the photo.
    bool hidesPhoto = false;
};

// The decoration movie of a clip-art: SWF 6, the art in a clip named "art" at the origin,
// moved by its script while kvOn is kPlay and at rest otherwise.
std::vector<uint8_t> BuildClipArtMovie(const ClipArtDesign& design);

// The art the thumbnail shows: the art with its wings and pieces.
VectorArt ClipArtPicture(const ClipArtDesign& design);

}  // namespace tarveny
