// The decorate page: inserting decorations from the gallery, and editing the selected one
// (delete, restack, object menu, scale, rotation, flip, a bubble's text, colours and
// alignment, timing, sound), the zoom and the gallery's modes and categories.
#include <QAction>
#include <QIcon>
#include <QMenu>

#include <algorithm>

#include "core/files/folder_listing.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"
#include "core/text/utf8.h"
#include "editing/decorate/decoration_drop.h"
#include "editing/decorate/decoration_sliders.h"
#include "editing/decorate/movie_exchange.h"
#include "editing/decorate_album_tab_dlg.h"
#include "editing/sound_options_dlg.h"
#include "flash/widget/shockwave_flash.h"
#include "media/sound_file_player.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "ui/controls/color_button.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_slider.h"
#include "ui/lists/clipart_package_dlg.h"
#include "ui/lists/clipart_thumb_item.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/edited_show.h"

namespace tarveny {
namespace {

constexpr int32_t kDecorateCustomCardType = 4;
constexpr int32_t kDecorateWholeMovieZoom = 10000;
constexpr int32_t kDecorateEditPollMilliseconds = 100;
constexpr int32_t kDecorateTextPauseMilliseconds = 300;

struct DecorateOptionTexts {
    const char* playAfter;
    const char* playOnClick;
};

DecorateOptionTexts DecorateOptionTextsOf(DecorationSubKind kind) {
    switch (kind) {
        case DecorationSubKind::Bubble:
            return {"Show speech bubble after photo show up", "Show speech bubble when button is clicked"};
        case DecorationSubKind::Voice:
            return {"Play voice after photo show up", "Play voice when voice button is clicked"};
        default:
            return {"Play sound after photo show up", "Play the sound when sound button is clicked"};
    }
}

QString DecorateMenuText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Dropping and inserting ---------------------------------------------------------------------

PixelRect CDecorateAlbumTab::FlashScreenRect() const {
    const QPoint topLeft = flash_->mapToGlobal(QPoint(0, 0));
    return PixelRect::FromSize(topLeft.x(), topLeft.y(), flash_->width(), flash_->height());
}

void CDecorateAlbumTab::OnZoomReset() {
    if (flash_ != nullptr) {
        flash_->Zoom(kDecorateWholeMovieZoom);
    }
}

void CDecorateAlbumTab::DropDecoration(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t entryIndex) {
    const QuintaloeDoc* document = Document();
    if (document == nullptr || flash_ == nullptr || item == nullptr) {
        return;
    }
    if (document->GetCardType() != kDecorateCustomCardType && IsHidePhotoComponent(item->GetPath())) {
        ShowError("Hide photo clipart cannot be used with theme template!");
        return;
    }
    const PixelRect flashRect = FlashScreenRect();
    const std::optional<StagePoint> stage = DropPointOnStage(flashRect, {screenX, screenY});
    if (!stage) {
        return;
    }
    // The package selected in the gallery is inserted, whatever entry list it came from.
    InsertDecorationAt(gallery_->GetFirstSelectedItem(), flashRect, entryIndex, stage->x, stage->y);
}

void CDecorateAlbumTab::InsertDecorationAt(CThumbItemBase* item, const PixelRect& flashRect, int32_t entryIndex,
                                           double stageX, double stageY) {
    if (IsWorking() || item == nullptr) {
        return;
    }
    KillTimer(kPollTimerId);
    const auto* package = dynamic_cast<const CClipartThumbItem*>(item);
    int32_t variant = 0;
    if (package != nullptr && package->GetItemCount() >= 2) {
        variant = entryIndex;
        if (entryIndex < 0) {
            CClipartPackageDlg dialog(this, item->GetPath(), flashRect, false);
            if (!gallery_->HasCaptions()) {
                dialog.SetCaption("");
            }
            const int32_t result = RunAsPopup([&dialog] { return dialog.DoModal(); });
            variant = result == IDOK ? dialog.GetChosenIndex() : -1;
        }
    }
    if (variant >= 0) {
        inserting_ = true;
        const bool inserted = AddDecorationToPhoto(item->GetPath(), variant, stageX, stageY, false);
        inserting_ = false;
        if (inserted) {
            const RepaintGuard guard(*this);
            UpdateControls();
            Layout(0, 0, width(), height());
        }
    }
    SetTimer(kPollTimerId, kDecorateEditPollMilliseconds);
}

bool CDecorateAlbumTab::AddDecorationToPhoto(const std::string& file, int32_t variant, double stageX,
                                             double stageY, bool refresh) {
    const bool entered = !EnterRepaintGuard();
    bool added = false;
    QuintaloeDoc* document = Document();
    const int32_t photo = GetSelectedPhotoIndex();
    if (document != nullptr && photo >= 0) {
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
    if (document == nullptr || IsWorking() || DecorationAt(photo, place) == nullptr) {
        return;
    }
    const RepaintGuard guard(*this);
    document->RemoveDecoration(photo, place);
    LoadPhotoMovie(SelectedSlot(), true);
    for (int32_t highest = kDecorationPlaces - 1; highest >= 0; --highest) {
        if (DecorationAt(photo, highest) != nullptr) {
            SetSelectionText(std::to_string(highest));
            break;
        }
    }
    UpdateControls();
}

// Exchanges the user content of the selected decoration with that of the one `offset`
// places away; each keeps its place name.
void CDecorateAlbumTab::SwapWithPlace(int32_t offset) {
    QuintaloeDoc* document = Document();
    const int32_t photo = GetSelectedPhotoIndex();
    const int32_t place = SelectedPlace(SelectionText(), UsedPlaces(photo));
    DecorationItem* selected = DecorationAt(photo, place);
    DecorationItem* other = DecorationAt(photo, place + offset);
    if (document == nullptr || IsWorking() || selected == nullptr || other == nullptr) {
        return;
    }
    DecorationItem kept(*selected, &document->GetTemplate());
    kept.Assign(*selected, DecorationItem::AssignMode::UserContent);
    selected->Assign(*other, DecorationItem::AssignMode::UserContent);
    other->Assign(kept, DecorationItem::AssignMode::UserContent);
    document->SetModified();
    LoadPhotoMovie(SelectedSlot(), false);
    SetSelectionText(std::to_string(place + offset));
    UpdateControls();
}

void CDecorateAlbumTab::OnMoveForward() {
    SwapWithPlace(1);
}

void CDecorateAlbumTab::OnMoveBehind() {
    SwapWithPlace(-1);
}

void CDecorateAlbumTab::OnObjectMenu() {
    const int32_t photo = GetSelectedPhotoIndex();
    if (photo < 0 || IsWorking()) {
        return;
    }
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
        QAction* action = menu.addAction(QIcon(QStringLiteral(":/bitmaps/%1.png").arg(entry.icon)), DecorateMenuText(entry.text));
        action->setData(entry.number);
    }
    const QPoint at = objectLabel_->mapToGlobal(QPoint(0, objectLabel_->height() + 3));
    const int32_t chosen = RunAsPopup([this, &menu, at] { return menuRunner_(menu, at); });
    const int32_t place = PlaceOfObjectMenuEntry(chosen, static_cast<int32_t>(entries.size()));
    if (place >= 0) {
        SetSelectionText(std::to_string(place));
        UpdateControls();
    }
}

// Scale, rotation, flip and loop -------------------------------------------------------------

void CDecorateAlbumTab::OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) {
    DecorationItem* decoration = GetSelectedDecoration();
    if (decoration == nullptr || (slider != scaleSlider_ && slider != rotationSlider_)) {
        CPageDialog::OnSliderChanged(position, slider, final);
        return;
    }
    // Only the movie's variables change while the slider moves: the movie is not rebuilt.
    if (slider == scaleSlider_) {
        const auto scale = static_cast<float>(ScaleOfSliderPosition(position));
        decoration->SetScaleY(scale);
        decoration->SetScaleX(scale);
    } else {
        decoration->SetRotation(static_cast<float>(RotationOfSliderPosition(position)));
    }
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
    ReadItemGeometry();
    UpdateControls();
}

void CDecorateAlbumTab::ToggleLoop() {
    DecorationItem* decoration = GetSelectedDecoration();
    if (decoration == nullptr || IsWorking() || !HasSoundTrack(decoration->GetSubKind())) {
        return;
    }
    decoration->SetLoopSound(!decoration->IsLoopSound());
    UpdateControls();
}

// A bubble's text, colours and alignment -----------------------------------------------------

void CDecorateAlbumTab::OnTextChanged() {
    const std::string text = textEdit_->text().toStdString();
    if (SplitUtf8Characters(text).size() > static_cast<size_t>(kMaxTextCharacters)) {
        textEdit_->setText(QString::fromStdString(FirstUtf8Characters(text, kMaxTextCharacters)));
        textEdit_->end(false);
    }
    KillTimer(kTextTimerId);
    KillTimer(kPollTimerId);
    SetTimer(kTextTimerId, kDecorateTextPauseMilliseconds);
}

void CDecorateAlbumTab::Apply() {
    CPageDialog::Apply();
    DecorationItem* decoration = GetSelectedDecoration();
    // The controls may still show the values of the decoration selected before.
    if (decoration != nullptr && decoration == shownDecoration_ &&
        decoration->GetSubKind() == DecorationSubKind::Bubble) {
        decoration->SetText(textEdit_->text().toStdString());
        if (color1_->GetColor() != decoration->GetColor1() || color2_->GetColor() != decoration->GetColor2()) {
            const std::string selection = SelectionText();
            decoration->SetColor1(color1_->GetColor());
            decoration->SetColor2(color2_->GetColor());
            LoadPhotoMovie(SelectedSlot(), false);
            SetSelectionText(selection);
        }
    }
    UpdateControls();
}

void CDecorateAlbumTab::SetTextAlignment(int32_t alignment) {
    const std::string selection = SelectionText();
    DecorationItem* decoration = GetSelectedDecoration();
    if (decoration != nullptr && decoration->GetSubKind() == DecorationSubKind::Bubble) {
        decoration->SetTextOption(alignment);
        LoadPhotoMovie(SelectedSlot(), false);
    }
    // Written back before the refresh, so that the controls do not vanish until the next poll.
    SetSelectionText(selection);
    UpdateControls();
}

// More settings and sounds -------------------------------------------------------------------

void CDecorateAlbumTab::OnSoundOptions() {
    DecorationItem* decoration = GetSelectedDecoration();
    if (decoration == nullptr || IsWorking()) {
        return;
    }
    KillTimer(kPollTimerId);
    flash_->hide();
    const DecorationSubKind kind = decoration->GetSubKind();
    const DecorateOptionTexts texts = DecorateOptionTextsOf(kind);
    const bool voice = kind == DecorationSubKind::Voice;
    CSoundOptionsDlg dialog(this, voice, texts.playAfter, texts.playOnClick);
    dialog.SetPlayAfterShowUp(decoration->GetTriggerMode() == 0);
    dialog.SetDelay(decoration->GetDelaySeconds());
    dialog.SetSoundQuality(decoration->GetSoundQuality());
    const int32_t result = RunAsPopup([&dialog] { return dialog.DoModal(); });
    if (result == IDOK) {
        decoration->SetTriggerMode(dialog.GetPlayAfterShowUp() ? 0 : 1);
        decoration->SetDelaySeconds(dialog.GetDelay());
        if (voice) {
            decoration->SetSoundQuality(dialog.GetSoundQuality());
        }
        UpdateControls();
    }
    SetTimer(kPollTimerId, kDecorateEditPollMilliseconds);
    flash_->show();
}

SoundFilePlayer& CDecorateAlbumTab::Player() {
    if (player_ == nullptr) {
        player_ = std::make_unique<SoundFilePlayer>();
    }
    return *player_;
}

// The player is stopped before the scratch file is written: it may still be reading it.
void CDecorateAlbumTab::OnPlaySound() {
    const DecorationItem* decoration = GetSelectedDecoration();
    if (decoration == nullptr) {
        return;
    }
    SoundFilePlayer& player = Player();
    player.Stop();
    const std::string path = GetScratchFolder() + "/temp.mp3";
    if (WriteFileSafely(path, decoration->GetSoundBytes())) {
        player.Play(path);
    }
}

// Gallery modes and categories ---------------------------------------------------------------

void CDecorateAlbumTab::ShowGalleryMode(GalleryMode mode) {
    {
        const RepaintGuard guard(*this);
        const GalleryModeLook look = LookOfGalleryMode(mode);
        mode_ = mode;
        category_ = look.category;
        gallery_->ShowCaptions(look.captions);
        FillGallery();
    }
    UpdateControls();
}

void CDecorateAlbumTab::OnCategoryMenu() {
    if (IsWorking()) {
        return;
    }
    std::vector<FolderEntry> entries;
    ReadFolderEntries(GetClipArtFolder(), entries);
    std::vector<std::string> folders;
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder) {
            folders.push_back(entry.name);
        }
    }
    const std::vector<std::string> offered = CategoryMenuFolders(std::move(folders), mode_);
    if (offered.empty()) {
        return;
    }
    QMenu menu(this);
    for (size_t k = 0; k < offered.size(); ++k) {
        menu.addAction(DecorateMenuText(offered[k]))->setData(static_cast<int>(k + 1));
    }
    const QPoint at = categoryLabel_->mapToGlobal(QPoint(0, categoryLabel_->height() + 3));
    const int32_t chosen = RunAsPopup([this, &menu, at] { return menuRunner_(menu, at); });
    if (chosen < 1 || chosen > static_cast<int32_t>(offered.size())) {
        return;
    }
    const std::string& category = offered[static_cast<size_t>(chosen - 1)];
    if (category != category_) {
        category_ = category;
        FillGallery();
        UpdateControls();
    }
}

}  // namespace tarveny
