#include "flash/render/movie_renderer.h"

#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>

#include "flash/render/render_list_builder.h"
#include "platform/thread_hand_off.h"

namespace tarveny {
namespace {

// Qt's raster engine splits every fill of more than about a hundred spans over its global
// thread pool, unless it already runs on one of that pool's threads. At a movie's frame
// size the hand-over of each fill costs more than the split saves (most of a template
// frame's time went to waking threads and waiting for them, more so on a busy machine),
// so the frame is drawn whole on one pool thread while the caller waits.
void DrawOnQtPoolThread(const std::function<void()>& draw) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr || pool->contains(QThread::currentThread())) {
        draw();
        return;
    }
    // The start goes through the pool's queue, which ThreadSanitizer cannot see into, so it
    // is marked (HandedOffCall); the end is a standard mutex rather than a Qt semaphore, so
    // the sanitizer sees it. The end is signalled under the lock: the caller cannot return,
    // and free what the drawing used, before the pool thread lets go.
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool finished = false;
    std::exception_ptr failure;
    pool->start(std::function<void()>(HandedOffCall([&] {
        try {
            draw();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(doneMutex);
        finished = true;
        doneSignal.notify_one();
    })));
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return finished; });
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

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
        DrawOnQtPoolThread([&] { PainterBackend(*model_, caches_).Draw(list, image); });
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
