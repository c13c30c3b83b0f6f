#pragma once

#include <span>
#include <vector>

#include "tests/support/ui_screenshots.h"

namespace tarveny::test {

// A gallery entry and the colours its window shows at known points.
struct GalleryScreenshotCase {
    const char* entry;
    std::vector<ColorProbe> probes;
};

// Builds each entry, shows and grabs it at the screen scale the test runs at (saving its
// screenshot), and checks the picture's size and its probes.
void ExpectGalleryScreenshots(std::span<const GalleryScreenshotCase> cases);

}  // namespace tarveny::test
