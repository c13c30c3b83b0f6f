/*
 * Runs the folder chooser modally, handing it the caller's string to fill; without an owner the
 * active window is the parent.
 */
#include "ui/dialogs/browse_for_folder.h"

#include <QApplication>

#include "ui/dialogs/folder_dialog.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {

bool BrowseForFolder(std::string& path, const std::string& title, const std::string& startFolder,
                     QWidget* owner) {
    CFolderDialog chooser(&path, startFolder, owner != nullptr ? owner : QApplication::activeWindow(), title);
    return chooser.DoModal() == IDOK;
}

}  // namespace tarveny
