/*
 * Lets the user try a named effect on a small preview and then write it into one photo or the
 * whole show. The strip's selection decides the current slot; choosing a photo there loads it,
 * restarts the undo history with its edited bytes and renders the preview. Applying hands the
 * slots to a worker, whose outcome returns to ShowEffectOutcome to mark them changed and record
 * the selected photo's new state. UpdateControls must follow a change of selection, history or
 * busy state, since it works out from them what can be clicked.
 */
#include "editing/photo_enhancement_tab_dlg.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <mutex>

#include "editing/photo_effect_rendering.h"
#include "media/effects/adjustable_photo_effect.h"
#include "media/effects/catalogue_effects.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/picture_frame.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/dialogs/busy_work.h"
#include "ui/dialogs/popup_tips_dlg.h"
#include "ui/effects/effect_params_dlg.h"
#include "ui/lists/effect_photo_strip.h"
#include "ui/lists/photo_item_sync.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_roads.h"
#include "ui/views/photo_view.h"

namespace tarveny {
namespace {

constexpr uint32_t kEnhancePageColor = 0xFFFFFF;
constexpr int32_t kEnhanceHelpContext = 16;
constexpr int32_t kEnhanceBannerBitmap = 442;
constexpr int32_t kEnhanceTipPicture = 652;
constexpr int32_t kEnhanceMargin = 10;
constexpr int32_t kDefaultEffectId = 2;  // Mozaik
// The first number of each row is the button's command id, equal to kApplyId, kApplyAllId,
// kUndoId, kRedoId and kRestoreId in the class; OnCommand acts on those constants, so both places
// must change together.
constexpr HoverButtonLook kEnhanceButtons[] = {
    {1726, 436, "Apply effect"}, {2024, 766, "Apply current effect to all photos"},
    {1727, 437, "Undo"},         {1728, 438, "Redo"},
    {1729, 439, "Restore to original photo"},
};
const char* const kApplyAllQuestion =
    "Are you sure you want to apply current effect to all photos?\n\nThis process cannot be undone.";

// A menu closed without a choice gives 0, which cannot be mistaken for an entry because
// OnChooseEffect numbers its entries from 1.
int32_t RunEffectMenu(QMenu& menu, QPoint at) {
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

// Photo 3 of 12 gives "Photo (3/12) "; the space at the end separates it from the progress text
// the caller appends.
std::string PhotoOfCount(int32_t number, int32_t count) {
    return "Photo (" + std::to_string(number) + "/" + std::to_string(count) + ") ";
}

std::string JoinNumbers(const std::vector<int32_t>& numbers) {
    std::string text;
    for (int32_t number : numbers) {
        // The separator goes before a number and is left out while the text is still empty, so 2,
        // 5 and 9 give "2, 5, 9" and an empty list gives an empty string.
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    }
    return text;
}

}  // namespace

// The effect is created here because the label and the slider panel, both made in OnInitDialog,
// already read it.
CPhotoEnhancementTabDlg::CPhotoEnhancementTabDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kEnhancePageColor),
      sideButtons_(*this, EditingSideButtons::kEditPhotoId, kSaveId),
      menuRunner_(RunEffectMenu),
      effect_(CreatePhotoEffect(kDefaultEffectId)) {
    SetHelpContext(kEnhanceHelpContext);
}

CPhotoEnhancementTabDlg::~CPhotoEnhancementTabDlg() = default;

bool CPhotoEnhancementTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    AttachControls();
    AttachHoverButtons(sideButtons_.Looks());
    AttachHoverButtons(kEnhanceButtons);
    // The cast gives null for an effect that is not an AdjustablePhotoEffect, and the panel is
    // then created without one. The panel comes after AttachControls, so a panel that exists means
    // the other controls do too; UpdateControls relies on this.
    panel_ = new CEffectParamsDlg(this, dynamic_cast<AdjustablePhotoEffect*>(effect_.get()));
    panel_->CreateIn(this);
    panel_->show();
    return true;
}

