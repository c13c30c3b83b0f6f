#pragma once

#include <QPoint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/photo_undo_history.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/services/editing_side_buttons.h"
#include "ui/services/page_services.h"

class QMenu;

namespace tarveny {

class CBitmapView;
class CEffectParamsDlg;
class CEffectPhotoStrip;
class CPhotoView;
class CPictureFrame;
class CSkinLabel;
class PhotoEffect;
class PhotoSlot;

// Page 3: the named photo effects on the show's photos. The strip picks the photo shown
// in the view; the label's menu picks the effect, whose sliders sit under a live preview of
// it on the photo. "Apply effect" changes the photo (with undo and redo of up to 20 states),
// "Apply all" every photo, "Restore" puts back the photo as first loaded.
class CPhotoEnhancementTabDlg : public CPageDialog, public PhotoEffectsServices {
public:
    static constexpr int32_t kTemplateId = 433;
    static constexpr int32_t kStripId = 1450;
    static constexpr int32_t kStripBarId = 1581;
    static constexpr int32_t kPhotoViewId = 1716;
    static constexpr int32_t kPreviewId = 1717;
    static constexpr int32_t kEffectLabelId = 1724;
    static constexpr int32_t kBannerId = 1753;
    static constexpr int32_t kApplyId = 1726;
    static constexpr int32_t kApplyAllId = 2024;
    static constexpr int32_t kUndoId = 1727;
    static constexpr int32_t kRedoId = 1728;
    static constexpr int32_t kRestoreId = 1729;
    static constexpr int32_t kSaveId = 1129;

    // Shows the menu at the point and gives the id of the chosen command (0: none); tests
    // choose for the user.
    using MenuRunner = std::function<int32_t(QMenu& menu, QPoint at)>;

    explicit CPhotoEnhancementTabDlg(QWidget* mainWindow);
    ~CPhotoEnhancementTabDlg() override;

    void SetMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }

    std::string GetTitle() const override { return "Edit Photos"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;
    bool SaveChanges() override;
    void OnCancel() override;

    // Shows the photo of that index in the strip and the view.
    void SelectPhoto(int32_t index);
    // The strip from the document, selecting the current photo.
    void ReloadPhotos();
    void OnChooseEffect();
    void OnApplyEffect();
    void OnApplyToAll();
    void OnUndo();
    void OnRedo();
    void OnRestoreOriginal();

    // PhotoEffectsServices: the panel's sliders and the strip.
    void UpdateEffectPreview() override;
    void OnPhotoSelected(CThumbItemBase* item) override;
    void OnItemDoubleClicked(CThumbItemBase* item) override { OnPhotoSelected(item); }

    void OnPhotoChanged(PhotoSlot* photo) override;
    void OnShowClosed() override;
    void OnDestroyPage() override;

    CEffectPhotoStrip* GetStrip() const { return strip_; }
    CPictureFrame* GetPreview() const { return preview_; }
    CPhotoView* GetPhotoView() const { return view_; }
    CEffectParamsDlg* GetPanel() const { return panel_; }
    const PhotoEffect& GetEffect() const { return *effect_; }
    const PhotoUndoHistory& GetHistory() const { return history_; }
    const Picture& GetPreviewPicture() const;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void AttachControls();
    int32_t SelectedIndex() const;
    PhotoSlot* SelectedSlot() const;
    int32_t PhotoCount() const;
    void BroadcastPhotoChanged(PhotoSlot* slot);
    // A changed photo: preview, thumbnails and the other views told.
    void ShowChangedPhoto(PhotoSlot& slot);
    void StepHistory(const std::vector<uint8_t>* state);
    // all: "Apply all" (progress names the photo, failures are listed by number).
    void ApplyEffectOnWorker(std::vector<PhotoSlot*> photos, bool all);
    void ShowEffectOutcome(const std::vector<PhotoSlot*>& applied, const std::vector<int32_t>& failed,
                           bool all);
    void ShowTipOnce();
    void LayoutEffectColumn(int32_t top, int32_t right);
    void LayoutPhotoArea(int32_t left, int32_t top, int32_t columnLeft, int32_t rowTop);

    EditingSideButtons sideButtons_;
    MenuRunner menuRunner_;
    std::unique_ptr<PhotoEffect> effect_;
    PhotoUndoHistory history_;
    CEffectPhotoStrip* strip_ = nullptr;
    CPhotoView* view_ = nullptr;
    CPictureFrame* preview_ = nullptr;
    CSkinLabel* label_ = nullptr;
    CBitmapView* banner_ = nullptr;
    CEffectParamsDlg* panel_ = nullptr;
};

}  // namespace tarveny
