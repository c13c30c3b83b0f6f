/*
 * Passes progress from a worker to the receiver's thread, keeping only the newest report. Post
 * stores it and queues a Deliver unless one is pending, so three quick reports can end in one call
 * showing the third.
 */
#include "ui/dialogs/progress_mailbox.h"

#include <QMetaObject>

#include "platform/thread_hand_off.h"

namespace tarveny {

std::shared_ptr<ProgressMailbox> ProgressMailbox::Make(QObject& receiver, Show show) {
    std::shared_ptr<ProgressMailbox> mailbox(new ProgressMailbox(receiver, std::move(show)));
    // Kept as a weak pointer, since a shared one would make the mailbox own itself and never be
    // freed.
    mailbox->self_ = mailbox;
    return mailbox;
}

ProgressCallback ProgressMailbox::WorkerCallback() {
    return [mailbox = self_.lock()](double fraction, const std::string& text) {
        return mailbox->Post(fraction, text);
    };
}

bool ProgressMailbox::Post(double fraction, const std::string& text) {
    {
        const std::lock_guard lock(mutex_);
        fraction_ = fraction;
        text_ = text;
        if (!posted_) {
            posted_ = true;
            QMetaObject::invokeMethod(
                &receiver_, HandedOffCall([mailbox = self_.lock()] { mailbox->Deliver(); }),
                Qt::QueuedConnection);
        }
    }
    return !cancelled_.load();
}

void ProgressMailbox::Deliver() {
    double fraction = 0;
    std::string text;
    {
        const std::lock_guard lock(mutex_);
        // Reset under the same lock as the copy, so a later Post queues a new call and no report
        // is lost.
        posted_ = false;
        fraction = fraction_;
        text = text_;
    }
    // After a Cancel the display stays as the canceller left it.
    if (!cancelled_.load() && show_) {
        show_(fraction, text);
    }
}

}  // namespace tarveny
