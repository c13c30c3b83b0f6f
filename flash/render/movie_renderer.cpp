#include "flash/render/movie_renderer.h"

#include "flash/render/render_list_builder.h"
#include "platform/qt_pool_thread.h"

namespace tarveny {

void MovieRenderer::Render(const SwfPlayer& player, QImage& image) {
    if (image.isNull()) {
        return;
    }
    // The caches point into the model they were made for.
    if (player.SharedModel() != model_) {
        caches_.shapes.Clear();
        caches_.bitmaps.Clear();
        caches_.texts.Clear();
        caches_.layers.Clear();
        caches_.morphs.Clear();
        model_ = player.SharedModel();
    }
    const RenderList list = RenderListBuilder::Build(player, image.width(), image.height());
    if (model_) {
        // Qt's raster engine splits every fill of more than about a hundred spans over its global
        // thread pool, unless it already runs on one of that pool's threads. At a movie's frame
        // size the hand-over of each fill costs more than the split saves (most of a template
        // frame's time went to waking threads and waiting for them, more so on a busy machine),
        // so the frame is drawn whole on one pool thread while the caller waits.
        RunOnQtPoolThread([&] { PainterBackend(*model_, caches_).Draw(list, image); });
    } else {
        image.fill(QColor::fromRgb(static_cast<QRgb>(list.backgroundColor)));
    }
}

QImage MovieRenderer::RenderFrame(const SwfPlayer& player, int32_t width, int32_t height) {
    QImage image(width, height, QImage::Format_RGB32);
    Render(player, image);
    return image;
}

}  // namespace tarveny
