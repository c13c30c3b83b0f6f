// The gallery entries of the self-running viewer's own windows: the splash before a program's
// show, and the chooser of a disc's shows. Linked into the gallery as an object library; the
// viewer itself links no gallery.
#include <QBuffer>
#include <QImage>

#include <memory>

#include "core/package/show_output_settings.h"
#include "core/picture/picture.h"
#include "ui/gallery/gallery_entries.h"
#include "viewer/show_chooser.h"
#include "viewer/show_splash.h"

namespace tarveny {
namespace {

constexpr int kViewerSampleLogoWidth = 120;
constexpr int kViewerSampleLogoHeight = 80;

// The pixels of a logo of one colour (red, green, blue).
std::vector<uint8_t> ViewerSampleLogoPixels(uint8_t red, uint8_t green, uint8_t blue) {
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kViewerSampleLogoWidth) * kViewerSampleLogoHeight * 3);
    for (std::size_t index = 0; index < pixels.size(); index += 3) {
        pixels[index] = red;
        pixels[index + 1] = green;
        pixels[index + 2] = blue;
    }
    return pixels;
}

std::unique_ptr<QWidget> ViewerSplashEntry() {
    ShowOutputSettings settings;
    settings.SetTitle("Summer at the lake");
    settings.SetAuthor("Anna Lindqvist");
    settings.SetUrl("https://example.org/anna");
    settings.SetHaveLogo(true);
    Picture logo;
    logo.SetPixels(ViewerSampleLogoPixels(0xE8, 0x8A, 0x2C), kViewerSampleLogoWidth, kViewerSampleLogoHeight);
    settings.SetLogo(logo);
    auto splash = std::make_unique<ShowSplash>(settings);
    splash->resize(480, 360);
    return splash;
}

// A thumbnail of one colour, as a show's exported animation carries it (JPEG).
std::vector<uint8_t> ViewerSampleThumbnail(QColor color) {
    QImage image(150, 127, QImage::Format_RGB32);
    image.fill(color);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return {jpeg.begin(), jpeg.end()};
}

std::unique_ptr<QWidget> ViewerChooserEntry() {
    std::vector<ShowChooser::Entry> entries{
        {"/media/cdrom/alb_0000.eam", "Summer at the lake", ViewerSampleThumbnail(QColor(0x2C, 0x8A, 0xE8))},
        {"/media/cdrom/alb_0001.eam", "Grandma's 80th birthday", ViewerSampleThumbnail(QColor(0x3C, 0xB0, 0x44))},
    };
    auto chooser = std::make_unique<ShowChooser>(std::move(entries));
    chooser->resize(640, 480);
    return chooser;
}

const bool kViewerGalleryRegistered = AddGalleryEntries({
    {"viewer-splash", ViewerSplashEntry},
    {"viewer-chooser", ViewerChooserEntry},
});

}  // namespace
}  // namespace tarveny
