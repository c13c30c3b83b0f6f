/*
 * Loads an item on the calling thread and reports mark changes to its observer. Load runs the
 * derived class's own job and hands back the result, the same steps a background load takes.
 */
#include "ui/lists/thumb_item_base.h"

#include <QGuiApplication>
#include <QScreen>

namespace tarveny {

CThumbItemBase::CThumbItemBase(int32_t width, int32_t height)
    : thumbWidth_(width), thumbHeight_(height) {}

CThumbItemBase::~CThumbItemBase() = default;

bool CThumbItemBase::Load() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return Load(screen != nullptr ? screen->devicePixelRatio() : 1.0);
}

bool CThumbItemBase::Load(double devicePixelRatio) {
    ThumbJob job = MakeLoadJob(devicePixelRatio);
    if (!job) {
        return IsLoaded();
    }
    // Stays false, so the job is not asked to stop early.
    const std::atomic<bool> running = false;
    ThumbResult result = job(running);
    // Worked out before the result is moved away.
    const bool read = result.read && !result.failed;
    TakeLoadResult(std::move(result));
    return read;
}

void CThumbItemBase::NotifyChanged() {
    if (observer_ != nullptr) {
        observer_->OnItemChanged(*this);
    }
}

void CThumbItemBase::Mark() {
    // Marking twice notifies once, which spares the list needless updates.
    if (!marked_) {
        marked_ = true;
        NotifyChanged();
    }
}

void CThumbItemBase::Unmark() {
    if (marked_) {
        marked_ = false;
        NotifyChanged();
    }
}

}  // namespace tarveny
