/*
 * Runs the page that puts photos from disk into the show's free slots and edits the current one.
 * OnAddPhotos adds the chosen paths to the document, PrepareAddedPhotos decodes them on a worker,
 * and EndPreparation turns the page back on and names unreadable files. The index range in
 * firstNewIndex_ and addedCount_ carries the batch between these steps. UpdateControls recomputes
 * the control states from the document, so handlers change the document first and call it
 * afterwards. Caption typing reaches the document through a short timer, which UpdateControls,
 * Apply and OnActivate each settle before caption_ is refilled.
 */
#include "editing/collecting_photo_tab_dlg.h"

#include <QScrollBar>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "ui/dialogs/select_photos_dlg.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/color_button.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/skin_slider.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/busy_work.h"
#include "ui/lists/photo_l_view.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/mfc/wait_cursor.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/show_roads.h"
#include "ui/views/photo_view.h"

namespace tarveny {
namespace {

constexpr uint32_t kPageColor = 0xFFFFFF;
constexpr int32_t kHelpContext = 3;
constexpr int32_t kBannerId = 1324;
constexpr int32_t kBannerBitmap = 280;
// The delay lets OnActivate finish before the modal chooser opens from OnTimer.
constexpr int32_t kOpenChooserMilliseconds = 100;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr std::string_view kFolderSection = "Insert Photo";
constexpr std::string_view kFolderKey = "Path";
constexpr int32_t kCaptionMilliseconds = 10;
constexpr int32_t kCollectSliderRange = 30;
// A stored brightness or contrast of 0 sits at this position, so a value of -5 shows at 10 and +5
// at 20.
constexpr int32_t kCollectSliderMiddle = 15;
constexpr int32_t kCollectMargin = 10;
// The strip's column ends at most this far from the page's left edge.
constexpr int32_t kCollectStripColumn = 375;
// LayoutPhotoArea places these by number: 1415 goes under the counter, 1964 leads the colour row,
// 1317 and 1318 stand before the two sliders, and 1347 leads the caption row.
constexpr int32_t kCollectLabelIds[] = {1964, 1415, 1347, 1317, 1318};
// The first number of each entry is the control id that OnCommand compares with, so it must stay
// equal to the matching constant in the class.
constexpr HoverButtonLook kCollectPhotoButtons[] = {
    {1307, 284, "Remove selected photo"}, {1055, 285, "Select previous photo"},
    {1054, 286, "Select next photo"},     {1181, 183, "Rotate photo left"},
    {1296, 184, "Rotate photo right"},    {1965, 751, "Apply to all photos"},
};

// Cancel gives nullopt, while OK may still give an empty list; OnAddPhotos treats both as nothing
// to add.
std::optional<std::vector<std::string>> RunPhotoChooser(QWidget* parent,
                                                        const std::string& startFolder,
                                                        int32_t maximum) {
    CSelectPhotosDlg chooser(parent, startFolder, maximum);
    if (chooser.DoModal() != IDOK) {
        return std::nullopt;
    }
    return chooser.GetSelectedFiles();
}

}  // namespace

CCollectingPhotoTabDlg::CCollectingPhotoTabDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kPageColor),
      sideButtons_(*this, EditingSideButtons::kChangePhotoId, kSaveId),
      chooser_(RunPhotoChooser) {
    SetHelpContext(kHelpContext);
}

// The base call comes first, and the pointers set here stay null until then, which is why the
// other methods test banner_, counter_ and strip_ before using them.
bool CCollectingPhotoTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    banner_ = Attach(kBannerId, new CBitmapView(kBannerBitmap, kBannerBitmap));
    AttachHoverButton({kAddPhotosId, 283, "Add photos"});
    AttachHoverButtons(sideButtons_.Looks());
    counter_ = Attach(kCounterId, new CLinkLabel);
    ApplyLabelStyle(*counter_, 3);
    AttachPhotoControls();
    AttachLabels();
    return true;
}

