#include "ui/dialogs/page_dialog.h"

namespace tarveny {

CPageDialog::CPageDialog(int32_t templateId, QWidget* mainWindow, uint32_t backgroundColor)
    : CAppDialog(templateId, mainWindow, backgroundColor), mainWindow_(mainWindow) {
    SetChildPage(true);
}

void CPageDialog::OnDestroyPage() {
    ownedObject_.reset();
}

}  // namespace tarveny
