// Page 9's photo strip and the current photo's controls: selecting, removing, moving,
// rotating, adjusting, captioning and colouring photos.
#include <QKeyEvent>

#include <algorithm>
#include <mutex>

#include "core/text/text_checks.h"
#include "editing/collecting_photo_tab_dlg.h"
#include "editing/photo_arrangement.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "show/template/text_item.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/color_button.h"
#include "ui/controls/skin_slider.h"
#include "ui/lists/photo_item_sync.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/control_ids.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/views/photo_view.h"

namespace tarveny {
namespace {

// Slider positions 0..30 stand for the values -15..+15.
constexpr int32_t kCollectSliderOffset = 15;

// Exchanges the cached thumbnails of two items, so that neither decodes its photo again.
void ExchangeThumbnails(CSlotThumbItem& first, CSlotThumbItem& second) {
    // Both pictures are copied out before either item is written; otherwise the second item would
    // get its own picture back.
    QImage firstPicture;
    QImage secondPicture;
    const bool firstLoaded = first.CopyThumbnailIfLoaded(firstPicture);
    const bool secondLoaded = second.CopyThumbnailIfLoaded(secondPicture);
    // A picture that was not loaded is handed on as null, not as an empty image.
    first.SetThumbnail(secondLoaded ? &secondPicture : nullptr);
    second.SetThumbnail(firstLoaded ? &firstPicture : nullptr);
}

}  // namespace

int32_t CCollectingPhotoTabDlg::SelectedIndex() const {
    // -1 stands for no strip as well as for no selection, so callers need only one test.
    return strip_ != nullptr ? strip_->GetFirstSelectedIndex() : -1;
}

PhotoSlot* CCollectingPhotoTabDlg::SelectedSlot() const {
    const QuintaloeDoc* document = GetEditedShow();
    const int32_t index = SelectedIndex();
    // A strip index is used directly as a photo index of the show. The range check covers moments
    // when the strip and the show do not hold the same number of photos.
    if (document == nullptr || index < 0 || index >= document->GetPhotoCount()) {
        return nullptr;
    }
    return document->GetPhotoSlot(index);
}

CSlotThumbItem* CCollectingPhotoTabDlg::SelectedItem() const {
    return strip_ != nullptr ? strip_->GetSlotItem(SelectedIndex()) : nullptr;
}

TextItem* CCollectingPhotoTabDlg::SelectedCaption() const {
    const QuintaloeDoc* document = GetEditedShow();
    // SelectedSlot is asked only for its checks: it returns null unless the selected index lies
    // inside the show.
    return document != nullptr && SelectedSlot() != nullptr ? document->FindCaptionItem(SelectedIndex()) : nullptr;
}

// Filling the strip --------------------------------------------------------------------------

void CCollectingPhotoTabDlg::FillPhotoList(bool rebuild, bool lock) {
    QuintaloeDoc* document = GetEditedShow();
    if (strip_ == nullptr || document == nullptr) {
        return;
    }
    AppState::ClearCollectPageStale();
    // Read before RemoveAll, which takes the selection away together with the items.
    const int32_t remembered = strip_->GetFirstSelectedIndex();
    strip_->BeginUpdate(lock);
    if (rebuild) {
        strip_->RemoveAll();
    }
    // The callback adds the items for photos the strip lacks; without a rebuild, items already
    // there can stay and keep their thumbnails.
    SyncPhotoItems(*strip_, *document,
                   [this](PhotoSlot& slot, TextItem& caption) { strip_->AddItem(slot, &caption, false, false); });
    strip_->EndUpdate(lock);
    const int32_t last = strip_->GetCount() - 1;
    int32_t index = strip_->GetFirstSelectedIndex();
    if (index < 0) {
        // Limits the old index to the items there are: 7 with five items gives 4. With nothing
        // remembered, or an empty strip, it gives 0.
        index = std::max(0, std::min(remembered, last));
    }
    // A photo recorded in AppState takes precedence over the strip's own selection. It is limited
    // in the same way, since the number of photos may have changed since it was recorded.
    if (AppState::HasSelectedPhoto()) {
        strip_->DeselectAll();
        strip_->UnmarkAll();
        index = std::max(0, std::min(AppState::GetSelectedPhoto(), last));
        strip_->ScrollToItem(index);
    }
    SelectAndShow(strip_->GetItem(index));
    UpdateControls();
}

// Makes the item the only selected and marked one and shows its photo. A photo not yet
// loaded is decoded on the page's worker first; while the added photos are prepared it
// shows once they are.
void CCollectingPhotoTabDlg::SelectAndShow(CThumbItemBase* item) {
    strip_->SelectOnly(item);
    if (item != nullptr) {
        item->Mark();
    }
    // Read only after SelectOnly, because SelectedSlot finds the photo through the strip's
    // selection.
    PhotoSlot* slot = SelectedSlot();
    view_->SetPhoto(slot);
    if (slot == nullptr || slot->IsPhotoLoaded() || IsBusyWorkRunning()) {
        return;
    }
    // The completion looks the selection up anew instead of using `slot`, so if another photo has
    // been selected during the load, that one is shown.
    GetBusyWork().Start<bool>(
        [slot](const ProgressCallback&) { return slot->LoadPhotoIfNeeded(); },
        [this](bool) { ShowSelectedPhoto(); });
}

void CCollectingPhotoTabDlg::ShowSelectedPhoto() {
    if (view_ != nullptr) {
        view_->SetPhoto(SelectedSlot());
        view_->update();
    }
}

// Selecting ----------------------------------------------------------------------------------

void CCollectingPhotoTabDlg::OnPhotoSelected(CThumbItemBase* item) {
    if (strip_ == nullptr) {
        return;
    }
    // Comes before the selection moves: StoreCaption and StoreBorderColor write to whichever photo
    // is selected when they run, so later the old photo's values would reach the new one.
    Apply();
    // Selecting is blocked while the change is under way, and at the end it is allowed again only
    // if the page is not busy.
    strip_->SetSelectable(false);
    SelectAndShow(item);
    if (SelectedIndex() >= 0) {
        // FillPhotoList reads this index back to return to the same photo.
        AppState::SetSelectedPhoto(SelectedIndex());
    }
    UpdateControls();
    strip_->SetSelectable(!IsBusy());
}

void CCollectingPhotoTabDlg::OnPrevPhoto() {
    const int32_t index = SelectedIndex();
    // Covers a missing strip too, for which SelectedIndex gives -1.
    if (index > 0) {
        // Marks are kept apart from the selection, and SelectAndShow only adds one, so old marks
        // must be cleared here.
        strip_->UnmarkAll();
        OnPhotoSelected(strip_->GetItem(index - 1));
    }
}

void CCollectingPhotoTabDlg::OnNextPhoto() {
    const int32_t index = SelectedIndex();
    if (strip_ != nullptr && index >= 0 && index < strip_->GetCount() - 1) {
        strip_->UnmarkAll();
        OnPhotoSelected(strip_->GetItem(index + 1));
    }
}

// Removing -----------------------------------------------------------------------------------

void CCollectingPhotoTabDlg::OnRemovePhoto() {
    QuintaloeDoc* document = GetEditedShow();
    // While new photos are prepared a removal would shift them under the preparation.
    if (strip_ == nullptr || document == nullptr || IsBusy()) {
        return;
    }
    CThumbItemBase* next = nullptr;
    {
        std::vector<bool> marked;
        for (int32_t index = 0; index < strip_->GetCount(); ++index) {
            const CThumbItemBase& item = *strip_->GetItem(index);
            // Marked and selected items are both removed, so the current photo goes along even if
            // it has no mark.
            marked.push_back(item.IsMarked() || strip_->IsSelected(index));
        }
        const PhotoRemovalPlan plan = PlanPhotoRemoval(marked);
        if (plan.removed.empty()) {
            return;
        }
        // The place to select afterwards: the current photo's, or the first removed one's.
        const int32_t place = SelectedIndex() >= 0 ? SelectedIndex() : plan.removed.front();
        document->RemovePhotos(static_cast<int32_t>(plan.removed.size()), plan.kept, plan.shifts);
        // kept[k] is a photo's old index and shifts[k] the number of places it moves down: with 3
        // and 1, items 3 and 2 exchange thumbnails. The loop needs `kept` in ascending order, so
        // that the target is a removed photo's item or one whose own picture has already moved on.
        // It must also run before FillPhotoList, while the strip still has an item for every old
        // index.
        for (size_t k = 0; k < plan.kept.size(); ++k) {
            const int32_t from = plan.kept[k];
            ExchangeThumbnails(*strip_->GetSlotItem(from - plan.shifts[k]), *strip_->GetSlotItem(from));
        }
        // Otherwise FillPhotoList would jump to an index recorded before the removal.
        AppState::ClearSelectedPhoto();
        // No rebuild, as RemoveAll would discard the thumbnails just moved.
        FillPhotoList(false, false);
        MarkOtherPagesStale();
        // With nothing selected, StoreCaption and StoreBorderColor do nothing, so the removed
        // photo's values cannot land on the photo that took its place.
        strip_->DeselectAll();
        strip_->UnmarkAll();
        // After a removal in the middle, `place` holds a photo that moved down; after one at the
        // end it may have no item, and the first is taken. In an empty strip `next` may be null,
        // which SelectAndShow accepts.
        next = strip_->GetItem(place) != nullptr ? strip_->GetItem(place) : strip_->GetItem(0);
    }
    UpdateControls();
    OnPhotoSelected(next);
}

// Moving -------------------------------------------------------------------------------------

void CCollectingPhotoTabDlg::OnPhotoMoved(int32_t from, int32_t to) {
    QuintaloeDoc* document = GetEditedShow();
    if (strip_ == nullptr || document == nullptr || from == to) {
        return;
    }
    // The move is carried out as swaps, applied in order to the show and to the strip. Items stay
    // where they are and only their contents change places.
    for (const auto& [i, j] : PhotoMoveSwaps(from, to)) {
        CSlotThumbItem* first = strip_->GetSlotItem(i);
        CSlotThumbItem* second = strip_->GetSlotItem(j);
        // SwapPhotos stands last so that the show changes only when both items exist; a pair that
        // fails is skipped with its thumbnails untouched.
        if (first == nullptr || second == nullptr || !document->SwapPhotos(i, j)) {
            continue;
        }
        // Selection and mark pass to the second item at each swap, so they travel with the moved
        // photo and end at its new place.
        first->Unmark();
        strip_->SetSelected(i, false);
        strip_->SelectOnly(second);
        second->Mark();
        ExchangeThumbnails(*first, *second);
    }
    view_->SetPhoto(SelectedSlot());
    MarkOtherPagesStale();
    AppState::SetSelectedPhoto(SelectedIndex());
    UpdateControls();
}

// The current photo's pixels and settings ---------------------------------------------------

void CCollectingPhotoTabDlg::ReloadThumbnail(CSlotThumbItem& item) {
    item.Refresh();
    strip_->Invalidate();
}

void CCollectingPhotoTabDlg::RotateSelectedPhoto(bool right) {
    PhotoSlot* slot = SelectedSlot();
    CSlotThumbItem* item = SelectedItem();
    if (slot == nullptr || item == nullptr) {
        return;
    }
    // The slot turns first, so that the thumbnail and the view, renewed after it, show the new
    // orientation.
    right ? slot->RotateRight() : slot->RotateLeft();
    ReloadThumbnail(*item);
    view_->SetPhoto(slot);
    MarkOtherPagesStale();
    UpdateControls();
}

void CCollectingPhotoTabDlg::OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) {
    PhotoSlot* slot = SelectedSlot();
    CSlotThumbItem* item = SelectedItem();
    // Only the final position of the brightness or contrast slider is applied here; positions
    // during a drag and other sliders go to the base class, which spares a thumbnail reload at
    // each step.
    if (final == 0 || slot == nullptr || item == nullptr || (slider != brightness_ && slider != contrast_)) {
        CPageDialog::OnSliderChanged(position, slider, final);
        return;
    }
    // Position 20 gives +5, position 15 gives 0.
    const int32_t value = position - kCollectSliderOffset;
    slider == brightness_ ? slot->SetBrightness(value) : slot->SetContrast(value);
    ReloadThumbnail(*item);
    view_->SetPhoto(slot);
    MarkOtherPagesStale();
    UpdateControls();
}

