#pragma once

#include <cstdint>

#include "ui/dialogs/page_dialog.h"
#include "ui/services/editing_side_buttons.h"

namespace tarveny {

class CBitmapView;
class CCreditStyleDlg;
class CEditAppearanceDlg;
class CEditIntroDlg;
class CEditTransitionDlg;
class CPictureTabCtrl;

// Page 15: a custom show's appearance, transitions, intro and credits, each edited on its
// own tab with a live preview. Leaving the page (a side button, "Back to menu", "Change
// show type") makes every editor leave its tab first, so no preview timer runs behind
// another page. A save unloads the previews and builds them again afterwards.
class CCustomizeTemplateTabDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 659;
    static constexpr int32_t kTabsId = 1794;
    static constexpr int32_t kCustomizeId = 1796;
    static constexpr int32_t kSaveId = 1129;
    static constexpr int32_t kDownloadMoreId = 1181;
    static constexpr int32_t kChangeShowTypeId = 2120;
    static constexpr int32_t kAppearanceTab = 0;
    static constexpr int32_t kTransitionTab = 1;
    static constexpr int32_t kIntroTab = 2;
    static constexpr int32_t kCreditsTab = 3;

    explicit CCustomizeTemplateTabDlg(QWidget* mainWindow);

    std::string GetTitle() const override { return "Customize Template"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;
    // Saves a modified show between unloading and rebuilding the previews; false when the
    // save failed.
    bool SaveChanges() override;
    void OnBackToMenu();
    // Every editor leaves its tab, then the main window shows the page.
    void GoToPage(int32_t index, bool activate);
    void OnShowClosed() override;
    // Saving or another long step runs: the editors ignore choices.
    bool IsInProgress() const { return IsBusy(); }

    CPictureTabCtrl* GetTabs() const { return tabs_; }
    CEditAppearanceDlg* GetAppearanceEditor() const { return appearance_; }
    CEditTransitionDlg* GetTransitionEditor() const { return transition_; }
    CEditIntroDlg* GetIntroEditor() const { return intro_; }
    CCreditStyleDlg* GetCreditStyleEditor() const { return credits_; }

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void AddEditorTabs();
    void UnloadPreviews();
    void RebuildPreviews();
    void RebuildCurrentPreview();
    void LayoutChangeShowType(int32_t top, int32_t right);

    EditingSideButtons sideButtons_;
    CBitmapView* banner_ = nullptr;
    CPictureTabCtrl* tabs_ = nullptr;
    CEditAppearanceDlg* appearance_ = nullptr;
    CEditTransitionDlg* transition_ = nullptr;
    CEditIntroDlg* intro_ = nullptr;
    CCreditStyleDlg* credits_ = nullptr;
};

}  // namespace tarveny
