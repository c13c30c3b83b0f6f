#include "authoring/dialogs/batch_progress_dialog.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tarveny {
namespace {
constexpr int kBatchProgressSteps = 1000;
}  // namespace

BatchProgressDialog::BatchProgressDialog(QWidget* parent, const QString& title, Stopping stopping)
    : dialog_(QString(), QStringLiteral("Cancel"), 0, kBatchProgressSteps, parent) {
    if (stopping == Stopping::Refused) {
        dialog_.setCancelButton(nullptr);
    }
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setMinimumDuration(0);
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
}

ProgressCallback BatchProgressDialog::Callback() {
    return [this](double fraction, const std::string& text) {
        dialog_.setLabelText(QString::fromStdString(text));
        dialog_.setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kBatchProgressSteps)));
        QCoreApplication::processEvents();
        return !dialog_.wasCanceled();
    };
}

}  // namespace tarveny
