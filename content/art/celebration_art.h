#pragma once

#include "content/art/vector_art.h"

namespace tarveny::art {

// Party and love art, each drawn around the origin (pixels, y down).

VectorArt Star(ArtColor color, double radius = 40);
VectorArt Heart(ArtColor color, double width = 80);
// A balloon whose body is centred on the origin, its string hanging below.
VectorArt Balloon(ArtColor color, double height = 90);
VectorArt BalloonBunch();
VectorArt GiftBox(ArtColor box, ArtColor ribbon);
VectorArt PartyHat(ArtColor cone, ArtColor stripes);
VectorArt Cake();
// A four-pointed glint.
VectorArt Sparkle(ArtColor color, double radius = 20);
// A small rectangle or circle of confetti, turned.
VectorArt ConfettiPiece(ArtColor color, int shape, double degrees);
VectorArt Rose();
VectorArt Cupid();

}  // namespace tarveny::art
