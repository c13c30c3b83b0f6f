#pragma once

#include <string>

namespace tarveny {

class Picture;

// Appends the first frame (or page) of a picture file as a new last frame, with a delay of
// 20, as Picture::DuplicateLastFrame appends; a file of another size is centred on a white
// canvas of the picture's size first. A still picture becomes an animation of two frames.
// The current frame stays current. False, the picture unchanged, when the file does not
// load, the picture has no pixels, or the progress hook stops the centring.
bool AppendFrameFromFile(Picture& picture, const std::string& path);

}  // namespace tarveny