void CPhotoEnhancementTabDlg::AttachControls() {
    banner_ = Attach(kBannerId, new CBitmapView(kEnhanceBannerBitmap, kEnhanceBannerBitmap));
    strip_ = Attach(kStripId, new CEffectPhotoStrip(this));
    // The layout keeps the bar 2 pixels under the strip.
    PlaceSkinScrollBar(*this, kStripBarId, strip_, Qt::Horizontal, 2);
    view_ = Attach(kPhotoViewId, new CPhotoView(this, CPhotoView::kCropMode, false));
    preview_ = Attach(kPreviewId, new CPictureFrame("Preview"));
    label_ = Attach(kEffectLabelId, new CSkinLabel(nullptr, effect_->GetName(), -1, 5));
    strip_->StartTimer();
}

// Selection ----------------------------------------------------------------------------------

int32_t CPhotoEnhancementTabDlg::PhotoCount() const {
    const QuintaloeDoc* document = GetEditedShow();
    return document != nullptr ? document->GetPhotoCount() : 0;
}

// Gives -1 before the strip exists, which SelectedSlot turns into a null slot.
int32_t CPhotoEnhancementTabDlg::SelectedIndex() const {
    return strip_ != nullptr ? strip_->GetFirstSelectedIndex() : -1;
}

// The index comes from the strip but is checked against the document, because the two can differ
// in length until ReloadPhotos has matched them.
PhotoSlot* CPhotoEnhancementTabDlg::SelectedSlot() const {
    const QuintaloeDoc* document = GetEditedShow();
    const int32_t index = SelectedIndex();
    return document != nullptr && index >= 0 && index < document->GetPhotoCount() ? document->GetPhotoSlot(index)
                                                                                   : nullptr;
}

// Shows a photo without touching the undo history or the remembered selection; OnPhotoSelected
// does both. An index outside the document clears the view, and one without a strip item leaves
// the strip's selection as it was.
void CPhotoEnhancementTabDlg::SelectPhoto(int32_t index) {
    const QuintaloeDoc* document = GetEditedShow();
    PhotoSlot* slot = document != nullptr && index >= 0 && index < document->GetPhotoCount()
                          ? document->GetPhotoSlot(index)
                          : nullptr;
    if (strip_->GetItem(index) != nullptr) {
        strip_->DeselectAll();
        strip_->SetSelected(index, true);
    }
    if (slot != nullptr && !slot->IsPhotoLoaded()) {
        slot->LoadPhotoIfNeeded();
    }
    view_->SetPhoto(slot);
}

void CPhotoEnhancementTabDlg::OnPhotoSelected(CThumbItemBase* item) {
    // The history belongs to a single photo, so its steps must go before another photo becomes
    // current; otherwise Undo would put the old photo's bytes into the new slot.
    history_.Reset();
    // The base version is called by name because this class's Apply would also update the
    // controls, which happens further down once the new photo is in place.
    CPageDialog::Apply();
    strip_->DeselectAll();
    // Click notification stays off while the selection changes and is switched on again at the
    // end, so a return added in between would have to restore it.
    strip_->SetNotifyOnClick(false);
    if (item != nullptr) {
        strip_->SetSelected(strip_->IndexOf(item), true);
    }
    PhotoSlot* slot = SelectedSlot();
    if (slot != nullptr) {
        // Remembers the choice outside the page, where ReloadPhotos and OnActivate look it up to
        // select the same photo again.
        AppState::SetSelectedPhoto(SelectedIndex());
        if (!slot->IsPhotoLoaded()) {
            slot->LoadPhotoIfNeeded();
        }
        // The loaded photo becomes state 0. Undo needs an index above 0, so it stays unavailable
        // until a change adds a second state.
        history_.Push(slot->GetEditedPhotoBytes());
    }
    view_->SetPhoto(slot);
    UpdateEffectPreview();
    UpdateControls();
    strip_->SetNotifyOnClick(true);
}

