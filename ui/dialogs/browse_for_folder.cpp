#include "ui/dialogs/browse_for_folder.h"

#include <QApplication>
#include <QFileDialog>

namespace tarveny {

bool BrowseForFolder(std::string& path, const std::string& title, const std::string& startFolder,
                     QWidget* owner) {
    QFileDialog chooser(owner != nullptr ? owner : QApplication::activeWindow(),
                        QString::fromStdString(title), QString::fromStdString(startFolder));
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    path.clear();
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) {
        return false;
    }
    path = chooser.selectedFiles().first().toStdString();
    return true;
}

}  // namespace tarveny