void CCollectingPhotoTabDlg::OnViewDragEnd(QWidget* /*view*/, uint32_t /*flags*/, int32_t /*x*/, int32_t /*y*/) {
    if (CSlotThumbItem* item = SelectedItem()) {
        ReloadThumbnail(*item);
    }
}

void CCollectingPhotoTabDlg::OnPhotoChanged(PhotoSlot* photo) {
    if (strip_ == nullptr) {
        return;
    }
    // Found by its slot, because the changed photo need not be the selected one.
    if (CSlotThumbItem* item = strip_->FindItemBySlot(photo)) {
        item->Unload();
    }
}

// Called after changes to the photos' order, number or pixels, so that the other pages know their
// contents are out of date.
void CCollectingPhotoTabDlg::MarkOtherPagesStale() {
    AppState::SetDecoratePageStale();
    AppState::SetTransitionEditorStale();
    AppState::SetEnhancePageStale();
}

// Caption and border colour -----------------------------------------------------------------

void CCollectingPhotoTabDlg::StoreCaption() {
    if (TextItem* caption = SelectedCaption()) {
        caption->SetText(caption_, true);
    }
}

void CCollectingPhotoTabDlg::OnCaptionTimer() {
    // Stopping the timer first makes this a single run for each start, not a repeating one.
    KillTimer(kCaptionTimer);
    caption_ = GetDlgItemText(kCaptionId);
    StoreCaption();
}