void CPhotoEnhancementTabDlg::ReloadPhotos() {
    QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr || strip_ == nullptr) {
        return;
    }
    AppState::ClearEnhancePageStale();
    // Read before the items are synchronised, since that can remove the selected item and with it
    // the selection.
    const int32_t remembered = SelectedIndex();
    {
        ThumbListUpdate update(*strip_);
        SyncPhotoItems(*strip_, *document,
                       [this](PhotoSlot& slot, TextItem& caption) { strip_->AddPhoto(slot, &caption, false, false); });
    }
    const int32_t last = strip_->GetCount() - 1;
    // A selection that survived is kept; otherwise the old index is limited to the new range. With
    // 7 remembered and five photos left, last is 4 and photo 4 is chosen. With no photos, last is
    // -1 and the result is 0, for which SelectPhoto finds no slot and clears the view.
    const int32_t index = SelectedIndex() >= 0 ? SelectedIndex() : std::max(0, std::min(remembered, last));
    SelectPhoto(index);
    // The photo remembered in AppState takes precedence over the one just selected. Going through
    // OnPhotoSelected also restarts the history for it, which SelectPhoto does not do.
    if (AppState::HasSelectedPhoto() && document->GetPhotoCount() > 0) {
        const int32_t selected = std::max(0, std::min(AppState::GetSelectedPhoto(), last));
        OnPhotoSelected(strip_->GetItem(selected));
        strip_->ScrollToItem(selected);
    }
    UpdateEffectPreview();
    UpdateControls();
}

// Activation ---------------------------------------------------------------------------------

void CPhotoEnhancementTabDlg::OnActivate() {
    if (strip_ == nullptr) {
        return;
    }
    // Undo steps do not outlast a visit to the page: each activation starts again from the photo
    // as it is now.
    history_.Reset();
    sideButtons_.Activate();
    // A strip that does not match the show (a show opened since) is rebuilt as a stale one.
    if (AppState::IsEnhancePageStale() || strip_->GetCount() != PhotoCount()) {
        {
            ThumbListUpdate update(*strip_);
            // Emptied first, so that ReloadPhotos builds the items anew instead of matching them
            // against those of another show.
            strip_->RemoveAll();
        }
        ReloadPhotos();
    } else if (AppState::HasSelectedPhoto() && PhotoCount() > 0) {
        const int32_t selected = std::min(AppState::GetSelectedPhoto(), PhotoCount() - 1);
        OnPhotoSelected(strip_->GetItem(selected));
        strip_->ScrollToItem(selected);
    }
    UpdateEffectPreview();
    // Needed when no photo was remembered and the history is therefore still empty. After
    // OnPhotoSelected has run, the same bytes are already the present state and Push ignores them.
    if (PhotoSlot* slot = SelectedSlot(); slot != nullptr && slot->IsPhotoLoaded()) {
        history_.Push(slot->GetEditedPhotoBytes());
    }
    UpdateControls();
    ShowTipOnce();
}

void CPhotoEnhancementTabDlg::ShowTipOnce() {
    if (AppProfile().GetInt("PopupTips", "EditPhoto", 1) != 1) {
        CPopupTipsDlg tip(this, "EditPhoto", kEnhanceTipPicture);
        tip.DoModal();
    }
}

// Preview and effects ------------------------------------------------------------------------

const Picture& CPhotoEnhancementTabDlg::GetPreviewPicture() const {
    return preview_->GetPicture();
}

// Also the entry point for the panel's sliders, so it can be called at a moment when there is no
// selected photo or no preview control yet.
void CPhotoEnhancementTabDlg::UpdateEffectPreview() {
    if (preview_ == nullptr) {
        return;
    }
    const PhotoSlot* slot = SelectedSlot();
    if (slot == nullptr) {
        Picture blank;
        // Without a photo the preview turns white: 150 × 150 pixels of 3 bytes, 67,500 bytes of
        // 255.
        blank.SetPixels(std::vector<uint8_t>(static_cast<size_t>(kEffectPreviewSize) * kEffectPreviewSize * 3, 255),
                        kEffectPreviewSize, kEffectPreviewSize);
        preview_->SetPicture(blank);
    } else {
        // Rendered into a local picture, so a failed effect or an unreadable photo leaves the
        // previous preview standing.
        Picture rendered;
        if (RenderEffectPreview(*slot, *effect_, rendered)) {
            preview_->SetPicture(rendered);
        }
    }
    UpdateControls();
}

