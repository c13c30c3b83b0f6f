// The decorate page: creation, activation, the timers, the commands, saving and leaving,
// and the keys. The movie exchange, the control refresh and painting are in
// decorate_album_tab_movie.cpp, the editing of the selected decoration and the layout in
// decorate_album_tab_editing.cpp; the strip, the gallery, a bubble's text and the voices
// are parts of their own (editing/decorate/).
//
// The movie owns the selection: every handler reads "_root.kvcsel" again, and a reload of
// the movie writes the text it read back, so that the selection survives the reload.
#include "editing/decorate_album_tab_dlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

#include "editing/decorate/decoration_sliders.h"
#include "editing/decorate/movie_exchange.h"
#include "editing/editor_preview.h"
#include "flash/widget/failed_movie_report.h"
#include "flash/widget/shockwave_flash.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/busy_work.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_slider.h"
#include "ui/dialogs/popup_tips_dlg.h"
#include "ui/lists/drag_grid_ctrl.h"
#include "ui/lists/photo_l_view.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr uint32_t kDecoratePageColor = 0xFFFFFE;
constexpr int32_t kDecorateBannerBitmap = 349;
constexpr int32_t kDecorateTipPicture = 651;
// OnActivate starts the poll with this shorter wait, so that the strip fills soon; the first tick
// that is handled then sets the same timer to the regular 200 ms.
constexpr int32_t kDecorateFirstPollMilliseconds = 100;
constexpr int32_t kDecoratePollMilliseconds = 200;
// The pace ResumePolling sets. The poll stays at it until other code sets the timer again, as
// OnTextSettled does with 200 ms.
constexpr int32_t kDecorateEditPollMilliseconds = 100;
constexpr int32_t kDecorateTextPauseMilliseconds = 300;
constexpr int32_t kDecorateWholeMovieZoom = 10000;
// Flash's Zoom takes the size of the part shown, in percent of the present one: 50 doubles the
// objects and 200 halves them, so one step each way ends at the size it began with.
constexpr int32_t kDecorateZoomInPercent = 50;
constexpr int32_t kDecorateZoomOutPercent = 200;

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

// The buttons ConnectButtons gives a slot.
constexpr int32_t kDecorateConnectedButtons[] = {
    CDecorateAlbumTab::kNextPhotoId,   CDecorateAlbumTab::kPreviousPhotoId, CDecorateAlbumTab::kClipArtModeId,
    CDecorateAlbumTab::kBubbleModeId,  CDecorateAlbumTab::kSoundModeId,     CDecorateAlbumTab::kVoiceModeId,
    CDecorateAlbumTab::kDeleteId,      CDecorateAlbumTab::kForwardId,       CDecorateAlbumTab::kBehindId,
    CDecorateAlbumTab::kZoomInId,      CDecorateAlbumTab::kZoomOutId,       CDecorateAlbumTab::kZoomResetId,
    CDecorateAlbumTab::kAlignLeftId,   CDecorateAlbumTab::kAlignCentreId,   CDecorateAlbumTab::kAlignRightId,
    CDecorateAlbumTab::kPlayId,        CDecorateAlbumTab::kRecordNewVoiceId, CDecorateAlbumTab::kRecordId,
    CDecorateAlbumTab::kImportId,      CDecorateAlbumTab::kMoreSettingsId,
};

// A menu closed without a choice gives 0, and so does an action that carries no data. Entries
// therefore need numbers other than 0, or choosing them would look like a dismissal.
int32_t RunDecorateMenu(QMenu& menu, QPoint at) {
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace

// The parts receive the page while it is still being built. voices_ is also handed gallery_, so
// the header must declare gallery_ before it: members are built in the order of their declaration,
// not in the order written here.
CDecorateAlbumTab::CDecorateAlbumTab(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kDecoratePageColor),
      sideButtons_(*this, EditingSideButtons::kDecorateId, kSaveId),
      menuRunner_(RunDecorateMenu),
      strip_(*this),
      gallery_(*this, {kGalleryId,
                       kGalleryBarId,
                       kCategoryLabelId,
                       {kClipArtModeId, kBubbleModeId, kSoundModeId, kVoiceModeId},
                       kRecordNewVoiceId,
                       kImportId}),
      text_(*this, {kTextEditId, kTextLabelId, kColor1Id, kColor2Id}, kMaxTextCharacters),
      voices_(*this, gallery_) {
    SetHelpContext(kHelpContext);
}

// Defined here and not in the header because preview_ is a unique_ptr to EditorPreview, which the
// header only declares; deleting it needs the full type.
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
    ConnectButtons();
    return true;
}

