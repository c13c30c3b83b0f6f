// The decorate page: adding a decoration to the photo and editing the selected one
// (delete, restack, object menu, scale, rotation, flip, loop, the bubble's values), and
// the page's layout.
#include <QAction>
#include <QIcon>
#include <QMenu>

#include <algorithm>

#include "editing/decorate/decoration_sliders.h"
#include "editing/decorate/movie_exchange.h"
#include "editing/decorate_album_tab_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_slider.h"
#include "ui/lists/photo_l_view.h"

namespace tarveny {
namespace {

constexpr int32_t kDecorateMargin = 10;
constexpr int32_t kDecorateGap = 6;
constexpr int32_t kDecorateRowHeight = 26;
constexpr int32_t kDecorateFlashInset = 14;

// Places the visible controls of a row left to right from x, centred on the row's middle;
// gives the x after the last one.
int32_t FlowDecorateRow(CDialog& page, std::initializer_list<int32_t> ids, int32_t x, int32_t middle) {
    // Hidden controls take no room, so the row closes up when a kind of decoration does not use
    // some of them. isHidden() looks at the control's own state, not at that of its page.
    for (int32_t id : ids) {
        QWidget* control = page.GetDlgItem(id);
        if (control == nullptr || control->isHidden()) {
            continue;
        }
        control->move(x, middle - control->height() / 2);
        // The gap is added after the last control as well, so a caller can put another control at
        // the returned x as it is. Widths 20 and 30 from x = 100 are placed at 100 and 126, and
        // the result is 162; a row with nothing visible returns x unchanged.
        x += control->width() + kDecorateGap;
    }
    return x;
}

}  // namespace

// Adding -----------------------------------------------------------------------------------

PixelRect CDecorateAlbumTab::FlashScreenRect() const {
    // The control must exist; callers test flash_ first.
    const QPoint topLeft = flash_->mapToGlobal(QPoint(0, 0));
    return PixelRect::FromSize(topLeft.x(), topLeft.y(), flash_->width(), flash_->height());
}

bool CDecorateAlbumTab::AddDecorationToPhoto(const std::string& file, int32_t variant, double stageX,
                                             double stageY, bool refresh) {
    // True only for the outermost user of the guard. The guard is worked by hand here and not
    // through RepaintGuard, because with `refresh` false it has to end without a repaint, which is
    // then left to the caller.
    const bool entered = !EnterRepaintGuard();
    bool added = false;
    QuintaloeDoc* document = Document();
    const int32_t photo = GetSelectedPhotoIndex();
    if (document != nullptr && photo >= 0) {
        // Tested before the document is touched, so a full photo only gives the message and stays
        // as it is.
        if (UsedPlaces(photo) >= kDecorationPlaces) {
            ShowError("Cannot insert more than 10 cliparts per photo!");
        } else if (!document->AddDecoration(photo, file, variant, static_cast<float>(stageX),
                                            static_cast<float>(stageY), nullptr)) {
            ShowError("Unable to insert this decoration! The file seems to be damaged.");
        } else {
            added = true;
            if (PhotoSlot* slot = SelectedSlot()) {
                initialised_ = false;
                LoadPhotoMovie(slot, true);
                initialised_ = true;
                // The new decoration takes the last used place, and places count from 0: when it
                // is the fourth, the text becomes "3". It is written after the load, since a
                // reload puts back the selection it read before.
                SetSelectionText(std::to_string(UsedPlaces(photo) - 1));
            }
        }
    }
    ReadItemGeometry();
    if (refresh) {
        UpdateControls();
    }
    if (entered) {
        repaintGuard_ = false;
        if (refresh) {
            InvalidateAll();
        }
    }
    return added;
}

// Deleting and restacking --------------------------------------------------------------------

void CDecorateAlbumTab::OnDeleteItem() {
    QuintaloeDoc* document = Document();
    const int32_t photo = GetSelectedPhotoIndex();
    const int32_t place = SelectedPlace(SelectionText(), UsedPlaces(photo));
    // Without a photo or a selection these numbers are not valid places. The test of DecorationAt
    // below catches that, so nothing may be changed before it.
    if (document == nullptr || IsWorking() || DecorationAt(photo, place) == nullptr) {
        return;
    }
    // Stands after the early return so that a refused delete repaints nothing. From here the
    // removal, the reload and the refresh end in a single repaint.
    const RepaintGuard guard(*this);
    document->RemoveDecoration(photo, place);
    LoadPhotoMovie(SelectedSlot(), true);
    // Selects the topmost decoration that is left, so pressing Delete repeatedly clears the photo
    // from the top down. When none is left, the loop ends without writing a selection.
    for (int32_t highest = kDecorationPlaces - 1; highest >= 0; --highest) {
        if (DecorationAt(photo, highest) != nullptr) {
            SetSelectionText(std::to_string(highest));
            break;
        }
    }
    UpdateControls();
}

// Exchanges the user content of the selected decoration with that of the one `offset`
// places away (1 forward, -1 behind); each keeps its place name.
void CDecorateAlbumTab::SwapWithPlace(int32_t offset) {
    QuintaloeDoc* document = Document();
    const int32_t photo = GetSelectedPhotoIndex();
    const int32_t place = SelectedPlace(SelectionText(), UsedPlaces(photo));
    DecorationItem* selected = DecorationAt(photo, place);
    // At either end of the stack the neighbour does not exist: place 0 moved behind asks for place
    // -1. DecorationAt is relied on to give null for it, and the swap is then dropped.
    DecorationItem* other = DecorationAt(photo, place + offset);
    if (document == nullptr || IsWorking() || selected == nullptr || other == nullptr) {
        return;
    }
    // Holds the selected content while `selected` is overwritten; without it `other` would only
    // get its own content back. All three steps copy user content alone, so what belongs to the
    // place stays there.
    DecorationItem kept(*selected, &document->GetTemplate());
    kept.Assign(*selected, DecorationItem::AssignMode::UserContent);
    selected->Assign(*other, DecorationItem::AssignMode::UserContent);
    other->Assign(kept, DecorationItem::AssignMode::UserContent);
    // The exchange works on the items directly and not through a method of the document, so the
    // change has to be marked here, or SaveChanges would find nothing to save.
    document->SetModified();
    LoadPhotoMovie(SelectedSlot(), false);
    // The selection follows the content, not the place: moving place 2 forward selects "3", and
    // the next click moves the same decoration further. It is set after the load, which restores
    // the old text.
    SetSelectionText(std::to_string(place + offset));
    UpdateControls();
}

void CDecorateAlbumTab::OnObjectMenu() {
    const int32_t photo = GetSelectedPhotoIndex();
    if (photo < 0 || IsWorking()) {
        return;
    }
    // The list keeps no place numbers, and the choice is turned back into a place from its number
    // and the count alone. This holds as long as the places below UsedPlaces are filled without a
    // gap.
    std::vector<PlacedDecoration> places;
    for (int32_t place = 0; place < UsedPlaces(photo); ++place) {
        if (const DecorationItem* decoration = DecorationAt(photo, place)) {
            places.push_back({decoration->GetDisplayName(), decoration->GetComponentFile(),
                              static_cast<int32_t>(decoration->GetSubKind())});
        }
    }
    const std::vector<ObjectMenuEntry> entries = ObjectMenuEntries(places);
    QMenu menu(this);
    for (const ObjectMenuEntry& entry : entries) {
        QAction* action = menu.addAction(QIcon(QStringLiteral(":/bitmaps/%1.png").arg(entry.icon)),
                                         QString::fromStdString(entry.text));
        action->setData(entry.number);
    }
    const QPoint at = objectLabel_->mapToGlobal(QPoint(0, objectLabel_->height() + 3));
    const int32_t chosen = RunAsDecoratePopup(*this, [this, &menu, at] { return menuRunner_(menu, at); });
    const int32_t place = PlaceOfObjectMenuEntry(chosen, static_cast<int32_t>(entries.size()));
    // A dismissed menu arrives as 0 from the runner and must leave the selection alone.
    if (place >= 0) {
        SetSelectionText(std::to_string(place));
        UpdateControls();
    }
}

// Scale, rotation, flip and loop -------------------------------------------------------------

void CDecorateAlbumTab::OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) {
    DecorationItem* decoration = GetSelectedDecoration();
    // Sliders other than these two belong to the base class, and so does a movement while nothing
    // is selected.
    if (decoration == nullptr || (slider != scaleSlider_ && slider != rotationSlider_)) {
        CPageDialog::OnSliderChanged(position, slider, final);
        return;
    }
    // Only the movie's variables change while the slider moves: the movie is not rebuilt.
    if (slider == scaleSlider_) {
        // Both axes get the same value, so the decoration keeps its proportions; flipping is a
        // separate flag.
        const auto scale = static_cast<float>(ScaleOfSliderPosition(position));
        decoration->SetScaleY(scale);
        decoration->SetScaleX(scale);
    } else {
        decoration->SetRotation(static_cast<float>(RotationOfSliderPosition(position)));
    }
    // Sends the new values to the movie at once, so the decoration follows the slider. The full
    // refresh of the controls waits for the last call of a movement, the one where `final` is not
    // 0.
    ReadItemGeometry();
    if (final != 0) {
        UpdateControls();
    }
}

