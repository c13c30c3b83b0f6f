#pragma once

#include <cstdint>
#include <span>

namespace tarveny {

class CDC;

// Turns a packed bitmap grey in place at 0.30 R + 0.59 G + 0.11 B (whole percent, rounded
// down): 24-bit pixels, 16-bit 5-5-5 pixels (on their 5-bit values), or the colour table of
// a palette bitmap. False, nothing changed, for a block that does not hold its bitmap or a
// depth without either (32 bits).
bool GreyDib(std::span<uint8_t> dib);

// Greys the bitmap, then draws it at (0, 0) at its own size. False when it cannot be greyed
// or drawn.
bool DrawDibGrey(CDC& dc, std::span<uint8_t> dib);

}  // namespace tarveny
