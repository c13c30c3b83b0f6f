/*
 * Builds a file chooser whose Open button drops down a menu instead of accepting at once. Each
 * change of file type replaces the menu, and the chosen item's command becomes the dialog's
 * result.
 */
#include "authoring/dialogs/open_menu_file_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>

#include "authoring/dialogs/file_choosers.h"

namespace tarveny {

COpenMenuFileDialog::COpenMenuFileDialog(QWidget* parent, const std::string& title, const std::string& filter,
                                         const std::string& startFolder)
    : QFileDialog(parent, QString::fromStdString(title), QString::fromStdString(startFolder)) {
    // The button box can be found only in Qt's own dialog; a native one has no such child widgets.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setNameFilters(FileChooserFilters(filter));
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        openButton_ = buttons->button(QDialogButtonBox::Open);
    }
    // Qt reports the filter's text, so its position is looked up and made 1-based; an unknown text
    // gives -1 + 1 = 0, and thus an empty menu.
    connect(this, &QFileDialog::filterSelected, this,
            [this](const QString& chosen) { OnFileTypeChange(static_cast<int32_t>(nameFilters().indexOf(chosen)) + 1); });
    OnFileTypeChange(1);
}

void COpenMenuFileDialog::OnFileTypeChange(int32_t typeIndex) {
    auto* menu = new QMenu(this);
    const auto addCommand = [this, menu](const char* text, int32_t command) {
        connect(menu->addAction(QString::fromLatin1(text)), &QAction::triggered, this,
                [this, command] { done(command); });
    };
    if (typeIndex >= 1 && typeIndex <= 3) {
        addCommand("&Open", kOpenCommand);
    }
    if (typeIndex == 3) {
        addCommand("Open As &HTML", kOpenAsHtmlCommand);
        menu->addSeparator();
        addCommand("Add To &Workspace", kAddToWorkspaceCommand);
    }
    if (openButton_ != nullptr) {
        openButton_->setMenu(menu);
        openButton_->update();
    }
    // The old menu is deleted only after the button has the new one.
    delete openMenu_;
    openMenu_ = menu;
}

}  // namespace tarveny
