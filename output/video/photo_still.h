#pragma once

#include <cstdint>

#include "core/picture/picture.h"

class QImage;

namespace tarveny {

class QuintaloeDoc;
class SwfPlayer;

inline constexpr int32_t kPhotoStillWidth = 732;
inline constexpr int32_t kPhotoStillHeight = 549;

// Brings a photo's one-photo movie, just loaded, to the picture that printing takes: the
// movie is told it plays for printing ("_root.movie" = "5"), steps until it sets "finish"
// (at most 10 seconds of its frames, for a movie that never does) and goes to its label
// "printing".
void StepToPrintingFrame(SwfPlayer& player);

// The still of a photo (0-based) of the show as the renderer draws it: 732 × 549, RGB32.
// A null image when the photo's one-photo movie cannot be built or loaded.
QImage RenderPhotoStill(QuintaloeDoc& document, int32_t photo);

// Makes `still` the picture of a photo (0-based) of the show, 732 × 549, rendered without a
// window from the photo's one-photo movie. False, the still left empty, when that movie
// cannot be built or loaded. Stills are rendered rather than grabbed from the screen, so a
// covered window or a desktop without a screen to grab still gives the photo.
bool TakePhotoStill(QuintaloeDoc& document, int32_t photo, Picture& still);

}  // namespace tarveny
