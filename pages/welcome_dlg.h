#pragma once

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;

// The welcome box of a first start: plays the start-up movie of the tools folder and offers
// the tutorial. Its "Do not show again next time" starts ticked; the caller keeps the
// choice.
class CWelcomeDlg final : public CAppDialog {
public:
    explicit CWelcomeDlg(QWidget* parent);

    bool IsDoNotShowAgain() const { return doNotShowAgain_; }
    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    bool doNotShowAgain_ = true;
    CPictureCheck* check_ = nullptr;
};

}  // namespace tarveny
