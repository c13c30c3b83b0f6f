// The decorate page: the photo strip and the gallery, the page's commands, saving, leaving
// and the layout.
#include <algorithm>
#include <mutex>
#include <vector>

#include "core/files/folder_listing.h"
#include "core/files/program_folders.h"
#include "editing/decorate/decoration_names.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/editor_preview.h"
#include "flash/widget/shockwave_flash.h"
#include "media/sound_file_player.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "ui/controls/skin_scroll_bar.h"
#include "ui/lists/list_scroll_bar.h"
#include "ui/lists/photo_item_sync.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

// Fills the photo strip and the gallery, carries out the page's commands and places its controls.
// A photo change, by double click or by the next and previous buttons, goes through one path:
// select the item, remember it in AppState, load its movie, refresh the controls. Saving releases
// the movie and loads it again afterwards, while leaving the page stops the timers and the sound
// player as well. The layout works from the outer columns inwards, so the movie gets the space
// that remains, and its lower rows depend on which controls the last refresh left showing.
constexpr int32_t kDecorateMargin = 10;
constexpr int32_t kDecorateGap = 6;
constexpr int32_t kDecorateRowHeight = 26;
constexpr int32_t kDecorateFlashInset = 14;

// Places the visible controls of a row left to right from x, centred on the row's middle;
// gives the x after the last one.
int32_t FlowDecorateRow(CDialog& page, std::initializer_list<int32_t> ids, int32_t x, int32_t middle) {
    for (int32_t id : ids) {
        QWidget* control = page.GetDlgItem(id);
        if (control == nullptr || control->isHidden()) {
            continue;
        }
        control->move(x, middle - control->height() / 2);
        x += control->width() + kDecorateGap;
    }
    return x;
}

}  // namespace

// The gallery ------------------------------------------------------------------------------

void CDecorateAlbumTab::FillGallery() {
    if (gallery_ == nullptr) {
        return;
    }
    std::vector<std::string> files;
    ListFolderFilesByExtension(ResolvePathNoCase(GetClipArtFolder() + "/" + category_), "kvc",
                               SubfolderHandling::Skip, files);
    {
        // The inner block ends the list update before the scroll bars are set from the new
        // contents.
        ThumbListUpdate update(*gallery_);
        gallery_->RemoveAll();
        for (const std::string& file : files) {
            gallery_->AddItem(file, false, false);
        }
    }
    UpdateScrollBars(1);
    gallery_->update();
}

// The photo strip ----------------------------------------------------------------------------

void CDecorateAlbumTab::FillPhotoStrip(bool clear) {
    QuintaloeDoc* document = Document();
    if (document == nullptr || strip_ == nullptr) {
        return;
    }
    AppState::ClearDecoratePageStale();
    // Read before the list can be cleared, since the selection goes away with the items.
    const int32_t remembered = GetSelectedPhotoIndex();
    {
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
        // An empty strip has last = -1, and std::clamp needs an upper bound not below the lower
        // one; the inner max keeps the range at 0 to 0. With 5 photos, a remembered 7 becomes 4.
        index = std::clamp(remembered, 0, std::max(0, last));
    }
    strip_->SetVScrollPos(0);
    if (AppState::HasSelectedPhoto() && document->GetPhotoCount() > 0) {
        strip_->DeselectAll();
        strip_->UnmarkAll();
        index = std::clamp(AppState::GetSelectedPhoto(), 0, std::max(0, last));
        strip_->ScrollToItem(index);
    }
    SelectStripItem(index);
    LoadSelectedPhotoMovie();
    // The argument sends only the gallery to its top. The strip keeps the position that
    // ScrollToItem gave it.
    UpdateScrollBars(1);
    UpdateControls();
}

// The old selection is cleared only when the item exists, so an index without an item leaves the
// strip as it was.
void CDecorateAlbumTab::SelectStripItem(int32_t index) {
    if (CThumbItemBase* item = strip_->GetItem(index)) {
        strip_->DeselectAll();
        strip_->UnmarkAll();
        item->Select();
    }
}