void CDecorateAlbumTab::AttachControls() {
    banner_ = Attach(kBannerId, new CBitmapView(kDecorateBannerBitmap, kDecorateBannerBitmap));
    flash_ = Attach(kFlashId, new CShockwaveFlash(nullptr, flashClock_));
    ReportFailedMovies(*flash_);
    // A save rebuilding the show's movie has the processor to itself.
    PauseDuringDocumentWork(flash_);
    // Decorations dragged out of the gallery or a package are dropped on the movie.
    CDragGridCtrl::AcceptDropsOn(*flash_);
    strip_.Attach(kStripId, kStripBarId);
    gallery_.Attach();
    objectLabel_ = Attach(kObjectLabelId, new CSkinLabel(nullptr, "----", -1, 5));
    if (objectLabel_ != nullptr) {
        // Wide enough for the names the label shows: up to twelve letters, or ten and "...".
        const std::string longest[] = {"Morning Bird", "Birthday Ca..."};
        // The label is only ever widened, never made narrower than it was created. Layout takes
        // the width of the object column from it, so the column does not depend on the name shown
        // at the moment.
        objectLabel_->resize(std::max(objectLabel_->width(), objectLabel_->WidthToFit(longest)),
                             objectLabel_->height());
    }
    scaleSlider_ = Attach(kScaleSliderId, new CSkinSlider(this, true));
    rotationSlider_ = Attach(kRotateSliderId, new CSkinSlider(this, true));
    flipCheck_ = Attach(kFlipCheckId, new CPictureCheck(-1));
    loopCheck_ = Attach(kLoopCheckId, new CPictureCheck(-1));
    text_.Attach();
    if (scaleSlider_ != nullptr) {
        scaleSlider_->SetRange(kScaleSliderMaximum);
        rotationSlider_->SetRange(kRotationSliderMaximum);
    }
    if (flash_ != nullptr) {
        // The preview calls this function when it needs the movie written to a path. loadedPhoto_
        // is read at that moment, not now, so it must already name the right photo when a load
        // begins. Without an open show the export counts as failed.
        preview_ = std::make_unique<EditorPreview>(
            *this, *flash_, kMovieReadyTimerId, QString::fromLatin1(decoration_variables::kInsertLabel),
            [this](const std::string& path) {
                QuintaloeDoc* document = Document();
                return document != nullptr && document->ExportPreviewSwfFile(path, loadedPhoto_, false);
            });
    }
}

// The page's own buttons; the side row's go through OnCommand, as on every editing page.
void CDecorateAlbumTab::ConnectButtons() {
    // Connects nothing when the id has no control or the control is not a button. An id added
    // below also belongs in kDecorateConnectedButtons: otherwise OnCommand passes its click on to
    // CPageDialog as well.
    const auto on = [this](int32_t id, auto slot) {
        if (auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(id))) {
            connect(button, &QAbstractButton::clicked, this, slot);
        }
    };
    on(kNextPhotoId, [this] { strip_.PickNext(); });
    on(kPreviousPhotoId, [this] { strip_.PickPrevious(); });
    on(kClipArtModeId, [this] { gallery_.ShowMode(GalleryMode::ClipArt); });
    on(kBubbleModeId, [this] { gallery_.ShowMode(GalleryMode::SpeechBubble); });
    on(kSoundModeId, [this] { gallery_.ShowMode(GalleryMode::Sound); });
    on(kVoiceModeId, [this] { gallery_.ShowMode(GalleryMode::Voice); });
    on(kDeleteId, [this] { OnDeleteItem(); });
    on(kForwardId, [this] { SwapWithPlace(1); });
    on(kBehindId, [this] { SwapWithPlace(-1); });
    on(kZoomInId, [this] { flash_->Zoom(kDecorateZoomInPercent); });
    on(kZoomOutId, [this] { flash_->Zoom(kDecorateZoomOutPercent); });
    on(kZoomResetId, [this] { OnZoomReset(); });
    on(kAlignLeftId, [this] { text_.SetAlignment(0); });
    on(kAlignCentreId, [this] { text_.SetAlignment(1); });
    on(kAlignRightId, [this] { text_.SetAlignment(2); });
    on(kPlayId, [this] { voices_.PlaySelectedSound(); });
    on(kRecordNewVoiceId, [this] { voices_.RecordNewVoice(); });
    on(kRecordId, [this] { voices_.RecordAgain(); });
    on(kImportId, [this] { voices_.ImportSound(); });
    on(kMoreSettingsId, [this] { voices_.ShowMoreSettings(flash_); });
}

// The show is asked for on each call and not kept, because another one may be open by then. The
// result can be null, which callers test before they change anything.
QuintaloeDoc* CDecorateAlbumTab::Document() const {
    return GetEditedShow();
}

// Activation and timers ----------------------------------------------------------------------

