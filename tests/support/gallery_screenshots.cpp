/*
 * Builds each named gallery window, grabs its picture and checks the size and the probed colours.
 */
#include "tests/support/gallery_screenshots.h"

#include <QWidget>

#include <memory>

#include "ui/gallery/gallery_entries.h"

namespace tarveny::test {

void ExpectGalleryScreenshots(std::span<const GalleryScreenshotCase> cases) {
    for (const GalleryScreenshotCase& screenshot : cases) {
        SCOPED_TRACE(screenshot.entry);
        const GalleryEntry* entry = FindGalleryEntry(screenshot.entry);
        // A missing entry returns from the function, so the cases after it are not checked.
        ASSERT_NE(entry, nullptr);
        std::unique_ptr<QWidget> window = entry->build();
        const QImage image = ShowAndGrab(*window, screenshot.entry);
        const double scale = ScreenScale();
        // A width of 201 at scale 1.5 expects 301, as the cast drops the fraction.
        EXPECT_EQ(image.width(), static_cast<int>(window->width() * scale));
        EXPECT_EQ(image.height(), static_cast<int>(window->height() * scale));
        EXPECT_TRUE(ShowsColors(image, screenshot.probes));
    }
}

}  // namespace tarveny::test