// Switches the page to the item's photo; the next and previous buttons call it too. The strip
// takes no selection while the switch runs, so the index read by the steps in between stays the
// one set here.
void CDecorateAlbumTab::OnItemDoubleClicked(CThumbItemBase* item) {
    if (strip_ == nullptr || item == nullptr) {
        return;
    }
    // A bubble's text being typed goes into its decoration first.
    Apply();
    strip_->SetSelectable(false);
    SelectStripItem(strip_->IndexOf(item));
    // Must follow the selection, because this call and the load after it both read the strip's
    // selected index.
    RememberSelectedPhoto();
    LoadSelectedPhotoMovie();
    UpdateControls();
    strip_->SetSelectable(true);
}

void CDecorateAlbumTab::OnNextPhoto() {
    strip_->ScrollByItems(1);
    const int32_t next = GetSelectedPhotoIndex() + 1;
    // Without a selection the index is -1 and next would be 0, so the first test keeps the button
    // from jumping to the first photo. At the last photo the strip only scrolls.
    if (GetSelectedPhotoIndex() >= 0 && next < strip_->GetCount()) {
        OnItemDoubleClicked(strip_->GetItem(next));
    }
    UpdateControls();
}

void CDecorateAlbumTab::OnPreviousPhoto() {
    strip_->ScrollByItems(-1);
    const int32_t previous = GetSelectedPhotoIndex() - 1;
    if (previous >= 0) {
        OnItemDoubleClicked(strip_->GetItem(previous));
    }
    UpdateControls();
}

// The list's mutex is held from the search to the unload, so that the item found cannot be changed
// in between by other code taking the same lock.
void CDecorateAlbumTab::OnPhotoChanged(PhotoSlot* photo) {
    if (strip_ == nullptr) {
        return;
    }
    std::lock_guard lock(strip_->ListMutex());
    if (CThumbItemBase* item = strip_->FindItemBySlot(photo)) {
        item->Unload();
    }
}

void CDecorateAlbumTab::OnShowClosed() {
    if (strip_ != nullptr) {
        ThumbListUpdate update(*strip_);
        strip_->RemoveAll();
    }
}

void CDecorateAlbumTab::OnDestroyPage() {
    if (strip_ != nullptr) {
        // Both lists' loaders are stopped before the base class handles the destruction.
        strip_->Loader().Stop();
    }
    if (gallery_ != nullptr) {
        gallery_->Loader().Stop();
    }
    CPageDialog::OnDestroyPage();
}

// Scroll bars --------------------------------------------------------------------------------

void CDecorateAlbumTab::UpdateScrollBars(int32_t toTop) {
    if (gallery_ != nullptr && galleryBar_ != nullptr) {
        if (toTop != 0) {
            gallery_->SetVScrollPos(0);
        }
        ShowListScrollOnBar(*gallery_, *galleryBar_, ListScrollAxis::Vertical);
    }
    if (strip_ != nullptr && stripBar_ != nullptr) {
        ShowListScrollOnBar(*strip_, *stripBar_, ListScrollAxis::Vertical);
    }
}

void CDecorateAlbumTab::OnVScrollBar(int32_t code, int32_t position, CSkinScrollBar* bar) {
    if (bar == galleryBar_ && gallery_ != nullptr) {
        ScrollListFromBar(*gallery_, ListScrollAxis::Vertical, code, position);
    } else if (bar == stripBar_ && strip_ != nullptr) {
        ScrollListFromBar(*strip_, ListScrollAxis::Vertical, code, position);
    }
    UpdateScrollBars(0);
    CPageDialog::OnVScrollBar(code, position, bar);
}

// Saving and leaving -------------------------------------------------------------------------

bool CDecorateAlbumTab::SaveChanges() {
    const QuintaloeDoc* document = Document();
    if (document == nullptr || !document->IsModified()) {
        return true;
    }
    SaveShow();
    return !Document()->IsModified();
}