void CDecorateAlbumTab::OnActivate() {
    // Without an attached strip the page's controls do not exist yet, and there is nothing to
    // activate.
    if (!strip_.IsAttached()) {
        return;
    }
    if (AppState::IsDecoratePageStale()) {
        strip_.Clear();
    }
    sideButtons_.Activate();
    // Must be false before the first tick comes: it is what makes OnTimer fill the strip and
    // OnPollTick refresh the controls even when neither the geometry nor the selection has
    // changed. The gallery is filled right away, the strip only by that tick.
    initialised_ = false;
    FillGallery();
    SetTimer(kPollTimerId, kDecorateFirstPollMilliseconds);
}

// The page's three timers share this entry. A tick is first checked against the page's state, then
// the first one after an activation fills the strip, and only then does the timer's own work run.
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
        // Coming back through OnActivate starts the poll again, and the cleared flag makes that
        // visit begin with a filled strip like the first.
        initialised_ = false;
        return;
    }
    // A tick can open a modal window, whose event loop delivers further ticks before the first has
    // ended. These must leave here, ahead of the code below, since the last line would otherwise
    // clear inTimer_ while the outer tick is still at work. A dropped tick is not made up for; the
    // next one of the repeating timer does its work.
    if (inTimer_ || IsPopupOpen()) {
        return;
    }
    inTimer_ = true;
    if (!initialised_) {
        strip_.Fill(AppState::IsDecoratePageStale());
        // Replaces the 100 ms period that OnActivate gave the same timer id.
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

// Stops the poll alone: the timers for the text and for a loading movie keep running.
void CDecorateAlbumTab::PausePolling() {
    KillTimer(kPollTimerId);
}

void CDecorateAlbumTab::ResumePolling() {
    SetTimer(kPollTimerId, kDecorateEditPollMilliseconds);
}

// Each call starts the wait over. With calls at 0, 200 and 350 ms, OnTextSettled runs at about 650
// ms, once instead of three times. The poll rests meanwhile and is started again there.
void CDecorateAlbumTab::WaitForTextToSettle() {
    KillTimer(kTextTimerId);
    KillTimer(kPollTimerId);
    SetTimer(kTextTimerId, kDecorateTextPauseMilliseconds);
}

void CDecorateAlbumTab::ShowTipOnce() {
    if (AppProfile().GetInt("PopupTips", "Decor", 1) != 1) {
        CPopupTipsDlg tip(this, "Decor", kDecorateTipPicture);
        RunAsDecoratePopup(*this, [&tip] { return tip.DoModal(); });
    }
}

// The result must be handed to the matching ClosePopup. When pop-ups nest, the outer call gets
// false and the inner one true, so closing the inner one does nothing and only the outer one
// reaches EndPopup; the ticks stay off until then.
bool CDecorateAlbumTab::OpenPopup() {
    const bool wasOpen = IsPopupOpen();
    BeginPopup();
    return wasOpen;
}

void CDecorateAlbumTab::ClosePopup(bool wasOpen) {
    if (!wasOpen) {
        EndPopup();
    }
}

void CDecorateAlbumTab::ShowError(const std::string& text) {
    RunAsDecoratePopup(*this, [&text] { return Prompt({PromptKind::Error, text}); });
}

void CDecorateAlbumTab::OnPollTick() {
    // Called on its own line and not inside the condition below, because it also writes the scales
    // and turns into the movie. As the right side of an || it would be skipped whenever the left
    // side was already true.
    bool changed = ReadItemGeometry();
    // Clicking another decoration in the movie sends no message to the page; comparing the movie's
    // selection with the last one is how the page notices it.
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
    // The typed text has to be in the decoration before the movie is rebuilt from it, so Apply
    // comes first. The text timer repeats until it is killed, and without the KillTimer below the
    // movie would be rebuilt every 300 ms.
    Apply();
    text_.ReloadWithSettledText();
    KillTimer(kTextTimerId);
    SetTimer(kPollTimerId, kDecoratePollMilliseconds);
}

// The parts' pages -------------------------------------------------------------------------

void CDecorateAlbumTab::FillGallery() {
    gallery_.Fill();
}

void CDecorateAlbumTab::OnItemDoubleClicked(CThumbItemBase* item) {
    strip_.Pick(item);
}

void CDecorateAlbumTab::OnPhotoChanged(PhotoSlot* photo) {
    strip_.OnPhotoChanged(photo);
}

void CDecorateAlbumTab::OnShowClosed() {
    strip_.Clear();
}

void CDecorateAlbumTab::OnDestroyPage() {
    strip_.Stop();
    gallery_.Stop();
    CPageDialog::OnDestroyPage();
}

void CDecorateAlbumTab::DropDecoration(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t entryIndex) {
    // FlashScreenRect reads the control without a test of its own. The rectangle is in screen
    // coordinates, like the point of the drop, so that the gallery can compare the two directly.
    if (flash_ != nullptr) {
        gallery_.Drop(screenX, screenY, item, entryIndex, FlashScreenRect());
    }
}

void CDecorateAlbumTab::InsertDecorationAt(CThumbItemBase* item, const PixelRect& flashRect, int32_t entryIndex,
                                           double stageX, double stageY) {
    gallery_.InsertAt(item, flashRect, entryIndex, stageX, stageY);
}

void CDecorateAlbumTab::OnZoomReset() {
    if (flash_ != nullptr) {
        flash_->Zoom(kDecorateWholeMovieZoom);
    }
}

// Saving and leaving -------------------------------------------------------------------------

bool CDecorateAlbumTab::SaveChanges() {
    const QuintaloeDoc* document = Document();
    // No show, or one without changes, counts as saved, so the caller may go on.
    if (document == nullptr || !document->IsModified()) {
        return true;
    }
    SaveShow();
    // SaveShow reports nothing back, so the document's own mark decides. It is still set after a
    // failed save, and also when SaveShow turned back because other work was running; both give
    // false.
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
    // From here until the callback the page counts as having a pop-up, so OnTimer drops its ticks.
    // While flashReady_ is false the selection reads as -1, and no handler works on a decoration
    // whose movie has been taken away.
    BeginPopup();
    flashReady_ = false;
    if (preview_ != nullptr) {
        preview_->Leave();
    }
    // Paints at once, where update() would wait for the event loop, so the page shows its state
    // without the movie before the writing begins.
    repaint();
    // The order in the callback matters: the photo's movie is loaded first, then the selection may
    // be read again, then ticks are let in, and the controls are refreshed last, since they depend
    // on all of it.
    SaveShowFromPage(*this, [this](bool) {
        strip_.ReloadPickedPhoto();
        flashReady_ = true;
        EndPopup();
        UpdateControls();
    });
}

// Stops the page's timers and the sound but leaves the movie in the control. Callers that really
// leave the page call preview_->Leave() themselves.
void CDecorateAlbumTab::StopMovieAndSound() {
    for (int32_t id : {kPollTimerId, kMovieReadyTimerId, kTextTimerId}) {
        KillTimer(id);
    }
    voices_.StopSound();
}

void CDecorateAlbumTab::BackToMenu() {
    StopMovieAndSound();
    // The movie is taken off only once it is certain that the show was left; if the user stays, it
    // is still there and only the poll has to be started again.
    LeaveShowToMenu(*this, [this](bool left) {
        if (left) {
            initialised_ = false;
            if (preview_ != nullptr) {
                preview_->Leave();
            }
            return;
        }
        // The page stays (a save failed): the poll goes on.
        SetTimer(kPollTimerId, kDecoratePollMilliseconds);
    });
}

void CDecorateAlbumTab::GoToPage(int32_t page, bool activate) {
    StopMovieAndSound();
    if (preview_ != nullptr) {
        preview_->Leave();
    }
    // Makes the next visit start like a first one, with the strip filled and the controls
    // refreshed by its first tick.
    initialised_ = false;
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(page, activate);
    }
}

