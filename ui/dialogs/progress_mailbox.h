#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/progress_callback.h"

namespace tarveny {

// Progress that a worker thread hands to the user-interface thread. The worker leaves the
// latest fraction and text; one queued call at a time delivers them to `show` on the
// receiver's thread, so a fast worker never floods the event queue. The worker reads the
// cancel flag with each report.
//
// The receiver must outlive the worker's reports: its owner waits for the worker before it
// goes.
class ProgressMailbox {
public:
    using Show = std::function<void(double fraction, const std::string& text)>;

    static std::shared_ptr<ProgressMailbox> Make(QObject& receiver, Show show);

    // A progress callback for the worker; it keeps the mailbox alive and answers false once
    // Cancel was called.
    ProgressCallback WorkerCallback();
    // Any thread.
    void Cancel() { cancelled_.store(true); }
    bool IsCancelled() const { return cancelled_.load(); }

private:
    ProgressMailbox(QObject& receiver, Show show) : receiver_(receiver), show_(std::move(show)) {}
    bool Post(double fraction, const std::string& text);
    void Deliver();

    std::weak_ptr<ProgressMailbox> self_;
    QObject& receiver_;
    Show show_;
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    double fraction_ = 0;
    std::string text_;
    bool posted_ = false;
};

}  // namespace tarveny