// The control lets go of the photo's movie while the show is written, and shows it again
// afterwards, whether the save worked or not.
void CDecorateAlbumTab::SaveShow() {
    const QuintaloeDoc* document = Document();
    if (document == nullptr || !document->IsModified() || IsBusyWorkRunning()) {
        UpdateControls();
        return;
    }
    BeginPopup();
    // From here until the reload is done GetSelectedIndex gives -1 and GetSelectedDecoration gives
    // null, so a refresh in between does not ask the movie that was let go.
    flashReady_ = false;
    if (preview_ != nullptr) {
        preview_->Leave();
    }
    // Paints at once rather than queueing, so the page shows its new state before the save begins.
    repaint();
    SaveShowFromPage(*this, [this](bool) {
        // The movie load is started before flashReady_ is set again, and the controls are
        // refreshed last, when lookups work and the popup state has ended.
        ReloadAfterSave();
        flashReady_ = true;
        EndPopup();
        UpdateControls();
    });
}

void CDecorateAlbumTab::RememberSelectedPhoto() {
    const int32_t index = GetSelectedPhotoIndex();
    if (index >= 0) {
        AppState::SetSelectedPhoto(index);
    }
}

// Makes sure the photo itself is loaded before its movie is built. Without a selected photo the
// null slot is passed on, which makes LoadPhotoMovie leave the current movie.
void CDecorateAlbumTab::LoadSelectedPhotoMovie() {
    PhotoSlot* slot = SelectedSlot();
    if (slot != nullptr && !slot->IsPhotoLoaded()) {
        slot->LoadPhotoIfNeeded();
    }
    LoadPhotoMovie(slot, true);
}

void CDecorateAlbumTab::ReloadAfterSave() {
    strip_->SetSelectable(false);
    RememberSelectedPhoto();
    LoadSelectedPhotoMovie();
    strip_->SetSelectable(true);
}

void CDecorateAlbumTab::BackToMenu() {
    // The timers stop before the question of leaving is settled, so no poll reaches the page while
    // the show is being left.
    for (int32_t id : {kPollTimerId, kMovieReadyTimerId, kTextTimerId}) {
        KillTimer(id);
    }
    if (player_ != nullptr) {
        player_->Stop();
    }
    LeaveShowToMenu(*this, [this](bool left) {
        if (left) {
            // Cleared only once the page is really left; if it stays, the movie and the
            // initialised state remain and the controls keep working.
            initialised_ = false;
            if (preview_ != nullptr) {
                preview_->Leave();
            }
            return;
        }
        // The page stays (a save failed): the poll goes on.
        SetTimer(kPollTimerId, 200);
    });
}

// Leaves at once, without saving and without a way back as in BackToMenu. Clearing initialised_
// makes a later refresh hide the decoration controls until the page is set up again.
void CDecorateAlbumTab::GoToPage(int32_t page, bool activate) {
    for (int32_t id : {kPollTimerId, kMovieReadyTimerId, kTextTimerId}) {
        KillTimer(id);
    }
    if (preview_ != nullptr) {
        preview_->Leave();
    }
    if (player_ != nullptr) {
        player_->Stop();
    }
    initialised_ = false;
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(page, activate);
    }
}

// Commands -----------------------------------------------------------------------------------

