/*
 * Lets the user pick a photo in a strip, choose the transition it comes in with and watch it in a
 * Flash preview. The strip holds the selection and the document holds the transitions: a chosen
 * transition is written to the document first, because the preview movie is then exported from it
 * for the selected photo. OnActivate refills a stale strip and brings its selection in line with
 * the one kept in AppState. Changes to the document are refused while the page is in progress.
 */
#include "editing/edit_transition_dlg.h"

#include <QMenu>

#include <algorithm>

#include "editing/customize_layout.h"
#include "editing/customize_template_tab_dlg.h"
#include "flash/widget/empty_movie.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/photo_slot.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/lists/photo_item_sync.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/slot_thumb_item.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

// Colours are in COLORREF order, 0xBBGGRR, so 0xFFFFFE has red 254 and green and blue 255.
constexpr uint32_t kTransitionBackground = 0xFFFFFE;
constexpr uint32_t kTransitionBoxFill = 0xFBF8F3;  // RGB(243,248,251)
constexpr int32_t kTransitionBoxMargin = 8;
constexpr int32_t kTransitionMenuGap = 8;
constexpr int32_t kTransitionLabelBitmap = 647;
constexpr int32_t kPhotoTransitionLabelId = 1811;
// LayoutControls moves these by one common offset measured at the play button; a control missing
// here would stay behind when the row moves.
constexpr int32_t kTransitionRowIds[] = {CEditTransitionDlg::kPlayId, kPhotoTransitionLabelId,
                                         CEditTransitionDlg::kTransitionLabelId,
                                         CEditTransitionDlg::kApplyToAllId,
                                         CEditTransitionDlg::kRandomCheckId,
                                         CEditTransitionDlg::kRandomLabelId};

}  // namespace

CEditTransitionDlg::CEditTransitionDlg(CCustomizeTemplateTabDlg* page)
    : CCustomizeEditorDlg(kTemplateId, page, kTransitionBackground) {}

bool CEditTransitionDlg::OnInitDialog() {
    CCustomizeEditorDlg::OnInitDialog();
    AttachLabel(kPhotoTransitionLabelId, 4);
    if (CLinkLabel* random = AttachLabel(kRandomLabelId, 3)) {
        random->SetLink(true, true);
    }
    transitionLabel_ = Attach(kTransitionLabelId, new CSkinLabel(nullptr, "", kTransitionLabelBitmap, 2));
    randomCheck_ = Attach(kRandomCheckId, new CPictureCheck);
    AttachHoverButton({kPlayId, 163, "Play"});
    AttachHoverButton({kApplyToAllId, 745, "Apply to all photos"});
    strip_ = Attach(kStripId, new CPhotoLView(this, PhotoStripOptions::Transitions()));
    PlaceSkinScrollBar(*this, kStripBarId, strip_, Qt::Vertical);
    // The lambda runs when a preview is built, not here, so it looks up the document and the
    // selection afresh. False covers no document, no placed photo and a failed export.
    AttachPreview(kFlashId, kPollTimer, QStringLiteral("editTrans"), [this](const std::string& path) {
        QuintaloeDoc* document = Document();
        const int32_t photo = SelectedPlacedPhoto();
        return document != nullptr && photo >= 0 && document->ExportPreviewSwfFile(path, photo, false);
    });
    if (strip_ != nullptr) {
        strip_->StartTimer();
    }
    return true;
}

// An index at or past the photo count is refused as well as an empty slot: with five photos, index
// 5 gives -1.
int32_t CEditTransitionDlg::SelectedPlacedPhoto() const {
    const QuintaloeDoc* document = Document();
    if (strip_ == nullptr || document == nullptr) {
        return -1;
    }
    const int32_t index = strip_->GetFirstSelectedIndex();
    const PhotoSlot* slot = document->GetPhotoSlot(index);
    return index >= 0 && index < document->GetPhotoCount() && slot != nullptr && slot->HasPhoto() ? index : -1;
}