void CCollectingPhotoTabDlg::AttachPhotoControls() {
    strip_ = Attach(kStripId, new CPhotoLView(this, PhotoStripOptions::CollectPhotos()));
    // The layout keeps the bar 4 pixels right of the strip.
    PlaceSkinScrollBar(*this, kStripBarId, strip_, Qt::Vertical, 4);
    view_ = Attach(kPhotoViewId, new CPhotoView(this, CPhotoView::kCropMode, true));
    borderColor_ = Attach(kBorderColorId, new CColorButton(this, true));
    captionEdit_ = Attach(kCaptionId, new CFramedEdit);
    captionEdit_->setMaxLength(kCaptionLimit);
    // textEdited fires for the user's typing but not when the program sets the text, so refilling
    // the edit for another photo does not start the timer.
    QObject::connect(captionEdit_, &QLineEdit::textEdited, this,
                     [this] { SetTimer(kCaptionTimer, kCaptionMilliseconds); });
    brightness_ = Attach(kBrightnessId, new CSkinSlider(this, false));
    contrast_ = Attach(kContrastId, new CSkinSlider(this, false));
    // Both sliders start in the middle, the position for an unchanged photo.
    for (CSkinSlider* slider : {brightness_, contrast_}) {
        slider->SetRange(kCollectSliderRange);
        slider->SetPos(kCollectSliderMiddle);
    }
    AttachHoverButtons(kCollectPhotoButtons);
    strip_->StartTimer();
}

void CCollectingPhotoTabDlg::AttachLabels() {
    for (int32_t id : kCollectLabelIds) {
        AttachLabel(id, 3);
    }
}

void CCollectingPhotoTabDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kCaptionId, caption_);
}

// Brings the page up to date each time it is shown. The caption timer is killed before
// UpdateControls, which would otherwise run OnCaptionTimer for an edit left over from before.
void CCollectingPhotoTabDlg::OnActivate() {
    caption_.clear();
    sideButtons_.Activate();
    const QuintaloeDoc* document = GetEditedShow();
    if (document != nullptr && document->GetPhotoCount() == 0 && AppState::IsNewShowCreated()) {
        // Clearing the flag makes the chooser open by itself once for a new show, not again on a
        // later visit that still finds no photos.
        AppState::ClearNewShowCreated();
        SetTimer(kOpenChooserTimer, kOpenChooserMilliseconds);
    }
    KillTimer(kCaptionTimer);
    FillPhotoList(AppState::IsCollectPageStale(), true);
    if (view_ != nullptr) {
        view_->update();
    }
    UpdateControls();
}

void CCollectingPhotoTabDlg::UpdateControls() {
    const QuintaloeDoc* document = GetEditedShow();
    if (banner_ != nullptr) {
        banner_->SetShowFirst(false);
        banner_->update();
    }
    // A caption still waiting for its timer is handled now, because UpdatePhotoControls below
    // overwrites caption_ with the text held by the document.
    if (HasTimer(kCaptionTimer)) {
        OnCaptionTimer();
    }
    sideButtons_.Update();
    // Without a document both counts are 0, and since 0 < 0 is false the add button stays off. It
    // also goes off when the slots are full, as with 12 photos in 12 slots.
    const int32_t photos = document != nullptr ? document->GetPhotoCount() : 0;
    const int32_t slotCount = document != nullptr ? document->CountPhotoSlots() : 0;
    EnableDlgItem(kAddPhotosId, !IsBusy() && photos < slotCount);
    UpdatePhotoControls(IsBusy());
    const std::string text = "Number of photos: " + std::to_string(photos);
    // The label is touched only when the number has changed, and its style is applied again after
    // the new text.
    if (counter_ != nullptr && counter_->GetText() != text) {
        counter_->SetText(text);
        ApplyLabelStyle(*counter_, 3);
    }
    CPageDialog::UpdateControls();
}

