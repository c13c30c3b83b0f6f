#include "output/video/photo_still.h"

#include <QImage>

#include <algorithm>
#include <vector>

#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

constexpr double kStillMostSeconds = 10;

void CopyFrameInto(const QImage& frame, Picture& picture) {
    const QImage rgb = frame.convertToFormat(QImage::Format_RGB888);
    const auto rowBytes = static_cast<size_t>(rgb.width()) * 3;
    // Appended row by row into reserved room: no pass that zeroes the block first.
    std::vector<uint8_t> pixels;
    pixels.reserve(rowBytes * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const uint8_t* row = rgb.constScanLine(y);
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    picture.SetPixels(std::move(pixels), rgb.width(), rgb.height());
}

}  // namespace

void StepToPrintingFrame(SwfPlayer& player) {
    player.SetVariable("_root.movie", "5");
    const auto mostSteps = static_cast<int64_t>(player.FrameRate() * kStillMostSeconds);
    for (int64_t step = 0; step < mostSteps && player.GetVariable("finish").empty(); ++step) {
        player.Advance();
    }
    player.TGotoLabel("_root", "printing");
}

bool TakePhotoStill(QuintaloeDoc& document, int32_t photo, Picture& still) {
    still.Clear();
    if (photo < 0 || photo >= document.GetPhotoCount()) {
        return false;
    }
    std::vector<uint8_t> movie;
    SwfPlayer player;
    if (!document.GetTemplate().ExportPhotoSWFToMem(movie, photo) || !player.Load(std::move(movie))) {
        return false;
    }
    StepToPrintingFrame(player);
    MovieRenderer renderer;
    CopyFrameInto(renderer.RenderFrame(player, kPhotoStillWidth, kPhotoStillHeight), still);
    return true;
}

}  // namespace tarveny
