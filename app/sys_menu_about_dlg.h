#pragma once

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// The About box of the main window's caption menu: the program's name, one line about it,
// and Close.
class CSysMenuAboutDlg final : public CAppDialog {
public:
    explicit CSysMenuAboutDlg(QWidget* parent);

protected:
    bool OnInitDialog() override;
};

}  // namespace tarveny