void CDecorateAlbumTab::OnCommand(int32_t id, int32_t code) {
    // Win32 gives STN_CLICKED and BN_CLICKED the same value 0, so button clicks enter this block
    // too. Ids it does not list must therefore fall through to the button switch instead of
    // returning.
    if (code == STN_CLICKED) {
        switch (id) {
            case kCategoryLabelId:
                OnCategoryMenu();
                return;
            case kObjectLabelId:
                OnObjectMenu();
                return;
            case kFlipLabelId:
            case kFlipCheckId:
                ToggleFlip();
                return;
            case kLoopLabelId:
            case kLoopCheckId:
                ToggleLoop();
                return;
            default:
                break;
        }
    }
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kSaveId:
            SaveShow();
            return;
        case EditingSideButtons::kBackToMenuId:
            BackToMenu();
            return;
        case kNextPhotoId:
            OnNextPhoto();
            return;
        case kPreviousPhotoId:
            OnPreviousPhoto();
            return;
        case kDeleteId:
            OnDeleteItem();
            return;
        case kForwardId:
            OnMoveForward();
            return;
        case kBehindId:
            OnMoveBehind();
            return;
        case kZoomInId:
            // The Flash control's zoom factor is relative and works on the visible area: 50 shows
            // half of it and so doubles the size, 200 halves the size.
            flash_->Zoom(50);
            return;
        case kZoomOutId:
            flash_->Zoom(200);
            return;
        case kZoomResetId:
            OnZoomReset();
            return;
        case kPlayId:
            OnPlaySound();
            return;
        case kRecordNewVoiceId:
            OnRecordNewVoice();
            return;
        case kRecordId:
            OnRecordVoice();
            return;
        case kImportId:
            OnImportSound();
            return;
        case kMoreSettingsId:
            OnSoundOptions();
            return;
        case kAlignLeftId:
        case kAlignCentreId:
        case kAlignRightId:
            // The alignment value is the id's distance from the left button's id, so the left
            // button gives 0. Renumbering these ids changes the value passed on.
            SetTextAlignment(id - kAlignLeftId);
            return;
        case kClipArtModeId:
            ShowGalleryMode(GalleryMode::ClipArt);
            return;
        case kBubbleModeId:
            ShowGalleryMode(GalleryMode::SpeechBubble);
            return;
        case kSoundModeId:
            ShowGalleryMode(GalleryMode::Sound);
            return;
        case kVoiceModeId:
            ShowGalleryMode(GalleryMode::Voice);
            return;
        case EditingSideButtons::kNextId:
            GoToPage(kCreateAndSharePage, true);
            return;
        case EditingSideButtons::kBackId:
            // Back has no page of its own here: it goes where the change template button leads.
            GoToPage(sideButtons_.TargetPage(EditingSideButtons::kChangeTemplateId), true);
            return;
        default:
            break;
    }
    // Handles the remaining side buttons; a negative target means the id is none of them, and the
    // base class gets the command.
    const int32_t target = sideButtons_.TargetPage(id);
    if (target >= 0) {
        GoToPage(target, true);
        return;
    }
    CPageDialog::OnCommand(id, code);
}

// Layout -------------------------------------------------------------------------------------

