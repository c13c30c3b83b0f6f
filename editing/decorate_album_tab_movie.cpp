// The decorate page: the exchange with the photo's decoration movie (loading, readiness,
// selection, positions), the control refresh and painting.
#include <QRect>

#include "editing/decorate/decorate_controls.h"
#include "editing/decorate/decoration_sliders.h"
#include "editing/decorate/movie_exchange.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/editor_preview.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/drawing/cdc.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_slider.h"
#include "ui/controls/theme.h"
#include "ui/lists/photo_l_view.h"

namespace tarveny {
namespace {

// Keeps the chosen photo's decorations in step with the movie that shows them, and sets the page's
// controls to match. The photo index comes from the strip and the decoration from a selection text
// held in the movie, so a decoration is found only through both. A load starts the preview build,
// and later polls find out when the movie can be talked to. From then on positions come from the
// movie, while scale and rotation go to it. The control refresh gathers facts about page and
// selection, turns them into looks, applies these and lays out the page last; initialised_ and
// flashReady_ hold back lookups while there is nothing valid to ask.
constexpr uint32_t kDecorateMoviePageColor = 0xFFFFFE;
constexpr uint32_t kDecorateFlashBoxColor = 0xFBF8F3;  // RGB(243,248,251)
constexpr int32_t kDecorateFlashBoxMargin = 10;

// Hidden until the first poll after an activation.
constexpr int32_t kDecorationControlIds[] = {
    1900, 1901, 1902, 1903, 1904, 1700, 1460, 1458, 1459, 1525, 1524,
    1534, 1682, 1695, 1578, 1683, 1536, 1535, 1541, 1542, 1053, 1056,
};

// The name under which the document finds a decoration: photos count from 1 in it, places from 0.
// Photo index 2 with place 0 gives "3 0". Any other spelling makes the lookup in DecorationAt
// miss.
std::string DecorationName(int32_t photo, int32_t place) {
    return std::to_string(photo + 1) + " " + std::to_string(place);
}

SelectedDecorationFacts DecorationFactsOf(const DecorationItem& decoration) {
    SelectedDecorationFacts facts;
    facts.subKind = static_cast<int32_t>(decoration.GetSubKind());
    facts.canFlip = decoration.CanFlip();
    facts.flipped = decoration.IsFlipped();
    facts.hasMoreSettings = decoration.HasMoreSettings();
    facts.hasEditableText = decoration.HasEditableText();
    facts.hasColor1 = decoration.HasColor1();
    facts.hasColor2 = decoration.HasColor2();
    facts.hasAlignment = decoration.HasTextOption();
    facts.alignment = decoration.GetTextOption();
    facts.loop = decoration.IsLoopSound();
    return facts;
}

}  // namespace

void CDecorateAlbumTab::WithOneRepaint(const std::function<void()>& change) {
    const RepaintGuard guard(*this);
    change();
}

// The movie --------------------------------------------------------------------------------

void CDecorateAlbumTab::LoadPhotoMovie(PhotoSlot* slot, bool selectFirst) {
    QuintaloeDoc* document = Document();
    const int32_t index = document != nullptr && slot != nullptr ? document->IndexOfPhotoSlot(slot) : -1;
    if (preview_ == nullptr) {
        return;
    }
    if (index >= 0 && index < document->GetPhotoCount()) {
        loadedPhoto_ = index;
        selectFirst_ = selectFirst;
        // Counted before the build, so a failed build counts as a load too. The photo index and
        // selectFirst_ are also set by now, because CheckMovieReady reads both once the poll
        // succeeds.
        ++movieLoads_;
        if (preview_->Build()) {
            return;
        }
    }
    // Reached without a valid photo, or when the build did not start. A null slot or document
    // gives index -1 and ends here, so passing null is a way to drop the current movie.
    preview_->Leave();
}

// Does nothing until the preview's poll succeeds. Then it replaces a selection that names no used
// place: with two places used, a selection of 5 becomes "0", while 1 is kept. Photos without
// decorations, and loads made with selectFirst false, keep whatever the movie reports.
void CDecorateAlbumTab::CheckMovieReady() {
    if (GetSelectedPhotoIndex() < 0 || preview_ == nullptr || !preview_->Poll()) {
        return;
    }
    const int32_t number = ParseSelectionText(SelectionText());
    const int32_t used = UsedPlaces(loadedPhoto_);
    if ((number < 0 || number >= used) && used > 0 && selectFirst_) {
        const RepaintGuard guard(*this);
        SetSelectionText("0");
        UpdateControls();
    }
}

std::string CDecorateAlbumTab::SelectionText() const {
    return flash_ != nullptr
               ? flash_->GetVariable(QString::fromLatin1(decoration_variables::kSelection)).toStdString()
               : std::string();
}

void CDecorateAlbumTab::SetSelectionText(const std::string& text) {
    if (flash_ != nullptr) {
        flash_->SetVariable(QString::fromLatin1(decoration_variables::kSelection), QString::fromStdString(text));
    }
}

// Exchanges geometry for each place that holds a decoration with content; empty places are skipped
// and their variables stay as they are. The result tells only whether a position changed, since
// scale and rotation are written to the movie on each call without a comparison.
bool CDecorateAlbumTab::ReadItemGeometry() {
    const int32_t photo = GetSelectedPhotoIndex();
    if (photo < 0 || flash_ == nullptr) {
        return false;
    }
    bool changed = false;
    for (int32_t place = 0; place < kDecorationPlaces; ++place) {
        DecorationItem* decoration = DecorationAt(photo, place);
        if (decoration == nullptr) {
            continue;
        }
        const auto read = [this](const std::string& name) {
            return ParsePositionText(flash_->GetVariable(QString::fromStdString(name)).toStdString());
        };
        // Text that gives no number leaves the stored position alone, and an equal value is not
        // set again, so an idle movie does not report a change.
        if (const std::optional<float> x = read(PositionXVariable(place)); x && *x != decoration->GetX()) {
            decoration->SetX(*x);
            changed = true;
        }
        if (const std::optional<float> y = read(PositionYVariable(place)); y && *y != decoration->GetY()) {
            decoration->SetY(*y);
            changed = true;
        }
        const auto write = [this](const std::string& name, const std::string& value) {
            flash_->SetVariable(QString::fromStdString(name), QString::fromStdString(value));
        };
        // The decoration has one scale for both directions, so the Y text is built from GetScaleX
        // as well. Only the X text is given the flip state.
        write(ScaleXVariable(place), ScaleXText(decoration->GetScaleX(), decoration->IsFlipped()));
        write(ScaleYVariable(place), ScaleYText(decoration->GetScaleX()));
        write(RotationVariable(place), RotationText(decoration->GetRotation()));
    }
    return changed;
}

// Selection ----------------------------------------------------------------------------------

int32_t CDecorateAlbumTab::GetSelectedPhotoIndex() const {
    return strip_.SelectedIndex();
}

PhotoSlot* CDecorateAlbumTab::SelectedSlot() const {
    const int32_t index = GetSelectedPhotoIndex();
    return index >= 0 ? Document()->GetPhotoSlot(index) : nullptr;
}

// The selection as the movie states it, not checked against the used places. It is -1 without a
// photo or while flashReady_ is false, and the movie is not asked then.
int32_t CDecorateAlbumTab::GetSelectedIndex() const {
    if (GetSelectedPhotoIndex() < 0 || !flashReady_) {
        return -1;
    }
    return ParseSelectionText(SelectionText());
}

int32_t CDecorateAlbumTab::UsedPlaces(int32_t photo) const {
    const QuintaloeDoc* document = Document();
    return document != nullptr && photo >= 0 ? document->CountPhotoDecorations(photo) : 0;
}

// Gives null for a place or photo out of range and for a decoration without content, so callers
// can pass an unchecked index such as -1. The pointer comes from the document and is not owned by
// the caller.
DecorationItem* CDecorateAlbumTab::DecorationAt(int32_t photo, int32_t place) const {
    const QuintaloeDoc* document = Document();
    if (document == nullptr || photo < 0 || photo >= document->GetPhotoCount() || place < 0 ||
        place >= kDecorationPlaces) {
        return nullptr;
    }
    DecorationItem* decoration = document->FindDecorationByName(DecorationName(photo, place));
    return decoration != nullptr && decoration->HasContent() ? decoration : nullptr;
}

DecorationItem* CDecorateAlbumTab::GetSelectedDecoration() const {
    const int32_t photo = GetSelectedPhotoIndex();
    if (!initialised_ || !flashReady_ || photo < 0) {
        return nullptr;
    }
    // The raw selection text is first turned into a place with the photo's used count at hand;
    // DecorationAt then rejects a place out of range.
    return DecorationAt(photo, SelectedPlace(SelectionText(), UsedPlaces(photo)));
}

// The control refresh ------------------------------------------------------------------------

bool CDecorateAlbumTab::IsWorking() const {
    return IsBusy() || gallery_.IsInserting();
}

void CDecorateAlbumTab::HideDecorationControls() {
    for (int32_t id : kDecorationControlIds) {
        ShowDlgItem(id, false);
    }
    // Dropped together with the controls, so that no pointer to a decoration stays behind while
    // none is shown.
    shownDecoration_ = nullptr;
}

// Brings the controls in line with the page's present state. Without a movie control or strip only
// the base class refreshes; before initialisation the decoration controls are hidden as well. It
// can be called after any change, since it works from freshly read facts.
void CDecorateAlbumTab::UpdateControls() {
    CPhotoLView* strip = strip_.Strip();
    if (flash_ == nullptr || strip == nullptr) {
        CPageDialog::UpdateControls();
        return;
    }
    if (!initialised_) {
        HideDecorationControls();
        CPageDialog::UpdateControls();
        return;
    }
    const QuintaloeDoc* document = Document();
    DecoratePageFacts facts;
    facts.mode = gallery_.Mode();
    facts.initialised = true;
    facts.busy = IsWorking();
    facts.modified = document != nullptr && document->IsModified();
    facts.photoCount = document != nullptr ? document->GetPhotoCount() : 0;
    const int32_t photo = GetSelectedPhotoIndex();
    facts.photoSelected = photo >= 0;
    // This index and the decoration below are separate answers: the movie can name a selection for
    // which no decoration with content is found. The index is then still 0 or more while the
    // decoration is null.
    facts.selectionIndex = flashReady_ && facts.photoSelected ? GetSelectedIndex() : -1;
    lastSelection_ = facts.selectionIndex;
    facts.usedPlaces = UsedPlaces(photo);
    const DecorationItem* decoration = GetSelectedDecoration();
    if (decoration != nullptr) {
        facts.decoration = DecorationFactsOf(*decoration);
    }
    const DecorateControlLooks looks = ComputeDecorateControls(facts);
    sideButtons_.Update();
    const auto show = [this](int32_t id, const ControlLook& look) {
        ShowDlgItem(id, look.visible);
        EnableDlgItem(id, look.enabled);
    };
    show(kDeleteId, looks.deleteButton);
    show(kForwardId, looks.moveForward);
    show(kBehindId, looks.moveBehind);
    show(kObjectLabelId, looks.objectLabel);
    for (int32_t id : {kScaleSliderId, kScaleLabelId}) {
        show(id, looks.scale);
    }
    for (int32_t id : {kRotateSliderId, kRotateLabelId}) {
        show(id, looks.rotation);
    }
    scaleSlider_->Enable(looks.scale.enabled);
    rotationSlider_->Enable(looks.rotation.enabled);
    for (int32_t id : {kFlipLabelId, kFlipCheckId}) {
        show(id, looks.flip);
    }
    flipCheck_->Enable(looks.flip.enabled);
    show(kMoreSettingsId, looks.moreSettings);
    for (int32_t id : {kLoopLabelId, kLoopCheckId}) {
        show(id, looks.loop);
    }
    show(kPlayId, looks.play);
    show(kRecordId, looks.record);
    show(kTextLabelId, looks.text);
    show(kTextEditId, looks.text);
    show(kColor1Id, looks.color1);
    show(kColor2Id, looks.color2);
    const int32_t alignIds[] = {kAlignLeftId, kAlignCentreId, kAlignRightId};
    for (int32_t k = 0; k < 3; ++k) {
        show(alignIds[k], looks.alignment[k]);
        if (auto* button = dynamic_cast<CHoverButton*>(GetDlgItem(alignIds[k]))) {
            button->SetPressed(looks.alignment[k].pressed);
        }
    }
    if (auto* own = dynamic_cast<CHoverButton*>(GetDlgItem(EditingSideButtons::kDecorateId))) {
        own->SetPressed(true);
    }
    ShowDecorationControls(decoration);
    strip->EnableInput(looks.stripTakesInput);
    gallery_.ShowLooks(looks);
    // Comes after the show calls because the rows are packed from the controls that are not
    // hidden. While work runs the layout is left alone and the last layout state stays unchanged,
    // so the first refresh after the work still sees the difference.
    if (!facts.busy) {
        LayOutAfterSelectionChange(decoration, facts.selectionIndex);
    }
    CPageDialog::UpdateControls();
    strip->update();
}

// The values of the selected decoration in its controls.
void CDecorateAlbumTab::ShowDecorationControls(const DecorationItem* decoration) {
    shownDecoration_ = decoration;
    if (decoration == nullptr) {
        if (objectLabel_->GetText() != "----") {
            objectLabel_->SetText("----");
        }
        return;
    }
    ShowDecorationValues(*decoration);
}

void CDecorateAlbumTab::ShowDecorationValues(const DecorationItem& decoration) {
    // A slider being dragged keeps its own position; setting it here from the stored value would
    // pull it away from the mouse.
    if (!scaleSlider_->IsDragging()) {
        scaleSlider_->SetPos(SliderPositionOfScale(decoration.GetScaleX()));
    }
    if (!rotationSlider_->IsDragging()) {
        rotationSlider_->SetPos(SliderPositionOfRotation(decoration.GetRotation()));
    }
    flipCheck_->SetCheck(decoration.IsFlipped());
    loopCheck_->SetCheck(decoration.IsLoopSound());
    text_.ShowValues(decoration);
    const std::string label = ObjectLabelText(decoration.GetDisplayName());
    if (objectLabel_->GetText() != label) {
        objectLabel_->SetText(label);
    }
}

// A selection that appeared or vanished, or a decoration of another kind, changes which
// rows show: the page lays itself out again.
void CDecorateAlbumTab::LayOutAfterSelectionChange(const DecorationItem* decoration, int32_t index) {
    const int32_t subKind = decoration != nullptr ? static_cast<int32_t>(decoration->GetSubKind()) : -1;
    const bool selected = index >= 0;
    const bool wasSelected = lastLayoutIndex_ >= 0;
    if (subKind == lastSubKind_ && selected == wasSelected) {
        return;
    }
    // Stored before Layout runs, because LayoutMovieRows reads lastSubKind_ to choose the row for
    // "More settings".
    lastSubKind_ = subKind;
    lastLayoutIndex_ = index;
    const RepaintGuard guard(*this);
    Layout(0, 0, width(), height());
}

// Painting -----------------------------------------------------------------------------------

bool CDecorateAlbumTab::EnterRepaintGuard() {
    const bool previous = repaintGuard_;
    repaintGuard_ = true;
    return previous;
}

void CDecorateAlbumTab::LeaveRepaintGuard(bool wasEntered) {
    if (!wasEntered) {
        return;
    }
    repaintGuard_ = false;
    InvalidateAll();
}

// Asks for one update until the next erase has run; further calls before that are absorbed by
// erasePending_.
void CDecorateAlbumTab::InvalidateAll() {
    if (!erasePending_) {
        erasePending_ = true;
        update();
    }
}

void CDecorateAlbumTab::OnEraseBkgnd(CDC& dc) {
    erasePending_ = false;
    dc.FillSolidRect(GetClientRect(), kDecorateMoviePageColor);
    if (flash_ != nullptr) {
        // QRect's right() and bottom() name the last pixel inside, hence the + 1. A movie at left
        // 100 with width 200 has right() 299, and its box runs from 90 to 310.
        const QRect place = flash_->geometry();
        DrawRoundBox(dc,
                     {place.left() - kDecorateFlashBoxMargin, place.top() - kDecorateFlashBoxMargin,
                      place.right() + 1 + kDecorateFlashBoxMargin, place.bottom() + 1 + kDecorateFlashBoxMargin},
                     0, kDecorateFlashBoxColor, true);
    }
}

}  // namespace tarveny