// The strip ------------------------------------------------------------------------------

void CEditTransitionDlg::OnActivate() {
    QuintaloeDoc* document = Document();
    if (strip_ == nullptr || document == nullptr) {
        return;
    }
    // FillPhotoStrip clears the stale mark, so coming back to the tab without further changes
    // keeps the strip's items.
    if (AppState::IsTransitionEditorStale()) {
        FillPhotoStrip(true);
    }
    const int32_t wanted = AppState::HasSelectedPhoto() ? AppState::GetSelectedPhoto() : -1;
    // Selecting again is skipped when the strip already stands on the wanted photo, which also
    // leaves the scroll position alone.
    if (document->GetPhotoCount() > 0 && wanted != strip_->GetFirstSelectedIndex()) {
        if (CThumbItemBase* item = strip_->GetItem(wanted)) {
            strip_->DeselectAll();
            strip_->UnmarkAll();
            OnPhotoSelected(item);
            strip_->ScrollToItem(wanted);
        }
    }
    ShowPreview();
    UpdateControls();
}

void CEditTransitionDlg::FillPhotoStrip(bool clear) {
    const QuintaloeDoc* document = Document();
    if (strip_ == nullptr || document == nullptr) {
        return;
    }
    // Read before RemoveAll, which takes the selection away with the items.
    const int32_t previous = strip_->GetFirstSelectedIndex();
    {
        // The strip's loader thread reads the items while they change.
        ThumbListUpdate update(*strip_);
        // Without clear, the existing items stay and SyncPhotoItems works on them.
        if (clear) {
            strip_->RemoveAll();
        }
        SyncPhotoItems(*strip_, *document,
                       [this](PhotoSlot& slot, TextItem& caption) { strip_->AddItem(slot, &caption, false, false); });
    }
    // Picks a neighbour of the lost selection: a previous index of 7 with five items left gives 4,
    // and -1 gives 0. The count test keeps the upper bound of clamp from falling below the lower
    // one. AppState's selected photo is not changed here.
    if (strip_->GetFirstSelectedIndex() < 0 && strip_->GetCount() > 0) {
        SelectStripPhoto(std::clamp(previous, 0, strip_->GetCount() - 1));
    }
    AppState::ClearTransitionEditorStale();
    strip_->scrollToTop();
    UpdateControls();
}

// Changes only the strip and loads the photo; recording the choice in AppState is left to
// OnPhotoSelected. The cast gives null for a missing item as well as for one of another type, and
// both are ignored.
void CEditTransitionDlg::SelectStripPhoto(int32_t index) {
    auto* item = dynamic_cast<CSlotThumbItem*>(strip_->GetItem(index));
    if (item == nullptr) {
        return;
    }
    strip_->SelectOnly(item);
    item->GetSlot().LoadPhotoIfNeeded();
}

void CEditTransitionDlg::ClearPhotoStrip() {
    if (strip_ == nullptr) {
        return;
    }
    // BeginUpdate and EndUpdate must stay paired with the same argument, so no return may come
    // between them.
    strip_->BeginUpdate(true);
    strip_->RemoveAll();
    strip_->EndUpdate(true);
}

void CEditTransitionDlg::OnPhotoSelected(CThumbItemBase* item) {
    if (strip_ == nullptr || item == nullptr) {
        return;
    }
    const int32_t index = strip_->IndexOf(item);
    if (index < 0) {
        return;
    }
    // Selecting is switched off until the last line, after the early returns, so every path that
    // turns it off turns it on again. The strip's selection has to be set before ShowPreview,
    // which finds its photo through it.
    strip_->SetSelectable(false);
    strip_->DeselectAll();
    SelectStripPhoto(index);
    AppState::SetSelectedPhoto(index);
    ShowPreview();
    UpdateControls();
    strip_->SetSelectable(true);
}

