#include "flash/render/movie_renderer.h"

#include "flash/render/render_list_builder.h"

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
        model_ = player.SharedModel();
    }
    const RenderList list = RenderListBuilder::Build(player, image.width(), image.height());
    if (model_) {
        PainterBackend(*model_, caches_).Draw(list, image);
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
