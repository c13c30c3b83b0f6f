/*
 * Wraps the Qt file dialog as a modal folder picker that writes the choice into a string owned by
 * the caller, which must stay alive until DoModal returns.
 */
#include "ui/dialogs/folder_dialog.h"

#include "ui/mfc/mfc_constants.h"

namespace tarveny {

CFolderDialog::CFolderDialog(std::string* result, const std::string& startFolder, QWidget* parent,
                             const std::string& title)
    : QFileDialog(parent, QString::fromStdString(title), QString::fromStdString(startFolder)), result_(result) {
    setObjectName(QStringLiteral("CFolderDialog"));
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setOption(QFileDialog::DontUseNativeDialog);
    setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
}

int32_t CFolderDialog::DoModal() {
    // Cleared before the dialog runs, so a cancel or an empty selection leaves no earlier folder
    // behind.
    result_->clear();
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) {
        return IDCANCEL;
    }
    *result_ = selectedFiles().first().toStdString();
    return IDOK;
}

}  // namespace tarveny