// Choices --------------------------------------------------------------------------------

void CEditTransitionDlg::ShowPreview() {
    // Without a placed photo, this takes the same step as leaving the tab instead of asking for a
    // movie that cannot be exported.
    if (SelectedPlacedPhoto() >= 0) {
        CCustomizeEditorDlg::ShowPreview();
    } else {
        OnTabLeave();
    }
}

// The check picture and the text beside it both toggle random transitions; notifications not
// handled here go on to the base class.
void CEditTransitionDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kTransitionLabelId && code == STN_CLICKED) {
        OnChooseTransition();
    } else if ((id == kRandomCheckId || id == kRandomLabelId) && code == STN_CLICKED) {
        OnRandomize();
    } else if (id == kPlayId && code == BN_CLICKED) {
        OnPlay();
    } else if (id == kApplyToAllId && code == BN_CLICKED) {
        OnApplyToAll();
    } else {
        CCustomizeEditorDlg::OnCommand(id, code);
    }
}

// An entry with sub-entries only opens its sub-menu, so its own code is not put in the menu. The
// code travels in the action's data, where OnChooseTransition reads it back as an int.
void CEditTransitionDlg::FillTransitionMenu(QMenu& menu, const TransitionTable& table) {
    for (const TransitionEntry& entry : table.Entries()) {
        if (entry.subEntries.empty()) {
            menu.addAction(QString::fromStdString(entry.name))->setData(entry.code);
            continue;
        }
        QMenu* sub = menu.addMenu(QString::fromStdString(entry.name));
        for (const TransitionSubEntry& subEntry : entry.subEntries) {
            sub->addAction(QString::fromStdString(subEntry.name))->setData(subEntry.code);
        }
    }
}

void CEditTransitionDlg::OnChooseTransition() {
    if (IsPageInProgress() || transitionLabel_ == nullptr) {
        return;
    }
    QMenu menu(this);
    FillTransitionMenu(menu, table_);
    BeginPopup();
    // exec blocks until the menu closes and returns null when it is dismissed. The action belongs
    // to the menu, so its data must be read before the menu goes out of scope.
    const QAction* chosen =
        menu.exec(transitionLabel_->mapToGlobal(QPoint(0, transitionLabel_->height() + kTransitionMenuGap)));
    EndPopup();
    if (chosen != nullptr) {
        ChooseTransition(chosen->data().toInt());
    }
}

void CEditTransitionDlg::ChooseTransition(int32_t code) {
    QuintaloeDoc* document = Document();
    const int32_t photo = SelectedPlacedPhoto();
    // Checked here too, since this can be called without going through the menu.
    if (document == nullptr || photo < 0 || IsPageInProgress()) {
        return;
    }
    document->SetPhotoTransition(photo, code);
    ShowPreview();
    UpdatePage();
    UpdateControls();
}

void CEditTransitionDlg::OnPlay() {
    // Play builds the preview again, which starts it from the beginning; without a placed photo
    // the control is left as it is.
    if (SelectedPlacedPhoto() >= 0) {
        ShowPreview();
    }
    UpdateControls();
}

void CEditTransitionDlg::OnApplyToAll() {
    QuintaloeDoc* document = Document();
    const int32_t photo = SelectedPlacedPhoto();
    // Random transitions apply to the whole show, so copying one photo's transition is refused
    // while they are on.
    if (document == nullptr || IsPageInProgress() || document->IsRandomTransitions()) {
        return;
    }
    // The question is asked only when there is a placed photo to copy from.
    if (photo >= 0 && Prompt({PromptKind::Question, kApplyToAllQuestion, PromptButtons::YesNo}) ==
                          PromptAnswer::Yes) {
        const int32_t code = document->GetPhotoTransition(photo);
        // Runs over every index below the photo count, the source photo included, which just gets
        // its own code again.
        for (int32_t other = 0; other < document->GetPhotoCount(); ++other) {
            document->SetPhotoTransition(other, code);
        }
    }
    UpdateControls();
    UpdatePage();
}

