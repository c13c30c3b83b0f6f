/*
 * Draws a player's frame into an image and reads colours back for tests to compare. Pixel checks
 * work on 0xRRGGBB values without alpha, while the ink search compares the whole image with a
 * plain one of the background colour.
 */
#include "tests/flash/render_probe.h"

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "flash/render/movie_renderer.h"

namespace tarveny::test {
namespace {

// Packs the pixels row by row as three bytes each with no row padding, so pixel (x, y) starts at
// (y * width + x) * 3.
std::vector<uint8_t> RgbBlock(const QImage& image) {
    std::vector<uint8_t> block;
    block.reserve(static_cast<std::size_t>(image.width()) * image.height() * 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            block.insert(block.end(), {static_cast<uint8_t>(qRed(pixel)),
                                       static_cast<uint8_t>(qGreen(pixel)),
                                       static_cast<uint8_t>(qBlue(pixel))});
        }
    }
    return block;
}

}  // namespace

QImage RenderAt(const SwfPlayer& player, int width, int height, const std::string& name) {
    // A new renderer for each call means nothing kept from an earlier frame can affect the image.
    MovieRenderer renderer;
    QImage image = renderer.RenderFrame(player, width, height);
    const char* folder = std::getenv("TARVENY_SAVE_RENDERS");
    if (folder != nullptr && !name.empty()) {
        image.save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
    }
    return image;
}

uint32_t ColorAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

bool IsNear(uint32_t actual, uint32_t expected, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        // The shift binds tighter than the mask. The casts to int let a difference go negative:
        // 0x10 against 0x12 gives -2, not a huge unsigned number.
        const int difference = static_cast<int>(actual >> shift & 0xFF) -
                               static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(difference) > tolerance) {
            return false;
        }
    }
    return true;
}

InkBounds InkOf(const QImage& image, uint32_t background) {
    QImage plain(image.size(), QImage::Format_RGB32);
    plain.fill(QColor::fromRgb(static_cast<QRgb>(background)));
    return FindInk(RgbBlock(image), RgbBlock(plain), image.width(), image.height());
}

}  // namespace tarveny::test