void CPhotoEnhancementTabDlg::BroadcastPhotoChanged(PhotoSlot* slot) {
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->BroadcastPhotoChanged(slot);
    }
}

// Callers mark the slot changed before this, and it does not record an undo state; that is left to
// them because stepping through the history must not add one.
void CPhotoEnhancementTabDlg::ShowChangedPhoto(PhotoSlot& slot) {
    BroadcastPhotoChanged(&slot);
    UpdateEffectPreview();
    view_->update();
    AppState::SetPhotoImageChanged();
}

void CPhotoEnhancementTabDlg::OnApplyEffect() {
    PhotoSlot* slot = SelectedSlot();
    // The photo must be loaded and have edited bytes at the moment of the click. OnApplyToAll
    // makes no such test, since the worker loads each photo before applying the effect.
    if (slot == nullptr || !slot->IsPhotoLoaded() || slot->GetEditedPhotoBytes().empty() || IsBusy()) {
        return;
    }
    ApplyEffectOnWorker({slot}, false);
}

void CPhotoEnhancementTabDlg::OnApplyToAll() {
    // The busy test comes first, so the question is not asked while other work is running.
    if (IsBusy() || Prompt({PromptKind::Question, kApplyAllQuestion, PromptButtons::YesNo}) != PromptAnswer::Yes) {
        return;
    }
    const QuintaloeDoc* document = GetEditedShow();
    std::vector<PhotoSlot*> photos;
    for (int32_t index = 0; document != nullptr && index < PhotoCount(); ++index) {
        // Pushed without a null test, so that a photo's place in the list stays its number in the
        // show.
        photos.push_back(document->GetPhotoSlot(index));
    }
    ApplyEffectOnWorker(std::move(photos), true);
}

// The effect runs on a worker over the photos (each slot keeps its photos under its own
// lock; a missing slot is skipped), with the page off; the slots are marked changed and the
// views told here, once it has ended. Cancelling (the window closing) stops between
// photos and keeps those done.
void CPhotoEnhancementTabDlg::ApplyEffectOnWorker(std::vector<PhotoSlot*> photos, bool all) {
    // Filled on the worker and handed over when it ends. The failed list holds numbers counted
    // from 1, as shown to the user, not indexes.
    struct Outcome {
        std::vector<PhotoSlot*> applied;
        std::vector<int32_t> failed;
    };
    // The worker uses the page's own effect object through a plain pointer, so effect_ must not be
    // replaced or adjusted during the run. OnChooseEffect returns early while busy, and
    // UpdateControls disables the sliders.
    PhotoEffect* effect = effect_.get();
    GetBusyWork().Start<Outcome>(
        [photos, effect, all](const ProgressCallback& progress) {
            Outcome outcome;
            const auto count = static_cast<int32_t>(photos.size());
            for (int32_t index = 0; index < count; ++index) {
                PhotoSlot* slot = photos[static_cast<size_t>(index)];
                if (slot == nullptr) {
                    continue;
                }
                // With all set, index 2 of 12 photos reports "Photo (3/12) Applying effect..."; a
                // single photo gets no prefix.
                const std::string prefix = all ? PhotoOfCount(index + 1, count) : std::string();
                // A false answer means cancelled. Leaving the loop still returns the outcome so
                // far, so the finished photos are marked changed as usual.
                if (!progress(0, prefix + "Applying effect...")) {
                    break;
                }
                // Photos that have not been shown yet may not be loaded, and
                // ApplyEffectToSlotPhoto fails on an unloaded slot.
                slot->LoadPhotoIfNeeded();
                const bool applied = ApplyEffectToSlotPhoto(
                    *slot, *effect, [&progress, &prefix](double fraction, const std::string& text) {
                        return progress(fraction, prefix + text);
                    });
                if (applied) {
                    outcome.applied.push_back(slot);
                } else {
                    outcome.failed.push_back(index + 1);
                }
                if (all) {
                    // The answer is ignored here because the next round asks again before it
                    // starts on a photo.
                    progress(1.0, prefix + "Applying effect... (100%)");
                }
            }
            return outcome;
        },
        [this, all](Outcome outcome) { ShowEffectOutcome(outcome.applied, outcome.failed, all); });
    // Comes after Start, so that the controls take the busy state into account.
    UpdateControls();
}

