#pragma once

#include <cstdint>
#include <vector>

namespace tarveny::test {

// A JPEG file (JFIF, baseline, 4:2:0) of a picture drawn in code: a colour gradient with a
// dark diagonal band, so that its size depends on its content.
std::vector<uint8_t> MakeTestJpeg(int width, int height, int quality = 85);

}  // namespace tarveny::test

namespace tarveny::test {

// The colours of the four quarters of a camera photo made by MakeCameraJpeg.
inline constexpr uint32_t kCameraTopLeft = 0x2020E0;      // red
inline constexpr uint32_t kCameraTopRight = 0x20C020;     // green
inline constexpr uint32_t kCameraBottomLeft = 0xE02020;   // blue
inline constexpr uint32_t kCameraBottomRight = 0x20E0E0;  // yellow

// A camera's JPEG file of an upright picture of uprightWidth × uprightHeight in four
// coloured quarters, its pixels stored turned as the EXIF orientation (1 to 8) says and
// the orientation written in an APP1 EXIF block, in Intel or Motorola byte order, as the
// first block after the start marker.
std::vector<uint8_t> MakeCameraJpeg(int uprightWidth, int uprightHeight, int orientation,
                                    bool littleEndian = false);

}  // namespace tarveny::test
