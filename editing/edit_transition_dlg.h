#pragma once

#include <cstdint>

#include "editing/customize_editor_dlg.h"
#include "editing/transition_table.h"

class QMenu;

namespace tarveny {

class CLinkLabel;
class CPhotoLView;
class CPictureCheck;
class CSkinLabel;
class CThumbItemBase;
class PhotoSlot;

// Tab 1 of the customise page: the transition each photo comes in with, or random
// transitions for the whole show. The strip picks a photo; the label opens the transition
// menu; the preview shows the chosen photo's transition.
class CEditTransitionDlg final : public CCustomizeEditorDlg {
public:
    static constexpr int32_t kTemplateId = 668;
    static constexpr int32_t kFlashId = 1813;
    static constexpr int32_t kStripId = 1809;
    static constexpr int32_t kStripBarId = 1810;
    static constexpr int32_t kTransitionLabelId = 1812;
    static constexpr int32_t kPlayId = 1849;
    static constexpr int32_t kApplyToAllId = 1919;
    static constexpr int32_t kRandomCheckId = 2021;
    static constexpr int32_t kRandomLabelId = 2022;
    static constexpr int32_t kPollTimer = 123;
    static constexpr const char* kApplyToAllQuestion =
        "Are you sure you want to apply current transition to all photos?";

    explicit CEditTransitionDlg(CCustomizeTemplateTabDlg* page);

    void OnActivate() override;
    // The selected photo's preview when it is one of the show's placed photos, else the
    // empty movie.
    void ShowPreview() override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;

    // The strip from the show, under the strip's lock: emptied first with clear.
    void FillPhotoStrip(bool clear);
    // Empties the strip (the show closed).
    void ClearPhotoStrip();
    void OnItemDoubleClicked(CThumbItemBase* item) override { OnPhotoSelected(item); }
    void OnPhotoSelected(CThumbItemBase* item);
    void OnChooseTransition();
    // The table's entries (a sub-menu for one with sub-entries), each holding its code.
    static void FillTransitionMenu(QMenu& menu, const TransitionTable& table);
    // Sets the selected photo's transition; nothing without a placed photo selected.
    void ChooseTransition(int32_t code);
    void OnPlay();
    void OnApplyToAll();
    void OnRandomize();

    std::string GetTransitionName(int32_t code) const { return table_.GetTransitionName(code); }
    // The selected photo's index when it is a placed photo; -1 otherwise.
    int32_t SelectedPlacedPhoto() const;
    CPhotoLView* GetStrip() const { return strip_; }
    CSkinLabel* GetTransitionLabel() const { return transitionLabel_; }
    CPictureCheck* GetRandomCheck() const { return randomCheck_; }

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnSize(int32_t width, int32_t height) override;

private:
    void SelectStripPhoto(int32_t index);
    void LayoutControls();

    TransitionTable table_ = TransitionTable::Standard();
    CPhotoLView* strip_ = nullptr;
    CSkinLabel* transitionLabel_ = nullptr;
    CPictureCheck* randomCheck_ = nullptr;
};

}  // namespace tarveny
