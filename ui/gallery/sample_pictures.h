#pragma once

#include <QImage>

#include "core/picture/picture.h"

namespace tarveny {

// The picture of an image drawn in code.
void PictureOfImage(const QImage& image, Picture& picture);
// A landscape drawn in code: sky, sun, hills.
void SamplePhoto(int width, int height, Picture& photo);

}  // namespace tarveny
