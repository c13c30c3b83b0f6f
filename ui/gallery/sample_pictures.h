#pragma once

#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/picture.h"

namespace tarveny {

// The picture of an image drawn in code.
void PictureOfImage(const QImage& image, Picture& picture);
// A landscape drawn in code: sky, sun, hills.
void SamplePhoto(int width, int height, Picture& photo);
// A folder of sample files that lives as long as the gallery.
const QTemporaryDir& SampleFolder();
// Writes the bytes as a file of that name in a folder that lives as long as the gallery;
// its path.
std::string WriteSampleFile(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace tarveny
