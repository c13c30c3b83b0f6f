#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <span>
#include <string>

class QWidget;

namespace tarveny::test {

// A colour expected at a point of a window, in logical pixels.
struct ColorProbe {
    QPoint point;
    // A colour value: red in the low byte.
    uint32_t color = 0;
    // The largest difference allowed in each channel.
    int tolerance = 0;
    const char* what = "";
};

// The screen scale the tests run at (QT_SCALE_FACTOR; 1 without it).
double ScreenScale();

// Shows the window as a real top-level window (offscreen), lets it paint, renders it and
// saves the picture as screenshots/ui/NAME.png in the build folder (NAME@2x.png at scale
// 2). The picture has the window's size times the screen scale.
QImage ShowAndGrab(QWidget& window, const std::string& name);

// Every probe's colour is found at its point scaled by the picture's scale.
::testing::AssertionResult ShowsColors(const QImage& image, std::span<const ColorProbe> probes);

// The colour value of a picture's pixel at a logical point.
uint32_t ColorAt(const QImage& image, QPoint logical);

}  // namespace tarveny::test