void CCollectingPhotoTabDlg::UpdatePhotoControls(bool busy) {
    // This one test also stands for the view, the colour button and the sliders, which are
    // attached in the same method as the strip.
    if (strip_ == nullptr) {
        return;
    }
    strip_->SetSelectable(!busy);
    strip_->EnableInput(!busy);
    strip_->Invalidate();
    strip_->verticalScrollBar()->setEnabled(!busy);
    view_->EnableMouse(!busy);
    view_->update();
    PhotoSlot* slot = SelectedSlot();
    const TextItem* caption = SelectedCaption();
    caption_ = caption != nullptr ? caption->GetText() : std::string();
    if (slot != nullptr) {
        borderColor_->SetColor(slot->GetBackgroundColor());
    }
    ShowDlgItem(kEnhanceId, false);
    // Removal works on marked photos as well as selected ones, so its button does not depend on a
    // current slot as the editing controls below do.
    const bool marked = strip_->GetSelectedCount() > 0 || strip_->GetMarkedCount() > 0;
    EnableDlgItem(kRemoveId, !busy && marked);
    const bool editable = !busy && slot != nullptr;
    for (int32_t id : {kPreviousId, kNextPhotoId, kBorderColorAllId, kRotateLeftId, kRotateRightId, kCaptionId}) {
        EnableDlgItem(id, editable);
    }
    borderColor_->Enable(editable);
    brightness_->Enable(editable);
    contrast_->Enable(editable);
    // While busy the sliders keep their positions. With no current photo they return to the
    // middle, otherwise the slot's value is shifted by 15.
    if (!busy) {
        brightness_->SetPos(slot != nullptr ? slot->GetBrightness() + kCollectSliderMiddle : kCollectSliderMiddle);
        contrast_->SetPos(slot != nullptr ? slot->GetContrast() + kCollectSliderMiddle : kCollectSliderMiddle);
    }
}

void CCollectingPhotoTabDlg::Apply() {
    CPageDialog::Apply();
    // With the timer gone, the UpdateControls call below does not handle the caption a second time
    // after StoreCaption.
    KillTimer(kCaptionTimer);
    StoreCaption();
    StoreBorderColor();
    UpdateControls();
}

std::string CCollectingPhotoTabDlg::StartFolder() const {
    // Without a folder of its own the chooser opens where it was last, else on the pictures.
    const std::string stored = AppProfile().GetString(kFolderSection, kFolderKey, "");
    // A remembered folder that no longer exists is dropped, and the chooser gets an empty path
    // instead.
    return !stored.empty() && FolderExists(stored) ? stored : std::string();
}

void CCollectingPhotoTabDlg::OnAddPhotos() {
    // The timer is stopped before the modal chooser runs, so it cannot fire again and ask for a
    // second one.
    KillTimer(kOpenChooserTimer);
    QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr || IsBusy() || IsBusyWorkRunning()) {
        return;
    }
    // Only the free slots are offered: 20 slots with 14 photos allow 6 more.
    const int32_t maximum = document->CountPhotoSlots() - document->GetPhotoCount();
    const std::optional<std::vector<std::string>> chosen = chooser_(this, StartFolder(), maximum);
    if (!chosen || chosen->empty()) {
        return;
    }
    {
        CWaitCursor wait;
        // The count before adding is the index of the first new photo. With 14 photos and 3
        // chosen, the batch is 14, 15 and 16, which the later steps walk on the understanding that
        // new photos follow the existing ones.
        firstNewIndex_ = document->GetPhotoCount();
        addedCount_ = 0;
        for (const std::string& path : *chosen) {
            document->AddPhoto(path, false, kWhite);
            ++addedCount_;
        }
        // The folder of the last photo is remembered; the profile is written once.
        AppProfile().SetString(kFolderSection, kFolderKey, GetFolderPath(chosen->back()));
    }
    // The photos are prepared first, so that the strip does not load the one it shows.
    PrepareAddedPhotos();
    FillPhotoList(AppState::IsCollectPageStale(), true);
    // The document now holds more photos, so the other pages that present them are flagged to
    // refresh.
    AppState::SetDecoratePageStale();
    AppState::SetTransitionEditorStale();
    AppState::SetEnhancePageStale();
}

