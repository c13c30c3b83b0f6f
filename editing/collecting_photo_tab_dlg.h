#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs/page_dialog.h"
#include "ui/services/editing_side_buttons.h"

namespace tarveny {

class CBitmapView;
class CColorButton;
class CFramedEdit;
class CLinkLabel;
class CPhotoLView;
class CPhotoView;
class CSkinSlider;
class CSlotThumbItem;
class CThumbItemBase;
class PhotoSlot;
class TextItem;

// Page 9: fills the show's photo slots with photos from disk. "Add photos" runs the photo
// chooser for the free slots, places the chosen files at once and then decodes them on a
// worker in the page's progress mode; files that do not decode keep a blank picture and
// are named in one warning at the end. A new show without photos opens the chooser by
// itself.
//
// The photo strip shows the placed photos: a click makes one current (shown in the photo
// view, where dragging its handles crops it), Ctrl and Shift mark more, "X" and the Delete
// key remove the marked ones, and a drag moves a photo to another place. The current
// photo's caption, border colour, rotation, brightness and contrast are set under the view;
// every change goes straight to the show document.
class CCollectingPhotoTabDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 277;
    static constexpr int32_t kAddPhotosId = 1294;
    static constexpr int32_t kCounterId = 1320;
    static constexpr int32_t kSaveId = 1129;
    static constexpr int32_t kStripId = 1295;
    static constexpr int32_t kStripBarId = 1314;
    static constexpr int32_t kPhotoViewId = 1299;
    static constexpr int32_t kCaptionId = 1297;
    static constexpr int32_t kBrightnessId = 1350;
    static constexpr int32_t kContrastId = 1351;
    static constexpr int32_t kBorderColorId = 1963;
    static constexpr int32_t kBorderColorAllId = 1965;
    static constexpr int32_t kRemoveId = 1307;
    static constexpr int32_t kPreviousId = 1055;
    static constexpr int32_t kNextPhotoId = 1054;
    static constexpr int32_t kRotateLeftId = 1181;
    static constexpr int32_t kRotateRightId = 1296;
    static constexpr int32_t kEnhanceId = 1731;
    static constexpr int32_t kCaptionTimer = 10;
    static constexpr int32_t kCaptionLimit = 190;
    static constexpr int32_t kOpenChooserTimer = 15;

    // Runs the chooser over the start folder for at most `maximum` photos: the chosen
    // paths, or nothing on Cancel.
    using PhotoChooser = std::function<std::optional<std::vector<std::string>>(
        QWidget* parent, const std::string& startFolder, int32_t maximum)>;

    explicit CCollectingPhotoTabDlg(QWidget* mainWindow);

    // Replaces the modal chooser (tests answer it).
    void SetPhotoChooser(PhotoChooser chooser) { chooser_ = std::move(chooser); }

    std::string GetTitle() const override { return "Collect Photos"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;
    // Saves a modified show ("Back to menu" turns into "Back to play show"); false when
    // the save failed.
    bool SaveChanges() override;
    void OnAddPhotos();

    // The strip from the document: with rebuild every item anew; with lock under the
    // strip's update lock. Selects the current photo and shows it.
    void FillPhotoList(bool rebuild, bool lock);
    void OnRemovePhoto();
    void OnPrevPhoto();
    void OnNextPhoto();
    void OnRotateLeft() { RotateSelectedPhoto(false); }
    void OnRotateRight() { RotateSelectedPhoto(true); }
    void OnBorderColorAll();

    // The strip: a photo made current (null: none) and a photo dragged to another place.
    void OnItemDoubleClicked(CThumbItemBase* item) override { OnPhotoSelected(item); }
    void OnItemMoved(int32_t from, int32_t to) override { OnPhotoMoved(from, to); }
    void OnPhotoSelected(CThumbItemBase* item);
    void OnPhotoMoved(int32_t from, int32_t to);
    void OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) override;
    void OnViewDragEnd(QWidget* view, uint32_t flags, int32_t x, int32_t y) override;
    void OnPhotoChanged(PhotoSlot* photo) override;
    void OnShowClosed() override;
    void OnDestroyPage() override;
    // Delete removes the marked photos unless an edit has the focus.
    bool PreTranslateKey(QKeyEvent& event) override;

    CPhotoLView* GetStrip() const { return strip_; }
    CPhotoView* GetPhotoView() const { return view_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnTimer(int32_t id) override;

private:
    void AttachPhotoControls();
    void AttachLabels();
    // The first selected photo's index and slot (null when it has none).
    int32_t SelectedIndex() const;
    PhotoSlot* SelectedSlot() const;
    CSlotThumbItem* SelectedItem() const;
    TextItem* SelectedCaption() const;
    void SelectAndShow(CThumbItemBase* item);
    void ShowSelectedPhoto();
    void StoreCaption();
    void OnCaptionTimer();
    void StoreBorderColor();
    void RotateSelectedPhoto(bool right);
    // Reloads the item's thumbnail under the strip's item lock.
    void ReloadThumbnail(CSlotThumbItem& item);
    void MarkOtherPagesStale();
    void UpdatePhotoControls(bool busy);
    void LayoutPhotoArea(int32_t left, int32_t top, int32_t right, int32_t rowTop);
    std::string StartFolder() const;
    void PrepareAddedPhotos();
    void EndPreparation();
    void ReportUnreadablePhotos() const;

    EditingSideButtons sideButtons_;
    PhotoChooser chooser_;
    CBitmapView* banner_ = nullptr;
    CLinkLabel* counter_ = nullptr;
    CPhotoLView* strip_ = nullptr;
    CPhotoView* view_ = nullptr;
    CColorButton* borderColor_ = nullptr;
    CFramedEdit* captionEdit_ = nullptr;
    CSkinSlider* brightness_ = nullptr;
    CSkinSlider* contrast_ = nullptr;
    std::string caption_;
    int32_t firstNewIndex_ = 0;
    int32_t addedCount_ = 0;
};

}  // namespace tarveny
