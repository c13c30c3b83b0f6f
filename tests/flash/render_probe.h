#pragma once

#include <QImage>

#include <cstdint>
#include <string>

#include "flash/player/swf_player.h"
#include "tests/support/ink_bounds.h"

// Reading back what the renderer drew.
namespace tarveny::test {

// The frame at that size. With TARVENY_SAVE_RENDERS set to a folder, the image is also
// saved there as <name>.png, to be looked at.
QImage RenderAt(const SwfPlayer& player, int width, int height, const std::string& name = "");

// 0xRRGGBB of a pixel.
uint32_t ColorAt(const QImage& image, int x, int y);
// True when each channel differs by at most the tolerance.
bool IsNear(uint32_t actual, uint32_t expected, int tolerance);
// Where the image differs from the colour.
InkBounds InkOf(const QImage& image, uint32_t background);

}  // namespace tarveny::test