// Commands: the labels' clicks and the side row ----------------------------------------------

void CDecorateAlbumTab::OnCommand(int32_t id, int32_t code) {
    // In Windows both STN_CLICKED and BN_CLICKED are 0, so a button's click enters this block too.
    // That is why an id unknown to the first switch breaks out and goes on to the second instead
    // of returning.
    if (code == STN_CLICKED) {
        switch (id) {
            case kCategoryLabelId:
                gallery_.ShowCategoryMenu();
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
        case EditingSideButtons::kNextId:
            GoToPage(kCreateAndSharePage, true);
            return;
        case EditingSideButtons::kBackId:
            // Back has no page of its own in the side row; it leads to the one that the Change
            // Template button opens.
            GoToPage(sideButtons_.TargetPage(EditingSideButtons::kChangeTemplateId), true);
            return;
        default:
            break;
    }
    // A negative page means that the id is not one of the side row's page buttons.
    const int32_t target = sideButtons_.TargetPage(id);
    if (target >= 0) {
        GoToPage(target, true);
        return;
    }
    // The page's own buttons run their connected slots instead.
    if (std::ranges::find(kDecorateConnectedButtons, id) != std::end(kDecorateConnectedButtons)) {
        return;
    }
    CPageDialog::OnCommand(id, code);
}

// Keys ---------------------------------------------------------------------------------------

bool CDecorateAlbumTab::PreTranslateKey(QKeyEvent& event) {
    // True tells the caller that the key is used up. Delete never reaches CPageDialog: it removes
    // the selected decoration or, with a text edit in focus, goes on to that edit.
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Delete) {
        // Asks the whole window, not just this page, so a text edit outside the page keeps its
        // Delete key too. With no focus at all the key goes to the decoration.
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

}  // namespace tarveny
