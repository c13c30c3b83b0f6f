#pragma once

#include "ui/dialogs/page_dialog.h"

namespace tarveny {

class CBitmapView;
class CPictureCheck;

// Page 1: switches the open show between a theme template (card type 3) and a custom
// template (card type 4). "Back" takes the common way back to the menu (the show is asked
// about), "Next" goes on to the photos, "Back to menu" saves a changed show and plays it.
class CChooseShowTypeTabDlg final : public CPageDialog {
public:
    static constexpr int32_t kThemeCheckId = 1827;
    static constexpr int32_t kCustomCheckId = 1828;
    static constexpr int32_t kThemeLabelId = 1829;
    static constexpr int32_t kCustomLabelId = 1830;
    static constexpr int32_t kBackId = 1092;
    static constexpr int32_t kNextId = 1091;
    static constexpr int32_t kBackToMenuId = 1185;

    explicit CChooseShowTypeTabDlg(QWidget* mainWindow);

    std::string GetTitle() const override { return "Choose Show Type"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void ChooseCardType(int32_t cardType);
    void OnBackToMenu();
    void LayoutButtonRow(int32_t left, int32_t right, int32_t buttonsBottom);

    CBitmapView* picture_ = nullptr;
    CPictureCheck* themeCheck_ = nullptr;
    CPictureCheck* customCheck_ = nullptr;
};

}  // namespace tarveny
