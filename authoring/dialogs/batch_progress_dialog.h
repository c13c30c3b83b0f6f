#pragma once

#include <QProgressDialog>

#include <functional>

#include "platform/progress_callback.h"

namespace tarveny {

// The window-modal progress of a batch run started from a plain dialog: a bar with the
// step's text and a Cancel button that stops the run between files. The run itself goes
// on a worker thread while the window keeps painting.
class BatchProgressDialog {
public:
    enum class Stopping { Allowed = 1, Refused };

    // Stopping::Refused shows no Cancel button, for runs whose steps belong together.
    BatchProgressDialog(QWidget* parent, const QString& title, Stopping stopping = Stopping::Allowed);

    // Runs the job on a worker thread and returns once it has ended, the events of the
    // program running meanwhile. The job's progress reaches the bar by queued calls; its
    // callback answers false after Cancel. The job must not touch widgets.
    void Run(const std::function<void(const ProgressCallback&)>& job);
    QProgressDialog& Dialog() { return dialog_; }

private:
    QProgressDialog dialog_;
};

}  // namespace tarveny
