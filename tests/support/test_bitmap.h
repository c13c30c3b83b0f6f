#pragma once

#include <array>
#include <cstdint>

#include "core/color/color_ref.h"

namespace tarveny::test {

// The bitmap resource the tests' executables embed (drawn at build time by
// make_test_bitmap): a 3 × 2 picture of six different colours, top row first.
inline constexpr int kTestBitmapId = 9001;
inline constexpr int kTestBitmapWidth = 3;
inline constexpr int kTestBitmapHeight = 2;
inline constexpr std::array<Rgb, 6> kTestBitmapPixels{Rgb{255, 0, 0},   Rgb{0, 255, 0},
                                                      Rgb{0, 0, 255},   Rgb{255, 255, 0},
                                                      Rgb{0, 255, 255}, Rgb{40, 50, 60}};

}  // namespace tarveny::test
