#pragma once

#include <QColor>
#include <QImage>

#include <cstdint>

namespace tarveny {

class CShockwaveFlash;

namespace test {

// The share of a picture's pixels within 40 of the colour in each channel.
double ShareOfColour(const QImage& picture, const QColor& colour);

// Ticks the player's movie by its tick slot until it raises FSCommand("start", photo),
// then for half a photo's time more, and gives the stage (732 x 549) as it shows then.
QImage StageHalfWayThroughPhoto(CShockwaveFlash& flash, int32_t photo, int32_t secondsPerPhoto);

}  // namespace test
}  // namespace tarveny