void CPhotoEnhancementTabDlg::ShowEffectOutcome(const std::vector<PhotoSlot*>& applied,
                                                const std::vector<int32_t>& failed, bool all) {
    PhotoSlot* selected = SelectedSlot();
    for (PhotoSlot* slot : applied) {
        slot->MarkChanged();
        BroadcastPhotoChanged(slot);
        // The history follows the selected photo alone, so after "Apply all" that one can be
        // undone and the others cannot.
        if (slot == selected) {
            history_.Push(slot->GetEditedPhotoBytes());
        }
    }
    UpdateEffectPreview();
    view_->update();
    AppState::SetPhotoImageChanged();
    UpdateControls();
    if (!all && !failed.empty()) {
        Prompt({PromptKind::Warning, "Unable to apply the effect to this photo."});
    } else if (!failed.empty()) {
        Prompt({PromptKind::Warning, "The effect could not be applied to these photos: " + JoinNumbers(failed)});
    }
}

void CPhotoEnhancementTabDlg::OnRestoreOriginal() {
    PhotoSlot* slot = SelectedSlot();
    if (slot == nullptr || !slot->IsPhotoLoaded() || IsBusy()) {
        return;
    }
    // The restored bytes are pushed as a new state instead of clearing the history, so a restore
    // can itself be undone: states A, B followed by a restore to A become A, B, A, and Undo gives
    // B. Restoring an unchanged photo adds no step.
    slot->RevertEditedPhoto();
    slot->MarkChanged();
    ShowChangedPhoto(*slot);
    history_.Push(slot->GetEditedPhotoBytes());
    UpdateControls();
}

// The state points into the history's own storage, so nothing may be pushed or reset before its
// bytes are in the slot. It is null when there is no further step, and the photo then stays as it
// is.
void CPhotoEnhancementTabDlg::StepHistory(const std::vector<uint8_t>* state) {
    PhotoSlot* slot = SelectedSlot();
    if (slot == nullptr || state == nullptr) {
        return;
    }
    slot->SetEditedPhotoBytes(*state);
    slot->MarkChanged();
    ShowChangedPhoto(*slot);
    UpdateControls();
}

void CPhotoEnhancementTabDlg::OnUndo() {
    // Tested before history_.Undo() is called, because that call already moves the index; a step
    // refused afterwards would leave the history and the photo showing different states. OnRedo
    // follows the same order.
    if (SelectedSlot() != nullptr && !IsBusy()) {
        StepHistory(history_.Undo());
    }
}

void CPhotoEnhancementTabDlg::OnRedo() {
    if (SelectedSlot() != nullptr && !IsBusy()) {
        StepHistory(history_.Redo());
    }
}

void CPhotoEnhancementTabDlg::OnChooseEffect() {
    if (IsBusy()) {
        return;
    }
    QMenu menu(this);
    for (size_t k = 0; k < kEffectMenuNames.size(); ++k) {
        menu.addAction(QString::fromUtf8(kEffectMenuNames[k].data(), static_cast<int>(kEffectMenuNames[k].size())))
            ->setData(static_cast<int>(k + 1));
    }
    const QPoint at = label_->mapToGlobal(QPoint(0, label_->height() + 3));
    const int32_t catalogueId = CatalogueIdOfEffectMenu(menuRunner_(menu, at));
    // Choosing the current effect again changes nothing, so the object and its slider settings are
    // kept.
    if (catalogueId < 0 || catalogueId == effect_->GetId()) {
        return;
    }
    std::unique_ptr<PhotoEffect> chosen = CreatePhotoEffect(catalogueId);
    if (chosen == nullptr) {
        return;
    }
    // The panel receives the new effect before the assignment below destroys the old one; in the
    // other order it could be left pointing at a deleted object.
    panel_->SetEffect(dynamic_cast<AdjustablePhotoEffect*>(chosen.get()));
    effect_ = std::move(chosen);
    panel_->show();
    panel_->UpdateControls();
    UpdateEffectPreview();
    UpdateControls();
    // The new effect can give the panel another height, and the two apply buttons are placed from
    // the panel's bottom edge.
    Layout(0, 0, width(), height());
    update();
}

