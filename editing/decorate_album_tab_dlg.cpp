// The decorate page: creation, activation, the timers, the exchange with the photo's
// decoration movie, the control refresh and painting. The photos, gallery, saving, leaving
// and layout are in decorate_album_tab_photos.cpp, the editing of decorations in
// decorate_album_tab_editing.cpp.
//
// The movie owns the selection: every handler reads "_root.kvcsel" again, and a reload of
// the movie writes the text it read back, so that the selection survives the reload.
#include "editing/decorate_album_tab_dlg.h"

#include <QAction>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "editing/decorate/decorate_controls.h"
#include "editing/decorate/decoration_sliders.h"
#include "editing/decorate/movie_exchange.h"
#include "editing/editor_preview.h"
#include "flash/widget/failed_movie_report.h"
#include "flash/widget/shockwave_flash.h"
#include "media/sound_file_player.h"
#include "platform/drawing/cdc.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "show/template/decoration_item.h"
#include "show/template/photo_slot.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/color_button.h"
#include "ui/controls/framed_edit.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_scroll_bar.h"
#include "ui/controls/skin_slider.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/popup_tips_dlg.h"
#include "ui/lists/photo_l_view.h"
#include "ui/lists/photo_strip_options.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"

namespace tarveny {
namespace {

constexpr uint32_t kDecoratePageColor = 0xFFFFFE;
constexpr uint32_t kDecorateFlashBoxColor = 0xFBF8F3;  // RGB(243,248,251)
constexpr int32_t kDecorateFlashBoxMargin = 10;
constexpr int32_t kDecorateBannerBitmap = 349;
constexpr int32_t kDecorateTipPicture = 651;
constexpr int32_t kDecorateCategoryBitmap = 649;
constexpr int32_t kDecorateFirstPollMilliseconds = 100;
constexpr int32_t kDecoratePollMilliseconds = 200;
constexpr int32_t kDecorateTextMilliseconds = 300;

constexpr HoverButtonLook kDecorateButtons[] = {
    {CDecorateAlbumTab::kForwardId, 740, "Move object forward"},
    {CDecorateAlbumTab::kBehindId, 741, "Move object behind"},
    {CDecorateAlbumTab::kAlignRightId, 734, "Allign right"},
    {CDecorateAlbumTab::kAlignLeftId, 733, "Allign left"},
    {CDecorateAlbumTab::kAlignCentreId, 732, "Allign center"},
    {CDecorateAlbumTab::kMoreSettingsId, 429, "More settings"},
    {CDecorateAlbumTab::kPlayId, 420, "Play sound"},
    {CDecorateAlbumTab::kRecordNewVoiceId, 419, "Record new voice"},
    {CDecorateAlbumTab::kDeleteId, 707, "Delete object"},
    {CDecorateAlbumTab::kVoiceModeId, 406, "Switch to record voice"},
    {CDecorateAlbumTab::kBubbleModeId, 405, "Switch to speech bubble"},
    {CDecorateAlbumTab::kSoundModeId, 404, "Switch to sound"},
    {CDecorateAlbumTab::kClipArtModeId, 403, "Switch to clipart"},
    {CDecorateAlbumTab::kZoomOutId, 409, "Zoom out"},
    {CDecorateAlbumTab::kZoomInId, 410, "Zoom in"},
    {CDecorateAlbumTab::kZoomResetId, 408, "Restore to original"},
    {CDecorateAlbumTab::kImportId, 708, "Import sound"},
    {CDecorateAlbumTab::kRecordId, 413, "Record new voice"},
};

constexpr int32_t kDecorateStyledLabels[] = {
    CDecorateAlbumTab::kLoopLabelId,  CDecorateAlbumTab::kTextLabelId,   CDecorateAlbumTab::kFlipLabelId,
    CDecorateAlbumTab::kScaleLabelId, CDecorateAlbumTab::kRotateLabelId, CDecorateAlbumTab::kHintId,
};

// Hidden until the first poll after an activation.
constexpr int32_t kDecorationControlIds[] = {
    1900, 1901, 1902, 1903, 1904, 1700, 1460, 1458, 1459, 1525, 1524,
    1534, 1682, 1695, 1578, 1683, 1536, 1535, 1541, 1542, 1053, 1056,
};

constexpr int32_t kModeButtonIds[] = {CDecorateAlbumTab::kClipArtModeId, CDecorateAlbumTab::kBubbleModeId,
                                      CDecorateAlbumTab::kSoundModeId, CDecorateAlbumTab::kVoiceModeId};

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

int32_t RunDecorateMenu(QMenu& menu, QPoint at);

}  // namespace

// The page's repaint guard for a scope: the outermost scope repaints the page once.
class CDecorateAlbumTab::RepaintGuard {
public:
    explicit RepaintGuard(CDecorateAlbumTab& page) : page_(page), entered_(!page.EnterRepaintGuard()) {}
    ~RepaintGuard() { page_.LeaveRepaintGuard(entered_); }
    RepaintGuard(const RepaintGuard&) = delete;
    RepaintGuard& operator=(const RepaintGuard&) = delete;

private:
    CDecorateAlbumTab& page_;
    bool entered_;
};

CDecorateAlbumTab::CDecorateAlbumTab(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kDecoratePageColor),
      sideButtons_(*this, EditingSideButtons::kDecorateId, kSaveId),
      menuRunner_(RunDecorateMenu),
      category_(LookOfGalleryMode(GalleryMode::ClipArt).category) {
    SetHelpContext(kHelpContext);
}

CDecorateAlbumTab::~CDecorateAlbumTab() = default;

// Creation -----------------------------------------------------------------------------------

bool CDecorateAlbumTab::OnInitDialog() {
    CPageDialog::OnInitDialog();
    AttachControls();
    AttachHoverButtons(sideButtons_.Looks());
    AttachHoverButtons(kDecorateButtons);
    for (int32_t id : kDecorateStyledLabels) {
        AttachLabel(id, 3);
    }
    // The voice buttons show in voice mode, once the refresh has run.
    for (int32_t id : {kRecordNewVoiceId, kImportId, kRecordId}) {
        ShowDlgItem(id, false);
    }
    return true;
}

void CDecorateAlbumTab::AttachControls() {
    banner_ = Attach(kBannerId, new CBitmapView(kDecorateBannerBitmap, kDecorateBannerBitmap));
    flash_ = Attach(kFlashId, new CShockwaveFlash(nullptr, flashClock_));
    ReportFailedMovies(*flash_);
    // A save rebuilding the show's movie has the processor to itself.
    PauseDuringDocumentWork(flash_);
    strip_ = Attach(kStripId, new CPhotoLView(this, PhotoStripOptions::Decorate()));
    stripBar_ = Attach(kStripBarId, new CSkinScrollBar(this, false));
    gallery_ = Attach(kGalleryId, new CDecorationGallery(this));
    galleryBar_ = Attach(kGalleryBarId, new CSkinScrollBar(this, false));
    categoryLabel_ = Attach(kCategoryLabelId, new CSkinLabel(nullptr, category_, kDecorateCategoryBitmap, 5));
    objectLabel_ = Attach(kObjectLabelId, new CSkinLabel(nullptr, "----", -1, 5));
    scaleSlider_ = Attach(kScaleSliderId, new CSkinSlider(this, true));
    rotationSlider_ = Attach(kRotateSliderId, new CSkinSlider(this, true));
    flipCheck_ = Attach(kFlipCheckId, new CPictureCheck(-1));
    loopCheck_ = Attach(kLoopCheckId, new CPictureCheck(-1));
    textEdit_ = Attach(kTextEditId, new CFramedEdit);
    color1_ = Attach(kColor1Id, new CColorButton(this, false));
    color2_ = Attach(kColor2Id, new CColorButton(this, false));
    if (scaleSlider_ != nullptr) {
        scaleSlider_->SetRange(kScaleSliderMaximum);
        rotationSlider_->SetRange(kRotationSliderMaximum);
    }
    if (textEdit_ != nullptr) {
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(14);
        font.setWeight(QFont::Thin);
        textEdit_->setFont(font);
        connect(textEdit_, &QLineEdit::textEdited, this, [this] { OnTextChanged(); });
    }
    if (flash_ != nullptr) {
        preview_ = std::make_unique<EditorPreview>(
            *this, *flash_, kMovieReadyTimerId, QString::fromLatin1(decoration_variables::kInsertLabel),
            [this](const std::string& path) {
                QuintaloeDoc* document = Document();
                return document != nullptr && document->ExportPreviewSwfFile(path, loadedPhoto_, false);
            });
    }
    strip_->StartTimer();
    gallery_->StartTimer();
}

QuintaloeDoc* CDecorateAlbumTab::Document() const {
    return GetEditedShow();
}

// Activation and timers ----------------------------------------------------------------------

void CDecorateAlbumTab::OnActivate() {
    if (strip_ == nullptr) {
        return;
    }
    if (AppState::IsDecoratePageStale()) {
        ThumbListUpdate update(*strip_);
        strip_->RemoveAll();
    }
    sideButtons_.Activate();
    initialised_ = false;
    FillGallery();
    SetTimer(kPollTimerId, kDecorateFirstPollMilliseconds);
}

void CDecorateAlbumTab::OnTimer(int32_t id) {
    if (id != kPollTimerId && id != kTextTimerId && id != kMovieReadyTimerId) {
        CPageDialog::OnTimer(id);
        return;
    }
    if (isHidden()) {
        // The main window showed another page without going through GoToPage.
        for (int32_t timer : {kPollTimerId, kTextTimerId, kMovieReadyTimerId}) {
            KillTimer(timer);
        }
        initialised_ = false;
        return;
    }
    if (inTimer_ || IsPopupOpen()) {
        return;
    }
    inTimer_ = true;
    if (!initialised_) {
        FillPhotoStrip(AppState::IsDecoratePageStale());
        SetTimer(kPollTimerId, kDecoratePollMilliseconds);
        ShowTipOnce();
    }
    switch (id) {
        case kMovieReadyTimerId:
            CheckMovieReady();
            break;
        case kTextTimerId:
            OnTextSettled();
            break;
        default:
            OnPollTick();
            break;
    }
    inTimer_ = false;
}

void CDecorateAlbumTab::ShowTipOnce() {
    if (AppProfile().GetInt("PopupTips", "Decor", 1) != 1) {
        CPopupTipsDlg tip(this, "Decor", kDecorateTipPicture);
        RunAsPopup([&tip] { return tip.DoModal(); });
    }
}

void CDecorateAlbumTab::ShowError(const std::string& text) {
    RunAsPopup([&text] { return Prompt({PromptKind::Error, text}); });
}

void CDecorateAlbumTab::OnPollTick() {
    bool changed = ReadItemGeometry();
    if (!initialised_ || GetSelectedIndex() != lastSelection_) {
        changed = true;
    }
    initialised_ = true;
    if (changed) {
        UpdateControls();
    }
}

void CDecorateAlbumTab::OnTextSettled() {
    initialised_ = true;
    Apply();
    const int32_t photo = GetSelectedPhotoIndex();
    if (photo >= 0) {
        const std::string selection = SelectionText();
        const int32_t place = ParseSelectionText(selection);
        if (place >= 0 && place < kDecorationPlaces) {
            LoadPhotoMovie(SelectedSlot(), false);
            SetSelectionText(selection);
        }
    }
    KillTimer(kTextTimerId);
    SetTimer(kPollTimerId, kDecoratePollMilliseconds);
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
        ++movieLoads_;
        if (preview_->Build()) {
            return;
        }
    }
    preview_->Leave();
}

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
        write(ScaleXVariable(place), ScaleXText(decoration->GetScaleX(), decoration->IsFlipped()));
        write(ScaleYVariable(place), ScaleYText(decoration->GetScaleX()));
        write(RotationVariable(place), RotationText(decoration->GetRotation()));
    }
    return changed;
}