void CCollectingPhotoTabDlg::OnTimer(int32_t id) {
    if (id == kCaptionTimer) {
        // The stored caption modifies the show: Save follows.
        OnCaptionTimer();
        UpdateControls();
    } else if (id == kOpenChooserTimer) {
        OnAddPhotos();
    }
    CPageDialog::OnTimer(id);
}

// Decodes the added photos on a worker: each slot loads under its own lock, beside the
// strip's thumbnail loader, while the page is off.
void CCollectingPhotoTabDlg::PrepareAddedPhotos() {
    const QuintaloeDoc* document = GetEditedShow();
    // The slot pointers are gathered here and copied into the worker, which then touches neither
    // the document nor this page's members. The slots must stay alive until the work ends.
    std::vector<PhotoSlot*> added;
    for (int32_t index = firstNewIndex_; index < firstNewIndex_ + addedCount_; ++index) {
        if (PhotoSlot* slot = document->GetPhotoSlot(index)) {
            added.push_back(slot);
        }
    }
    AppState::SetReady(false);
    GetBusyWork().Start<bool>(
        [added](const ProgressCallback& progress) {
            const auto count = static_cast<double>(added.size());
            for (size_t done = 0; done < added.size(); ++done) {
                // Progress is reported before each photo, so four photos give 0, 0.25, 0.5 and
                // 0.75. A false answer ends the loop and leaves the remaining photos undecoded by
                // this worker.
                if (!progress(static_cast<double>(done) / count, "Processing photo")) {
                    return false;
                }
                added[done]->LoadPhotoIfNeeded();
            }
            return true;
        },
        [this](bool) { EndPreparation(); });
}

void CCollectingPhotoTabDlg::EndPreparation() {
    // This pairs with SetReady(false) in PrepareAddedPhotos and precedes UpdateControls, which
    // works out the controls from the busy state. The warning comes last, when the page is usable
    // again.
    AppState::SetReady(true);
    if (strip_ != nullptr) {
        strip_->Invalidate();
    }
    ShowSelectedPhoto();
    UpdateControls();
    update();
    ReportUnreadablePhotos();
}

void CCollectingPhotoTabDlg::ReportUnreadablePhotos() const {
    // The document is fetched afresh and may be null, since time has passed since the photos were
    // added.
    const QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr) {
        return;
    }
    std::string names;
    for (int32_t index = firstNewIndex_; index < firstNewIndex_ + addedCount_; ++index) {
        const PhotoSlot* slot = document->GetPhotoSlot(index);
        if (slot != nullptr && slot->IsPhotoUnreadable()) {
            // Each name starts with its own line break, so the list can follow the colon of the
            // message directly.
            names += "\n" + GetFileName(slot->GetPhotoFile());
        }
    }
    if (!names.empty()) {
        Prompt({PromptKind::Warning,
                "These photos could not be read and show as blank pictures:" + names});
    }
}

bool CCollectingPhotoTabDlg::SaveChanges() {
    return SaveChangesFromPage(*this, [this](bool) { UpdateControls(); });
}

// The page's own ids are tried first, then the side buttons; GoTo returns false for an id it does
// not handle, and the base class gets it. Notifications other than clicks go straight to the base.
void CCollectingPhotoTabDlg::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
    } else if (id == kAddPhotosId) {
        OnAddPhotos();
    } else if (id == kSaveId) {
        SaveChanges();
    } else if (id == kRemoveId) {
        OnRemovePhoto();
    } else if (id == kPreviousId) {
        OnPrevPhoto();
    } else if (id == kNextPhotoId) {
        OnNextPhoto();
    } else if (id == kRotateLeftId) {
        OnRotateLeft();
    } else if (id == kRotateRightId) {
        OnRotateRight();
    } else if (id == kBorderColorAllId) {
        OnBorderColorAll();
    } else if (id == EditingSideButtons::kBackToMenuId) {
        LeaveShowToMenu(*this);
    } else if (!sideButtons_.GoTo(id)) {
        CPageDialog::OnCommand(id, code);
    }
}

void CCollectingPhotoTabDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (counter_ == nullptr) {
        return;
    }
    // The side buttons take the bottom row first, and the returned top of that row limits the
    // photo area.
    const int32_t rowTop = sideButtons_.Layout(left, right, bottom);
    if (banner_ != nullptr) {
        banner_->move(left + kCollectMargin, top + kCollectMargin);
    }
    LayoutPhotoArea(left, top, right, rowTop);
}

// The strip with its scroll bar in a left column, the photo view to its right with the
// counter and the crop hint over it and the photo's controls in rows under it.
void CCollectingPhotoTabDlg::LayoutPhotoArea(int32_t left, int32_t top, int32_t right, int32_t rowTop) {
    if (strip_ == nullptr) {
        return;
    }
    // The column takes at most half the page: a width of 1000 gives 375, a width of 600 gives 300.
    const int32_t columnRight = left + std::min(kCollectStripColumn, (right - left) / 2);
    const int32_t buttonsTop = top + 70;
    // The ids used in this method must exist in the dialog, as the results are used without a null
    // test.
    QWidget* add = GetDlgItem(kAddPhotosId);
    add->move(left + kCollectMargin, buttonsTop);
    // QRect::right() is the last pixel inside the button, so adding 7 leaves a gap of 6.
    int32_t x = add->geometry().right() + 7;
    for (int32_t id : {kRemoveId, kPreviousId, kNextPhotoId}) {
        QWidget* button = GetDlgItem(id);
        button->move(x, buttonsTop);
        x += button->width() + 4;
    }
    const int32_t stripTop = buttonsTop + add->height() + 8;
    const int32_t areaBottom = rowTop - kCollectMargin;
    // The strip's bar stands at its right edge.
    strip_->setGeometry(left + kCollectMargin, stripTop, columnRight - left - kCollectMargin, areaBottom - stripTop);
    const int32_t areaLeft = columnRight + 2 * kCollectMargin;
    const int32_t areaWidth = right - kCollectMargin - areaLeft;
    counter_->move(areaLeft, buttonsTop);
    GetDlgItem(1415)->move(areaLeft, buttonsTop + counter_->height() + 4);
    // The rows are stacked upwards from the bottom and the view gets what is left. With areaBottom
    // 590, stripTop 108 and heights of 24, 20 and 30, the caption is at 566, the sliders at 536,
    // the colour row at 494, and the view is 378 high.
    const int32_t captionTop = areaBottom - captionEdit_->height();
    const int32_t sliderTop = captionTop - 10 - brightness_->height();
    const int32_t colourTop = sliderTop - 12 - GetDlgItem(kRotateLeftId)->height();
    view_->setGeometry(areaLeft, stripTop, areaWidth, colourTop - 8 - stripTop);
    // Places controls from left to right with 6 pixels between them, each centred in the row: a
    // control 20 high in a row of 30 moves down by 5.
    const auto row = [this](std::initializer_list<int32_t> ids, int32_t startX, int32_t y, int32_t height) {
        int32_t at = startX;
        for (int32_t id : ids) {
            QWidget* control = GetDlgItem(id);
            control->move(at, y + (height - control->height()) / 2);
            at += control->width() + 6;
        }
    };
    const int32_t rowHeight = GetDlgItem(kRotateLeftId)->height();
    row({1964, kBorderColorId, kBorderColorAllId, kRotateLeftId, kRotateRightId}, areaLeft, colourTop, rowHeight);
    row({1317, kBrightnessId, 1318, kContrastId}, areaLeft, sliderTop, brightness_->height());
    row({1347}, areaLeft, captionTop, captionEdit_->height());
    // The caption edit lines up with the brightness slider, so the slider row must be placed
    // before this x is read.
    const int32_t editLeft = GetDlgItem(kBrightnessId)->x();
    captionEdit_->setGeometry(editLeft, captionTop, right - kCollectMargin - editLeft, captionEdit_->height());
}

void CCollectingPhotoTabDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0xFFFFFE);
}

}  // namespace tarveny