// Controls -----------------------------------------------------------------------------------

void CPhotoEnhancementTabDlg::UpdateControls() {
    // Can be reached before the controls exist, for instance during dialog creation; then there is
    // nothing of this page's own to update.
    if (strip_ == nullptr || panel_ == nullptr) {
        CPageDialog::UpdateControls();
        return;
    }
    const bool busy = IsBusy();
    const bool photos = PhotoCount() > 0;
    sideButtons_.Update();
    banner_->SetShowFirst(true);
    banner_->update();
    if (label_->GetText() != effect_->GetName()) {
        label_->SetText(effect_->GetName());
    }
    label_->setVisible(photos);
    label_->setEnabled(photos);
    EnableDlgItem(kUndoId, !busy && history_.CanUndo());
    EnableDlgItem(kRedoId, !busy && history_.CanRedo());
    for (int32_t id : {kApplyId, kRestoreId, kApplyAllId}) {
        EnableDlgItem(id, !busy && photos);
    }
    // With the mouse, strip clicks and sliders off, the selected photo and the effect's settings
    // hold still under a running worker.
    view_->EnableMouse(!busy);
    strip_->EnableClicks(!busy);
    panel_->SetSlidersEnabled(!busy);
    CPageDialog::UpdateControls();
}

void CPhotoEnhancementTabDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

bool CPhotoEnhancementTabDlg::SaveChanges() {
    return SaveChangesFromPage(*this, [this](bool) { UpdateControls(); });
}

void CPhotoEnhancementTabDlg::OnCancel() {
    // Cancelling leads back to the page for collecting photos; the edits already stored in the
    // slots are not reverted.
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(kCollectPhotosPage, true);
    }
}

void CPhotoEnhancementTabDlg::OnCommand(int32_t id, int32_t code) {
    // The label reports clicks with the code of a static control, so it is handled before the
    // filter that lets button clicks through.
    if (id == kEffectLabelId && code == STN_CLICKED) {
        OnChooseEffect();
        return;
    }
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kApplyId:
            OnApplyEffect();
            break;
        case kApplyAllId:
            OnApplyToAll();
            break;
        case kUndoId:
            OnUndo();
            break;
        case kRedoId:
            OnRedo();
            break;
        case kRestoreId:
            OnRestoreOriginal();
            break;
        case kSaveId:
            SaveChanges();
            break;
        case EditingSideButtons::kBackToMenuId:
            LeaveShowToMenu(*this);
            break;
        default:
            // The side buttons get the first chance at an id not listed above, and the base class
            // handles what they decline.
            if (!sideButtons_.GoTo(id)) {
                CPageDialog::OnCommand(id, code);
            }
            break;
    }
}

// The show's changes -------------------------------------------------------------------------

void CPhotoEnhancementTabDlg::OnPhotoChanged(PhotoSlot* photo) {
    if (strip_ == nullptr) {
        return;
    }
    // Drops the item's loaded thumbnail and leaves the preview alone, which the changing method
    // refreshes itself. A photo without an item in the strip is ignored.
    if (CThumbItemBase* item = strip_->FindItemByPhoto(photo)) {
        item->Unload();
    }
}

// The strip, the view and the history hold photos of the show being closed, so all three are
// emptied. The null tests cover a page whose controls were not created.
void CPhotoEnhancementTabDlg::OnShowClosed() {
    if (strip_ != nullptr) {
        ThumbListUpdate update(*strip_);
        strip_->RemoveAll();
    }
    if (view_ != nullptr) {
        view_->SetPhoto(nullptr);
    }
    history_.Reset();
}

