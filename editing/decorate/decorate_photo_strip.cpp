/*
 * Keeps the photo strip, the recorded photo choice in AppState and the page's decoration movie in
 * step. Attach comes first, as several methods use the strip without testing for it. Fill brings
 * the strip in line with the show and settles on a photo, while Pick and its next and previous
 * variants move to another one. Both paths end by loading the selected photo's movie through the
 * page and refreshing the page's controls.
 */
#include "editing/decorate/decorate_photo_strip.h"

#include <algorithm>
#include <mutex>

#include "editing/decorate/decorate_page_context.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/lists/photo_item_sync.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/photo_strip_options.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/services/app_state.h"

namespace tarveny {

DecoratePhotoStrip::DecoratePhotoStrip(DecoratePageContext& page) : page_(page) {}

void DecoratePhotoStrip::Attach(int32_t stripId, int32_t barId) {
    CAppDialog& dialog = page_.PageDialog();
    strip_ = dialog.Attach(stripId, new CPhotoLView(&dialog, PhotoStripOptions::Decorate()));
    // The layout keeps the bar 2 pixels right of the strip.
    PlaceSkinScrollBar(dialog, barId, strip_, Qt::Vertical, 2);
    if (strip_ != nullptr) {
        strip_->StartTimer();
    }
}

// An index counts only while the open show has a photo for it; with 5 photos an item at index 5
// gives -1, as does a missing strip or show.
int32_t DecoratePhotoStrip::SelectedIndex() const {
    const QuintaloeDoc* document = page_.Document();
    const int32_t index = strip_ != nullptr ? strip_->GetFirstSelectedIndex() : -1;
    return document != nullptr && index >= 0 && index < document->GetPhotoCount() ? index : -1;
}

void DecoratePhotoStrip::Fill(bool clear) {
    QuintaloeDoc* document = page_.Document();
    if (document == nullptr || strip_ == nullptr) {
        return;
    }
    AppState::ClearDecoratePageStale();
    // Read before the list changes, because RemoveAll takes the selection with it.
    const int32_t remembered = SelectedIndex();
    {
        // Lives only to the end of this block, so the list update is over before the selection and
        // scrolling below.
        ThumbListUpdate update(*strip_);
        if (clear) {
            strip_->RemoveAll();
        }
        SyncPhotoItems(*strip_, *document, [this](PhotoSlot& slot, TextItem& caption) {
            strip_->AddItem(slot, &caption, false, false);
        });
    }
    const int32_t last = strip_->GetCount() - 1;
    int32_t index = strip_->GetFirstSelectedIndex();
    if (index < 0) {
        // Keeps the old position as far as the list allows: with 5 items a remembered 7 becomes 4,
        // and -1 becomes 0. For an empty list last is -1, and the inner max keeps the upper bound
        // from falling below the lower, which std::clamp does not permit.
        index = std::clamp(remembered, 0, std::max(0, last));
    }
    strip_->SetVScrollPos(0);
    // A photo recorded in AppState takes precedence over the strip's own selection and is scrolled
    // into view.
    if (AppState::HasSelectedPhoto() && document->GetPhotoCount() > 0) {
        strip_->DeselectAll();
        strip_->UnmarkAll();
        index = std::clamp(AppState::GetSelectedPhoto(), 0, std::max(0, last));
        strip_->ScrollToItem(index);
    }
    Select(index);
    LoadSelectedPhotoMovie();
    page_.RefreshControls();
}

void DecoratePhotoStrip::Clear() {
    if (strip_ != nullptr) {
        ThumbListUpdate update(*strip_);
        strip_->RemoveAll();
    }
}

void DecoratePhotoStrip::Select(int32_t index) {
    // An index without an item leaves the present selection as it is.
    if (strip_->GetItem(index) != nullptr) {
        strip_->DeselectAll();
        strip_->UnmarkAll();
        strip_->SetSelected(index, true);
    }
}

void DecoratePhotoStrip::Pick(CThumbItemBase* item) {
    if (strip_ == nullptr || item == nullptr) {
        return;
    }
    // Apply runs before Select moves the selection to the new item.
    page_.PageDialog().Apply();
    // The strip takes no selection until the movie load and the refresh have returned, so another
    // choice cannot cut in between. The last line has to allow it again.
    strip_->SetSelectable(false);
    Select(strip_->IndexOf(item));
    // Has to follow Select, because it records whatever the strip has selected at that moment.
    RememberSelectedPhoto();
    LoadSelectedPhotoMovie();
    page_.RefreshControls();
    strip_->SetSelectable(true);
}

void DecoratePhotoStrip::PickNext() {
    strip_->ScrollByItems(1);
    const int32_t selected = SelectedIndex();
    // At the last photo nothing is picked: with 5 items and index 4 selected, 5 < 5 is false. The
    // strip is still scrolled and the controls refreshed.
    if (selected >= 0 && selected + 1 < strip_->GetCount()) {
        Pick(strip_->GetItem(selected + 1));
    }
    page_.RefreshControls();
}

void DecoratePhotoStrip::PickPrevious() {
    strip_->ScrollByItems(-1);
    const int32_t previous = SelectedIndex() - 1;
    // The first photo gives -1 and no selection gives -2, so neither picks anything.
    if (previous >= 0) {
        Pick(strip_->GetItem(previous));
    }
    page_.RefreshControls();
}

void DecoratePhotoStrip::OnPhotoChanged(PhotoSlot* photo) {
    if (strip_ == nullptr) {
        return;
    }
    if (CThumbItemBase* item = strip_->FindItemBySlot(photo)) {
        item->Unload();
    }
}

void DecoratePhotoStrip::Stop() {
    if (strip_ != nullptr) {
        strip_->PauseLoading();
    }
}

void DecoratePhotoStrip::RememberSelectedPhoto() {
    const int32_t index = SelectedIndex();
    // With nothing selected the photo recorded earlier is kept, and Fill can still return to it.
    if (index >= 0) {
        AppState::SetSelectedPhoto(index);
    }
}

void DecoratePhotoStrip::LoadSelectedPhotoMovie() {
    PhotoSlot* slot = page_.SelectedSlot();
    // The photo is loaded before the page is asked to build the movie for its slot. A null slot
    // skips this and is passed on to the page.
    if (slot != nullptr && !slot->IsPhotoLoaded()) {
        slot->LoadPhotoIfNeeded();
    }
    page_.LoadPhotoMovie(slot, true);
}

// Serves a selection the strip already shows: unlike Pick it neither applies the dialog, moves the
// selection nor refreshes the controls.
void DecoratePhotoStrip::ReloadPickedPhoto() {
    strip_->SetSelectable(false);
    RememberSelectedPhoto();
    LoadSelectedPhotoMovie();
    strip_->SetSelectable(true);
}

// Puts the two buttons side by side at the bottom, fits the strip above them and returns the x
// just past the strip's right edge. The strip and both buttons have to exist.
int32_t DecoratePhotoStrip::LayOut(int32_t left, int32_t listTop, int32_t listBottom, int32_t previousId,
                                   int32_t nextId) {
    CAppDialog& dialog = page_.PageDialog();
    QWidget* previous = dialog.GetDlgItem(previousId);
    QWidget* next = dialog.GetDlgItem(nextId);
    const int32_t buttonsTop = listBottom - previous->height();
    previous->move(left, buttonsTop);
    next->move(previous->x() + previous->width() + 4, buttonsTop);
    // With listTop 100, listBottom 500 and buttons 24 high, the buttons start at 476 and the strip
    // gets 372 pixels, leaving a gap of 4. A space too low for both gives height 0, not a negative
    // one.
    strip_->resize(strip_->width(), std::max(0, buttonsTop - 4 - listTop));
    strip_->update();
    return strip_->x() + strip_->width();
}

}  // namespace tarveny
