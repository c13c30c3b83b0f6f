#pragma once

#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// A small text editor that opens next to a rectangle on the screen (over its top-left
// corner, moved back onto the screen when needed). The text is valid after IDOK.
class CTextPopupDlg : public CAppDialog {
public:
    CTextPopupDlg(QWidget* parent, const std::string& text, const PixelRect& anchor);

    const std::string& GetText() const { return text_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void showEvent(QShowEvent* event) override;

private:
    std::string text_;
    PixelRect anchor_;
};

}  // namespace tarveny
