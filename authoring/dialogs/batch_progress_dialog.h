#pragma once

#include <QProgressDialog>

#include "platform/progress_callback.h"

namespace tarveny {

// The window-modal progress of a batch run started from a plain dialog: a bar with the
// step's text and a Cancel button that stops the run between files.
class BatchProgressDialog {
public:
    enum class Stopping { Allowed = 1, Refused };

    // Stopping::Refused shows no Cancel button, for runs whose steps belong together.
    BatchProgressDialog(QWidget* parent, const QString& title, Stopping stopping = Stopping::Allowed);

    // Shows each step and lets events run once; false after Cancel.
    ProgressCallback Callback();
    QProgressDialog& Dialog() { return dialog_; }

private:
    QProgressDialog dialog_;
};

}  // namespace tarveny