// Selection ----------------------------------------------------------------------------------

int32_t CDecorateAlbumTab::GetSelectedPhotoIndex() const {
    const QuintaloeDoc* document = Document();
    const int32_t index = strip_ != nullptr ? strip_->GetFirstSelectedIndex() : -1;
    return document != nullptr && index >= 0 && index < document->GetPhotoCount() ? index : -1;
}

PhotoSlot* CDecorateAlbumTab::SelectedSlot() const {
    const int32_t index = GetSelectedPhotoIndex();
    return index >= 0 ? Document()->GetPhotoSlot(index) : nullptr;
}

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
    return DecorationAt(photo, SelectedPlace(SelectionText(), UsedPlaces(photo)));
}

// The control refresh ------------------------------------------------------------------------

bool CDecorateAlbumTab::IsWorking() const {
    return IsBusy() || inserting_;
}

void CDecorateAlbumTab::HideDecorationControls() {
    for (int32_t id : kDecorationControlIds) {
        ShowDlgItem(id, false);
    }
    shownDecoration_ = nullptr;
}

void CDecorateAlbumTab::UpdateControls() {
    if (flash_ == nullptr || strip_ == nullptr) {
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
    facts.mode = mode_;
    facts.initialised = true;
    facts.busy = IsWorking();
    facts.modified = document != nullptr && document->IsModified();
    facts.photoCount = document != nullptr ? document->GetPhotoCount() : 0;
    const int32_t photo = GetSelectedPhotoIndex();
    facts.photoSelected = photo >= 0;
    facts.selectionIndex = flashReady_ && facts.photoSelected ? GetSelectedIndex() : -1;
    lastSelection_ = facts.selectionIndex;
    facts.usedPlaces = UsedPlaces(photo);
    const DecorationItem* decoration = GetSelectedDecoration();
    if (decoration != nullptr) {
        facts.decoration = DecorationFactsOf(*decoration);
    }
    const DecorateControlLooks looks = ComputeDecorateControls(facts);
    sideButtons_.Update();
    for (int32_t k = 0; k < 4; ++k) {
        if (auto* button = dynamic_cast<CHoverButton*>(GetDlgItem(kModeButtonIds[k]))) {
            button->SetPressed(looks.modeButtons[k].pressed);
        }
        EnableDlgItem(kModeButtonIds[k], looks.modeButtons[k].enabled);
    }
    if (categoryLabel_->GetText() != category_) {
        categoryLabel_->SetText(category_);
    }
    ShowDlgItem(kCategoryLabelId, looks.categoryLabel.visible);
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
    show(kRecordNewVoiceId, looks.recordNewVoice);
    show(kImportId, looks.importSound);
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
    strip_->EnableInput(looks.stripTakesInput);
    gallery_->EnableInsert(looks.navigationEnabled);
    gallery_->SetHasPhotos(looks.galleryDragAllowed);
    if (!facts.busy) {
        LayOutAfterSelectionChange(decoration, facts.selectionIndex);
    }
    CPageDialog::UpdateControls();
    strip_->update();
    gallery_->update();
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
    if (!scaleSlider_->IsDragging()) {
        scaleSlider_->SetPos(SliderPositionOfScale(decoration.GetScaleX()));
    }
    if (!rotationSlider_->IsDragging()) {
        rotationSlider_->SetPos(SliderPositionOfRotation(decoration.GetRotation()));
    }
    flipCheck_->SetCheck(decoration.IsFlipped());
    loopCheck_->SetCheck(decoration.IsLoopSound());
    const QString text = QString::fromStdString(decoration.GetText());
    if (textEdit_->text() != text) {
        textEdit_->setText(text);
    }
    const std::string caption = decoration.HasTextLabel() ? decoration.GetTextLabel() : "Text";
    if (GetDlgItemText(kTextLabelId) != caption) {
        SetDlgItemText(kTextLabelId, caption);
    }
    const std::string label = ObjectLabelText(decoration.GetDisplayName());
    if (objectLabel_->GetText() != label) {
        objectLabel_->SetText(label);
    }
    if (decoration.GetSubKind() == DecorationSubKind::Bubble) {
        color1_->SetColor(decoration.GetColor1());
        color2_->SetColor(decoration.GetColor2());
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

void CDecorateAlbumTab::InvalidateAll() {
    if (!erasePending_) {
        erasePending_ = true;
        update();
    }
}

void CDecorateAlbumTab::OnEraseBkgnd(CDC& dc) {
    erasePending_ = false;
    dc.FillSolidRect(GetClientRect(), kDecoratePageColor);
    if (flash_ != nullptr) {
        const QRect place = flash_->geometry();
        DrawRoundBox(dc,
                     {place.left() - kDecorateFlashBoxMargin, place.top() - kDecorateFlashBoxMargin,
                      place.right() + 1 + kDecorateFlashBoxMargin, place.bottom() + 1 + kDecorateFlashBoxMargin},
                     0, kDecorateFlashBoxColor, true);
    }
}

// Keys ---------------------------------------------------------------------------------------

bool CDecorateAlbumTab::PreTranslateKey(QKeyEvent& event) {
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Delete) {
        const QWidget* focus = window()->focusWidget();
        // In a text edit the key deletes a character.
        const bool inTextEdit = focus != nullptr && (focus->inherits("QLineEdit") || focus->inherits("QPlainTextEdit") ||
                                                     focus->inherits("QTextEdit"));
        if (!inTextEdit) {
            OnDeleteItem();
            return true;
        }
        return false;
    }
    return CPageDialog::PreTranslateKey(event);
}

namespace {

int32_t RunDecorateMenu(QMenu& menu, QPoint at) {
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace

}  // namespace tarveny