void CDecorateAlbumTab::ToggleFlip() {
    DecorationItem* decoration = GetSelectedDecoration();
    if (decoration == nullptr || IsWorking()) {
        return;
    }
    decoration->SetFlipped(!decoration->IsFlipped());
    // The flip reaches the movie with the scale and rotation variables, so no reload is needed.
    ReadItemGeometry();
    UpdateControls();
}

void CDecorateAlbumTab::ToggleLoop() {
    DecorationItem* decoration = GetSelectedDecoration();
    // Checked here too because the click comes from a label or check through OnCommand, whatever
    // kind is selected.
    if (decoration == nullptr || IsWorking() || !HasSoundTrack(decoration->GetSubKind())) {
        return;
    }
    decoration->SetLoopSound(!decoration->IsLoopSound());
    UpdateControls();
}

// The bubble's values go in only when the controls show the selected decoration: they may
// still show those of the decoration selected before.
void CDecorateAlbumTab::Apply() {
    CPageDialog::Apply();
    DecorationItem* decoration = GetSelectedDecoration();
    // shownDecoration_ is only compared, never read through; the write goes to the decoration just
    // fetched. After a click on another bubble in the movie the two differ until the next refresh,
    // and the old text is not written into the new bubble.
    if (decoration != nullptr && decoration == shownDecoration_ &&
        decoration->GetSubKind() == DecorationSubKind::Bubble) {
        text_.WriteInto(*decoration);
    }
    UpdateControls();
}

