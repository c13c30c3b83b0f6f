/*
 * Turns pixel positions, scales and angles into SWF matrices, and places characters on a timeline
 * with them.
 */
#include "content/movies/stage_placement.h"

#include <cmath>
#include <numbers>

namespace tarveny {

SwfMatrix PlacementMatrix(double x, double y, double scaleX, double scaleY, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    SwfMatrix matrix;
    // With scales 2 and 1 at 90 degrees the four terms are 0, 2, -1 and 0: the x axis points down
    // at double length, clockwise because y grows downwards.
    matrix.scaleX = Fixed16::FromDouble(scaleX * std::cos(radians));
    matrix.rotateSkew0 = Fixed16::FromDouble(scaleX * std::sin(radians));
    matrix.rotateSkew1 = Fixed16::FromDouble(-scaleY * std::sin(radians));
    matrix.scaleY = Fixed16::FromDouble(scaleY * std::cos(radians));
    // Rounds to the nearest twip; the cast alone would cut towards zero.
    matrix.translateX = Twips{static_cast<int32_t>(std::lround(x * Twips::kPerPixel))};
    matrix.translateY = Twips{static_cast<int32_t>(std::lround(y * Twips::kPerPixel))};
    return matrix;
}

void PlaceAt(SwfTimeline& timeline, uint16_t depth, uint16_t characterId, const SwfMatrix& matrix,
             const std::string& name, std::vector<SwfClipAction> clipActions) {
    SwfPlaceObject place;
    place.depth = depth;
    place.characterId = characterId;
    // A default matrix or empty name is left unset in the tag.
    if (matrix != SwfMatrix{}) {
        place.matrix = matrix;
    }
    if (!name.empty()) {
        place.name = name;
    }
    place.clipActions = std::move(clipActions);
    timeline.Add(PlaceObject2(place));
}

}  // namespace tarveny
