#pragma once

#include <cstdint>
#include <vector>

namespace tarveny::test {

// A JPEG file (JFIF, baseline, 4:2:0) of a picture drawn in code: a colour gradient with a
// dark diagonal band, so that its size depends on its content.
std::vector<uint8_t> MakeTestJpeg(int width, int height, int quality = 85);

}  // namespace tarveny::test