// Layout -------------------------------------------------------------------------------------

void CDecorateAlbumTab::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (flash_ == nullptr || right <= left || bottom <= top) {
        return;
    }
    // The space is given out from the outside in: the side row at the bottom, the strip on the
    // left, the gallery on the right, the object column beside it. Each step returns the edge the
    // next one starts from, so the order cannot be changed.
    const int32_t rowTop = sideButtons_.Layout(left, right, bottom);
    // The strip's present top is passed back to it below, so all columns start at its height.
    const int32_t listTop = strip_.Strip()->y();
    const int32_t listBottom = rowTop - kDecorateMargin;
    const int32_t stripRight =
        strip_.LayOut(left + kDecorateMargin, listTop, listBottom, kPreviousPhotoId, kNextPhotoId);
    const int32_t galleryLeft = gallery_.LayOut(right, listTop, listBottom);
    QWidget* deleteButton = GetDlgItem(kDeleteId);
    const int32_t objectWidth = std::max(objectLabel_->width(), deleteButton->width());
    const int32_t objectLeft = galleryLeft - kDecorateMargin - objectWidth;
    LayoutObjectColumn(objectLeft, listTop);
    // The movie fills the rest, over the rows of the selected decoration's controls.
    const int32_t flashLeft = stripRight + kDecorateFlashInset;
    // Leaves three rows of 26 and an inset of 14 under the movie. With listBottom at 600 the movie
    // ends at 508, the rows start at 522 and end at 600, level with the lists.
    const int32_t flashBottom = listBottom - 3 * kDecorateRowHeight - kDecorateFlashInset;
    // In a small window the columns can meet or overlap; the size then stops at 0 instead of going
    // negative.
    flash_->setGeometry(flashLeft, listTop, std::max(0, objectLeft - kDecorateFlashInset - flashLeft),
                        std::max(0, flashBottom - listTop));
    LayoutMovieRows(flashLeft, flashBottom + kDecorateFlashInset);
}

