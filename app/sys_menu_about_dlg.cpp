/*
 * Builds the small About box that the main window opens from its caption's context menu, adding
 * the common skin and a Close button after the base dialog's initialisation.
 */
#include "app/sys_menu_about_dlg.h"

#include "ui/dialogs/common_resources.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {
constexpr int32_t kSysMenuAboutTemplate = 100;
}  // namespace

CSysMenuAboutDlg::CSysMenuAboutDlg(QWidget* parent)
    : CAppDialog(kSysMenuAboutTemplate, parent) {
    SetCaption("About Tarveny");
}

bool CSysMenuAboutDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    AttachHoverButton({IDOK, kCloseButtonBitmap, "Close"});
    return true;
}

}  // namespace tarveny