void CDecorateAlbumTab::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (flash_ == nullptr || right <= left || bottom <= top) {
        return;
    }
    // The side buttons are placed first because the top of their row limits how far down the other
    // columns may reach.
    const int32_t rowTop = sideButtons_.Layout(left, right, bottom);
    const int32_t listTop = strip_->y();
    const int32_t listBottom = rowTop - kDecorateMargin;
    // The strip with its scroll bar and the photo buttons on the left.
    QWidget* previous = GetDlgItem(kPreviousPhotoId);
    QWidget* next = GetDlgItem(kNextPhotoId);
    const int32_t buttonsTop = listBottom - previous->height();
    previous->move(left + kDecorateMargin, buttonsTop);
    next->move(previous->x() + previous->width() + 4, buttonsTop);
    strip_->resize(strip_->width(), std::max(0, buttonsTop - 4 - listTop));
    stripBar_->setGeometry(strip_->x() + strip_->width() + 2, listTop, stripBar_->width(), strip_->height());
    // The gallery with its label, scroll bar and mode buttons on the right, as wide as two
    // mode buttons.
    QWidget* modes[] = {GetDlgItem(kClipArtModeId), GetDlgItem(kSoundModeId), GetDlgItem(kBubbleModeId),
                        GetDlgItem(kVoiceModeId), GetDlgItem(kRecordNewVoiceId), GetDlgItem(kImportId)};
    const int32_t modeWidth = modes[0]->width() + 4;
    const int32_t modeHeight = modes[0]->height() + 4;
    // Two mode buttons with one gap, or the present gallery and bar if wider. With buttons of 60,
    // a gallery of 90 and a bar of 16 this is max(124, 108) = 124; the gallery then becomes 106
    // wide, and the next layout gets 124 again. The column does not shrink once it is wider.
    const int32_t columnWidth = std::max(2 * modeWidth - 4, gallery_->width() + 2 + galleryBar_->width());
    const int32_t galleryLeft = right - kDecorateMargin - columnWidth;
    const int32_t modesTop = listBottom - 3 * modeHeight;
    for (int32_t k = 0; k < 6; ++k) {
        // Fills two columns row by row in the order of the array: k = 3, the voice button, lands
        // in the right column of the second row.
        modes[k]->move(galleryLeft + (k % 2) * modeWidth, modesTop + (k / 2) * modeHeight);
    }
    categoryLabel_->setGeometry(galleryLeft, listTop, columnWidth, categoryLabel_->height());
    const int32_t galleryTop = listTop + categoryLabel_->height() + 4;
    const int32_t galleryHeight = std::max(0, modesTop - 6 - galleryTop);
    gallery_->setGeometry(galleryLeft, galleryTop, columnWidth - 2 - galleryBar_->width(), galleryHeight);
    galleryBar_->setGeometry(right - kDecorateMargin - galleryBar_->width(), galleryTop, galleryBar_->width(),
                             galleryHeight);
    // The object column between the movie and the gallery: the label, "A" and "V",
    // "Delete", the hint and the zoom buttons.
    QWidget* deleteButton = GetDlgItem(kDeleteId);
    // The wider of label and button sets the column, which is placed leftwards from the gallery
    // and in turn bounds the movie on the right.
    const int32_t objectWidth = std::max(objectLabel_->width(), deleteButton->width());
    const int32_t objectLeft = galleryLeft - kDecorateMargin - objectWidth;
    objectLabel_->move(objectLeft, listTop);
    int32_t y = listTop + objectLabel_->height() + 6;
    FlowDecorateRow(*this, {kForwardId, kBehindId}, objectLeft, y + GetDlgItem(kForwardId)->height() / 2);
    y += GetDlgItem(kForwardId)->height() + 4;
    deleteButton->move(objectLeft, y);
    y += deleteButton->height() + 6;
    QWidget* hint = GetDlgItem(kHintId);
    hint->setGeometry(objectLeft, y, objectWidth, hint->height());
    y += hint->height() + 6;
    FlowDecorateRow(*this, {kZoomInId, kZoomOutId, kZoomResetId}, objectLeft, y + GetDlgItem(kZoomInId)->height() / 2);
    // The movie fills the rest, over the rows of the selected decoration's controls.
    const int32_t flashLeft = stripBar_->x() + stripBar_->width() + kDecorateFlashInset;
    // Leaves three rows of 26 and an inset of 14 below the movie, so it ends 92 above listBottom.
    // The rows start 78 above it and end exactly there.
    const int32_t flashBottom = listBottom - 3 * kDecorateRowHeight - kDecorateFlashInset;
    // On a small page the space left over can be negative; the movie then shrinks to 0 instead.
    flash_->setGeometry(flashLeft, listTop, std::max(0, objectLeft - kDecorateFlashInset - flashLeft),
                        std::max(0, flashBottom - listTop));
    LayoutMovieRows(flashLeft, flashBottom + kDecorateFlashInset);
    UpdateScrollBars(0);
    strip_->update();
    gallery_->update();
}

// Under the movie: scale and rotation; flip, text, colours and alignment; then Play,
// Record and the loop check. "More settings" follows the text edit, or the loop check for
// sounds and voices.
void CDecorateAlbumTab::LayoutMovieRows(int32_t left, int32_t top) {
    const int32_t middle = top + kDecorateRowHeight / 2;
    FlowDecorateRow(*this, {kScaleLabelId, kScaleSliderId, kRotateLabelId, kRotateSliderId}, left, middle);
    const int32_t textRowEnd = FlowDecorateRow(*this,
                                       {kFlipLabelId, kFlipCheckId, kTextLabelId, kTextEditId, kColor1Id, kColor2Id,
                                        kAlignLeftId, kAlignCentreId, kAlignRightId},
                                       left, middle + kDecorateRowHeight);
    const int32_t soundRowEnd =
        FlowDecorateRow(*this, {kPlayId, kRecordId, kLoopCheckId, kLoopLabelId}, left, middle + 2 * kDecorateRowHeight);
    QWidget* more = GetDlgItem(kMoreSettingsId);
    // Uses the sub kind stored by LayOutAfterSelectionChange, so a plain resize keeps the button
    // in the row chosen for the last selection. Without a decoration the value is -1 and the text
    // row is taken.
    const bool soundRow = lastSubKind_ == 2 || lastSubKind_ == 3;
    const int32_t moreMiddle = middle + (soundRow ? 2 : 1) * kDecorateRowHeight;
    more->move(soundRow ? soundRowEnd : textRowEnd, moreMiddle - more->height() / 2);
}

}  // namespace tarveny