void CPhotoEnhancementTabDlg::OnDestroyPage() {
    if (strip_ != nullptr) {
        // Loading is paused before the base class takes the page down.
        strip_->PauseLoading();
    }
    CPageDialog::OnDestroyPage();
}

void CPhotoEnhancementTabDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0xFFFFFE);
}

// Layout -------------------------------------------------------------------------------------

void CPhotoEnhancementTabDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (strip_ == nullptr || right <= left || bottom <= top) {
        return;
    }
    const int32_t rowTop = sideButtons_.Layout(left, right, bottom);
    banner_->move(left + kEnhanceMargin, top + kEnhanceMargin);
    // Must run before LayoutPhotoArea, which takes the label's new x as the right limit of the
    // strip and the view.
    LayoutEffectColumn(top, right);
    LayoutPhotoArea(left, top, label_->x(), rowTop);
}

// The effect label over the preview with Undo, Redo and Restore beside it, 10 px from the
// right edge; the panel 5 px under the preview, "Apply effect" and "Apply all" under it.
void CPhotoEnhancementTabDlg::LayoutEffectColumn(int32_t top, int32_t right) {
    const int32_t columnTop = top + 70;
    QWidget* undo = GetDlgItem(kUndoId);
    // Positions are worked out from the right edge. With right at 1000, an Undo button 80 wide and
    // a preview 150 wide, the buttons start at 910 and the preview and label at 750.
    const int32_t buttonsLeft = right - kEnhanceMargin - undo->width();
    // The same height as the preview's top, so the first button lines up with it.
    int32_t y = columnTop + label_->height() + 4;
    for (int32_t id : {kUndoId, kRedoId, kRestoreId}) {
        QWidget* button = GetDlgItem(id);
        button->move(buttonsLeft, y);
        y += button->height() + 4;
    }
    const int32_t previewLeft = buttonsLeft - kEnhanceMargin - preview_->width();
    label_->setGeometry(previewLeft, columnTop, preview_->width(), label_->height());
    preview_->move(previewLeft, columnTop + label_->height() + 4);
    // QRect's bottom() is the last row inside the rectangle, so 1 is added to reach the edge
    // before the gap of 5.
    const int32_t panelTop = preview_->geometry().bottom() + 1 + 5;
    panel_->move(previewLeft, panelTop);
    // GetBottom is converted from screen coordinates, so the panel has to be moved to its place
    // before it is asked.
    const int32_t panelBottom = mapFromGlobal(QPoint(0, panel_->GetBottom())).y() + 10;
    panel_->resize(panel_->width(), std::max(0, panelBottom - panelTop));
    QWidget* apply = GetDlgItem(kApplyId);
    apply->move(previewLeft, panelBottom + 4);
    GetDlgItem(kApplyAllId)->move(previewLeft, panelBottom + 4 + apply->height() + 4);
}

// The strip with its scroll bar (at its bottom edge) over the photo view, left of the effect
// column.
void CPhotoEnhancementTabDlg::LayoutPhotoArea(int32_t left, int32_t top, int32_t columnLeft, int32_t rowTop) {
    const int32_t areaLeft = left + kEnhanceMargin;
    // With left 0 and the column at 750, the area starts at 10 and is 720 wide, ending at 730, 20
    // pixels short of the column.
    const int32_t areaWidth = columnLeft - 2 * kEnhanceMargin - areaLeft;
    const int32_t stripTop = top + 70;
    strip_->setGeometry(areaLeft, stripTop, areaWidth, strip_->height());
    const int32_t viewTop = strip_->geometry().bottom() + 1 + 8;
    // The view takes the height that remains between the strip and a margin above the side
    // buttons' row.
    view_->setGeometry(areaLeft, viewTop, areaWidth, rowTop - kEnhanceMargin - viewTop);
}

}  // namespace tarveny