// The object column between the movie and the gallery: the label, forward and behind,
// "Delete", the hint and the zoom buttons.
void CDecorateAlbumTab::LayoutObjectColumn(int32_t objectLeft, int32_t top) {
    QWidget* deleteButton = GetDlgItem(kDeleteId);
    // The same width as Layout reckoned with to find objectLeft; if one changes, the other must
    // too, or the column runs into the gallery or leaves a gap.
    const int32_t objectWidth = std::max(objectLabel_->width(), deleteButton->width());
    objectLabel_->move(objectLeft, top);
    int32_t y = top + objectLabel_->height() + 6;
    FlowDecorateRow(*this, {kForwardId, kBehindId}, objectLeft, y + GetDlgItem(kForwardId)->height() / 2);
    // Moves on even when both buttons are hidden, so "Delete" and what follows do not jump when
    // the selection changes.
    y += GetDlgItem(kForwardId)->height() + 4;
    deleteButton->move(objectLeft, y);
    y += deleteButton->height() + 6;
    QWidget* hint = GetDlgItem(kHintId);
    hint->setGeometry(objectLeft, y, objectWidth, hint->height());
    y += hint->height() + 6;
    FlowDecorateRow(*this, {kZoomInId, kZoomOutId, kZoomResetId}, objectLeft, y + GetDlgItem(kZoomInId)->height() / 2);
}

// Under the movie: scale and rotation; flip, text, colours and alignment; then Play,
// Record and the loop check. "More settings" follows the text edit, or the loop check for
// sounds and voices.
void CDecorateAlbumTab::LayoutMovieRows(int32_t left, int32_t top) {
    // The middle of the first row; the others follow at steps of 26. With top at 522 the middles
    // are 535, 561 and 587.
    const int32_t middle = top + kDecorateRowHeight / 2;
    FlowDecorateRow(*this, {kScaleLabelId, kScaleSliderId, kRotateLabelId, kRotateSliderId}, left, middle);
    const int32_t textRowEnd = FlowDecorateRow(*this,
                                               {kFlipLabelId, kFlipCheckId, kTextLabelId, kTextEditId, kColor1Id,
                                                kColor2Id, kAlignLeftId, kAlignCentreId, kAlignRightId},
                                               left, middle + kDecorateRowHeight);
    const int32_t soundRowEnd =
        FlowDecorateRow(*this, {kPlayId, kRecordId, kLoopCheckId, kLoopLabelId}, left, middle + 2 * kDecorateRowHeight);
    QWidget* more = GetDlgItem(kMoreSettingsId);
    // Uses the sub-kind last recorded, so that must be up to date before the layout runs. The
    // starting value -1 puts the button in the text row.
    const bool soundRow = lastSubKind_ == 2 || lastSubKind_ == 3;
    const int32_t moreMiddle = middle + (soundRow ? 2 : 1) * kDecorateRowHeight;
    // The row's end already includes the gap, so the button follows the last visible control
    // directly.
    more->move(soundRow ? soundRowEnd : textRowEnd, moreMiddle - more->height() / 2);
}

}  // namespace tarveny
