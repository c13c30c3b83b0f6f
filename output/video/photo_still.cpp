/*
 * Makes a still of one photo by playing its exported movie in memory. RenderPhotoStill loads the
 * movie, has StepToPrintingFrame bring it to the right picture and draws it at the fixed size;
 * TakePhotoStill repacks the result into three-byte pixels. A failed export or load travels as a
 * null image and becomes false at the end.
 */
#include "output/video/photo_still.h"

#include <QImage>

#include <span>
#include <vector>

#include "core/picture/pixel_rows.h"
#include "flash/player/swf_player.h"
#include "flash/render/movie_renderer.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

constexpr double kStillMostSeconds = 10;

// The frame's RGB32 rows straight into the picture's layout, one pass a row.
void CopyFrameInto(const QImage& xrgb, Picture& picture) {
    const int width = xrgb.width();
    const auto rowBytes = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(xrgb.height()));
    // The target rows are packed without padding: 732 pixels take 2196 bytes, so row 2 starts at
    // byte 4392. The source rows are looked up one by one because an image may have its own
    // stride.
    for (int y = 0; y < xrgb.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(xrgb.constScanLine(y));
        CopyXrgbRow(std::span(row, static_cast<size_t>(width)),
                    std::span(pixels).subspan(rowBytes * static_cast<size_t>(y), rowBytes), width);
    }
    picture.SetPixels(std::move(pixels), width, xrgb.height());
}

}  // namespace

void StepToPrintingFrame(SwfPlayer& player) {
    player.SetVariable("_root.movie", "5");
    // At 12 frames a second this allows 120 steps. The variable is read before each step, so a
    // movie that has already finished is not advanced, and the label is sought even when the limit
    // is reached.
    const auto mostSteps = static_cast<int64_t>(player.FrameRate() * kStillMostSeconds);
    for (int64_t step = 0; step < mostSteps && player.GetVariable("finish").empty(); ++step) {
        player.Advance();
    }
    player.TGotoLabel("_root", "printing");
}

QImage RenderPhotoStill(QuintaloeDoc& document, int32_t photo) {
    if (photo < 0 || photo >= document.GetPhotoCount()) {
        return {};
    }
    std::vector<uint8_t> movie;
    SwfPlayer player;
    if (!document.GetTemplate().ExportPhotoSWFToMem(movie, photo) || !player.Load(std::move(movie))) {
        return {};
    }
    StepToPrintingFrame(player);
    MovieRenderer renderer;
    // The conversion guarantees the 32-bit pixels that CopyFrameInto reads through its uint32_t
    // pointer.
    return renderer.RenderFrame(player, kPhotoStillWidth, kPhotoStillHeight).convertToFormat(QImage::Format_RGB32);
}

bool TakePhotoStill(QuintaloeDoc& document, int32_t photo, Picture& still) {
    still.Clear();
    const QImage frame = RenderPhotoStill(document, photo);
    if (frame.isNull()) {
        return false;
    }
    CopyFrameInto(frame, still);
    return true;
}

}  // namespace tarveny