void CEditTransitionDlg::OnRandomize() {
    QuintaloeDoc* document = Document();
    if (document == nullptr || document->GetPhotoCount() == 0 || IsPageInProgress()) {
        return;
    }
    // Toggles from the document's state rather than the check box; UpdateControls then sets the
    // box to match.
    document->SetRandomTransitions(document->IsRandomTransitions() ? 0 : 1);
    UpdateControls();
    UpdatePage();
}

void CEditTransitionDlg::UpdateControls() {
    CCustomizeEditorDlg::UpdateControls();
    const QuintaloeDoc* document = Document();
    if (randomCheck_ == nullptr || document == nullptr) {
        return;
    }
    const bool usable = document->GetPhotoCount() > 0 && !IsPageInProgress();
    // Uses the same conditions as OnApplyToAll, so the button is not offered when the handler
    // would refuse.
    EnableDlgItem(kApplyToAllId, usable && !document->IsRandomTransitions());
    randomCheck_->Enable(usable);
    EnableDlgItem(kRandomLabelId, usable);
    randomCheck_->SetCheck(document->IsRandomTransitions());
    // The label follows the strip's selection without asking for a placed photo; with nothing
    // selected it is blank.
    const int32_t photo = strip_ != nullptr ? strip_->GetFirstSelectedIndex() : -1;
    transitionLabel_->SetText(photo >= 0 ? GetTransitionName(document->GetPhotoTransition(photo)) : std::string());
}

// Painting and layout ----------------------------------------------------------------

void CEditTransitionDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), kTransitionBackground);
    if (CShockwaveFlash* flash = GetFlash()) {
        const QRect area = flash->geometry();
        // QRect::right() is the last pixel inside, hence the + 1. A control at x 20 with width 300
        // has right() 319, so the box runs from 12 to 328.
        DrawRoundBox(dc,
                     {area.left() - kTransitionBoxMargin, area.top() - kTransitionBoxMargin,
                      area.right() + 1 + kTransitionBoxMargin, area.bottom() + 1 + kTransitionBoxMargin},
                     3, kTransitionBoxFill, true);
    }
}

// The given rectangle is not used; positions come from the client area and the controls' current
// geometry.
void CEditTransitionDlg::Layout(int32_t, int32_t, int32_t, int32_t) { LayoutControls(); }

void CEditTransitionDlg::OnSize(int32_t width, int32_t height) {
    CCustomizeEditorDlg::OnSize(width, height);
    LayoutControls();
}

void CEditTransitionDlg::LayoutControls() {
    CShockwaveFlash* flash = GetFlash();
    QWidget* play = GetDlgItem(kPlayId);
    if (flash == nullptr || play == nullptr || strip_ == nullptr) {
        return;
    }
    const QRect area = flash->geometry();
    const TransitionEditorLayout layout =
        LayoutTransitionEditor(GetClientRect(), {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    // The row beside "Play" moves with it.
    const int32_t rowShift = layout.playTop - play->y();
    // The offset was taken before any control moved, and the play button is in the list too. With
    // it at y 200 and a playTop of 230, a label at 204 goes to 234; a second pass with the same
    // playTop moves nothing.
    for (int32_t id : kTransitionRowIds) {
        if (QWidget* control = GetDlgItem(id)) {
            control->move(control->x(), control->y() + rowShift);
        }
    }
    flash->setGeometry(layout.flash.left, layout.flash.top, layout.flash.Width(), layout.flash.Height());
    // Only the height changes. A strip top at 80 with a bottom of 50 gives 0, not -30.
    strip_->resize(strip_->width(), std::max(0, layout.stripBottom - strip_->y()));
    // The round box is painted from the Flash control's geometry, so the background must be drawn
    // again once that has changed.
    update();
}

}  // namespace tarveny
