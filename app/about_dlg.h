#pragma once

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// The About box of every dialog's help menu: the program's name and version, the maker's
// web site (a click opens it), and Close.
class CAboutDlg final : public CAppDialog {
public:
    explicit CAboutDlg(QWidget* parent);

    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
};

}  // namespace tarveny