void CCollectingPhotoTabDlg::StoreBorderColor() {
    PhotoSlot* slot = SelectedSlot();
    // An equal colour is not stored again, so the image-changed flag is raised only for a real
    // change.
    if (slot != nullptr && borderColor_ != nullptr && slot->GetBackgroundColor() != borderColor_->GetColor()) {
        slot->SetBackgroundColor(borderColor_->GetColor());
        AppState::SetPhotoImageChanged();
    }
}

void CCollectingPhotoTabDlg::OnBorderColorAll() {
    QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr || borderColor_ == nullptr) {
        return;
    }
    const PromptAnswer answer = Prompt(
        {PromptKind::Question, "Are you sure you want to apply current border color to all photos?", PromptButtons::YesNo});
    if (answer != PromptAnswer::Yes) {
        return;
    }
    for (int32_t index = 0; index < document->CountPhotoSlots(); ++index) {
        document->GetPhotoSlot(index)->SetBackgroundColor(borderColor_->GetColor());
    }
    AppState::SetPhotoImageChanged();
    UpdateControls();
}

// Keys --------------------------------------------------------------------------

bool CCollectingPhotoTabDlg::PreTranslateKey(QKeyEvent& event) {
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Delete) {
        const QWidget* focus = window()->focusWidget();
        // In an edit field Delete belongs to the text, so photos are removed only when the focus
        // is elsewhere. The key goes on to the base class in both cases.
        const bool inEdit = focus != nullptr && EqualsNoCase(ControlClassOf(*focus), "EDIT");
        if (!inEdit) {
            OnRemovePhoto();
        }
    }
    return CPageDialog::PreTranslateKey(event);
}

void CCollectingPhotoTabDlg::OnShowClosed() {
    if (strip_ != nullptr) {
        ThumbListUpdate update(*strip_);
        strip_->RemoveAll();
    }
    if (view_ != nullptr) {
        // The view holds a slot pointer obtained from the show, so it has to let go of it when
        // that show closes.
        view_->SetPhoto(nullptr);
    }
}

void CCollectingPhotoTabDlg::OnDestroyPage() {
    // Stopped before the base class takes the page down, so that OnCaptionTimer does not read the
    // caption field afterwards.
    KillTimer(kCaptionTimer);
    if (strip_ != nullptr) {
        strip_->PauseLoading();
    }
    CPageDialog::OnDestroyPage();
}

}  // namespace tarveny
