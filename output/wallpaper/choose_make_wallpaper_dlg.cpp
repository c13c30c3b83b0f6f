/*
 * Runs the wallpaper page: a strip of the show's photos, a preview of one photo's still and three
 * position checks. Rebuilding the strip or a double click picks a photo and starts a short timer,
 * whose tick puts the still into the preview and sets hasStill_, which the set button depends on.
 * Setting writes the preview's picture to a file, hands it to the desktop and then deletes the
 * older files. A page flag in AppState says that the strip must be rebuilt: ReloadPhotos clears
 * it, and leaving the page or closing the show raises it again.
 */
#include "output/wallpaper/choose_make_wallpaper_dlg.h"

#include <algorithm>
#include <new>

#include "output/print/print_layout_preview_wnd.h"
#include "output/video/photo_still.h"
#include "output/wallpaper/wallpaper_file.h"
#include "platform/drawing/cdc.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/lists/photo_item_sync.h"
#include "ui/lists/photo_l_view.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

constexpr uint32_t kWallpaperPageColor = 0xFFFFFE;
constexpr int32_t kWallpaperBannerId = 1595;
constexpr int32_t kWallpaperBannerBitmap = 385;
constexpr int32_t kWallpaperStripBarId = 1581;
constexpr int32_t kWallpaperPreviewId = 1390;
constexpr int32_t kWallpaperBackId = 1092;
constexpr int32_t kWallpaperMenuId = 1185;
constexpr int32_t kWallpaperCheckBitmap = 407;
constexpr int32_t kWallpaperMargin = 10;
// Space between the preview and the round box around it: Layout leaves the room and OnEraseBkgnd
// draws into it.
constexpr int32_t kWallpaperBoxMargin = 8;
constexpr int32_t kWallpaperStripWidth = 240;

// Ties a check picture and its label to one position, so that a click on either chooses it.
struct WallpaperChoice {
    int32_t check;
    int32_t label;
    WallpaperPosition position;
};

// AttachControls takes the checks by index, so the order stretched, tiled, centred must stay.
constexpr WallpaperChoice kWallpaperChoices[] = {
    {1684, 1597, WallpaperPosition::Stretched},
    {1685, 1599, WallpaperPosition::Tiled},
    {1686, 1602, WallpaperPosition::Centered},
};

// 1603 belongs to no choice, so a click on it goes on to the base class.
constexpr int32_t kWallpaperLabels[] = {1603, 1597, 1599, 1602};

constexpr HoverButtonLook kWallpaperButtons[] = {
    {CChooseMakeWallpaperDlg::kSetWallpaperId, 401, "Set as wallpaper"},
    {kWallpaperBackId, 160, "Back"},
    {kWallpaperMenuId, 172, "Go to menu"},
};

}  // namespace

CChooseMakeWallpaperDlg::CChooseMakeWallpaperDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kWallpaperPageColor) {
    SetHelpContext(kHelpContext);
}

bool CChooseMakeWallpaperDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    AttachControls();
    return true;
}

// Until this has run the control pointers are null. UpdateControls and Layout test strip_ alone
// and then use the banner, the checks and the preview too, so all of them must be attached
// together.
void CChooseMakeWallpaperDlg::AttachControls() {
    banner_ = Attach(kWallpaperBannerId, new CBitmapView(kWallpaperBannerBitmap));
    strip_ = Attach(kStripId, new CPhotoLView(this, PhotoStripOptions::Wallpaper()));
    // The layout keeps the bar 4 pixels right of the strip.
    PlaceSkinScrollBar(*this, kWallpaperStripBarId, strip_, Qt::Vertical, 4);
    preview_ = Attach(kWallpaperPreviewId, new CPrintLayoutPreviewWnd(false));
    stretchedCheck_ = Attach(kWallpaperChoices[0].check, new CPictureCheck(kWallpaperCheckBitmap));
    tiledCheck_ = Attach(kWallpaperChoices[1].check, new CPictureCheck(kWallpaperCheckBitmap));
    centeredCheck_ = Attach(kWallpaperChoices[2].check, new CPictureCheck(kWallpaperCheckBitmap));
    for (int32_t id : kWallpaperLabels) {
        AttachLabel(id, 3);
    }
    AttachHoverButtons(kWallpaperButtons);
    strip_->StartTimer();
}

void CChooseMakeWallpaperDlg::OnActivate() {
    ReloadPhotos();
    UpdateControls();
}

// Rebuilds the strip when the show's photos changed, keeping the chosen photo (or the
// nearest), and takes that photo's still.
void CChooseMakeWallpaperDlg::ReloadPhotos() {
    QuintaloeDoc* document = GetEditedShow();
    if (strip_ == nullptr || document == nullptr || !AppState::IsWallpaperPageFlag()) {
        return;
    }
    AppState::ClearWallpaperPageFlag();
    // Read before the sync replaces the items. A negative index counts as the first photo.
    const int32_t remembered = std::max(0, strip_->GetFirstSelectedIndex());
    strip_->BeginUpdate(true);
    SyncPhotoItems(*strip_, *document,
                   [this](PhotoSlot& slot, TextItem& caption) { strip_->AddItem(slot, &caption, false, false); });
    strip_->EndUpdate(true);
    // With 5 remembered and 3 photos now in the strip the index is 2. An empty strip gives -1, and
    // then nothing is selected.
    const int32_t index = std::min(remembered, strip_->GetCount() - 1);
    if (index >= 0) {
        strip_->SelectOnly(strip_->GetItem(index));
        strip_->ScrollToItem(index);
    }
    // An empty strip asks for photo 0 all the same; TakeStill settles whether there is a still and
    // reports it when there is none.
    StartStill(std::max(index, 0));
}

// A click marks the photo without selecting it; the still must be of the clicked photo.
void CChooseMakeWallpaperDlg::OnItemDoubleClicked(CThumbItemBase* item) {
    if (strip_ == nullptr) {
        return;
    }
    if (item != nullptr) {
        strip_->SelectOnly(item);
    }
    // A null item leaves the selection alone, and the still is taken again for the photo already
    // selected.
    StartStill(std::max(0, strip_->GetFirstSelectedIndex()));
    UpdateControls();
}

// Only notes the photo and starts the timer; OnTimer does the work. Another call before the tick
// replaces the number, so the photo chosen last is the one taken.
void CChooseMakeWallpaperDlg::StartStill(int32_t photo) {
    stillPhoto_ = photo;
    SetTimer(kStillTimerId, kStillMilliseconds);
}

void CChooseMakeWallpaperDlg::OnTimer(int32_t id) {
    if (id != kStillTimerId) {
        CPageDialog::OnTimer(id);
        return;
    }
    // A tick that comes while a still is being taken returns before KillTimer, so a photo chosen
    // meanwhile keeps its timer and gets its turn on a later tick.
    if (takingStill_) {
        return;
    }
    takingStill_ = true;
    // Stopped before the work, not after it: a StartStill during TakeStill would otherwise lose
    // its timer. It also makes each request a single step.
    KillTimer(kStillTimerId);
    TakeStill();
    takingStill_ = false;
    UpdateControls();
}

// The preview never keeps another photo's still: without a still it is cleared, so that
// "Set as wallpaper" cannot set the photo chosen before.
void CChooseMakeWallpaperDlg::TakeStill() {
    QuintaloeDoc* document = GetEditedShow();
    Picture still;
    try {
        // A missing document and a photo that gives no still end the same way, with an empty
        // preview and a message.
        if (document == nullptr || !TakePhotoStill(*document, stillPhoto_, still)) {
            ShowNoStill("Unable to prepare this photo.");
            return;
        }
    } catch (const std::bad_alloc&) {
        ShowNoStill("Running out of memory!");
        return;
    }
    preview_->SetPicture(still);
    // Set after the picture has reached the preview, because OnSetWallpaper reads it from there.
    hasStill_ = true;
}

void CChooseMakeWallpaperDlg::ShowNoStill(const char* message) {
    // The preview and the flag are settled before the message appears, so nothing offers the old
    // still while it is shown.
    preview_->ClearPicture();
    hasStill_ = false;
    Prompt({PromptKind::Error, message});
}

void CChooseMakeWallpaperDlg::OnSetWallpaper() {
    if (!hasStill_) {
        return;
    }
    const std::string folder = WallpaperFolder();
    // The picture comes from the preview itself, so the file holds the still the user sees.
    const std::string path = WriteWallpaperFile(preview_->GetPicture(), folder);
    if (path.empty()) {
        Prompt({PromptKind::Error, "Unable to save the wallpaper picture in " + folder + "."});
        return;
    }
    // Zero means success. On failure the new file stays, as the message says, and so do the older
    // ones, since the desktop may still be showing one of them.
    if (SetDesktopWallpaper(path, position_) != 0) {
        Prompt({PromptKind::Error,
                "Unable to set the wallpaper on this desktop.\nThe picture was saved as " + path});
        return;
    }
    RemoveOlderWallpapers(folder, path);
}

// Records the choice and redraws the checks. The desktop changes only when the wallpaper is set.
void CChooseMakeWallpaperDlg::SetPosition(WallpaperPosition position) {
    position_ = position;
    UpdateControls();
}

void CChooseMakeWallpaperDlg::OnCommand(int32_t id, int32_t code) {
    for (const WallpaperChoice& choice : kWallpaperChoices) {
        if (code == STN_CLICKED && (id == choice.check || id == choice.label)) {
            SetPosition(choice.position);
            return;
        }
    }
    if (code == BN_CLICKED && id == kSetWallpaperId) {
        OnSetWallpaper();
    } else if (code == BN_CLICKED && id == kWallpaperBackId) {
        LeavePage(kPlayerPage);
    } else if (code == BN_CLICKED && id == kWallpaperMenuId) {
        LeavePage(kMainMenuPage);
    } else {
        CPageDialog::OnCommand(id, code);
    }
}

// Stops a pending still, so that none is taken for a page no longer shown, and empties the strip.
// The raised flag makes the next activation fill it again and take a new still. The preview keeps
// its picture here, unlike in OnShowClosed.
void CChooseMakeWallpaperDlg::LeavePage(int32_t page) {
    KillTimer(kStillTimerId);
    UpdateControls();
    if (strip_ != nullptr) {
        strip_->RemoveAll();
        AppState::SetWallpaperPageFlag();
    }
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(page, true);
    }
}

// The still belongs to the show being closed, so the preview and hasStill_ are reset along with
// the strip; otherwise a photo of the old show could be set as wallpaper.
void CChooseMakeWallpaperDlg::OnShowClosed() {
    KillTimer(kStillTimerId);
    if (strip_ != nullptr) {
        strip_->RemoveAll();
    }
    if (preview_ != nullptr) {
        preview_->ClearPicture();
    }
    hasStill_ = false;
    AppState::SetWallpaperPageFlag();
}

void CChooseMakeWallpaperDlg::UpdateControls() {
    const bool busy = IsBusy();
    if (strip_ != nullptr) {
        strip_->Invalidate();
        // All three checks follow position_, so exactly one is set for the three listed positions.
        stretchedCheck_->SetCheck(position_ == WallpaperPosition::Stretched);
        tiledCheck_->SetCheck(position_ == WallpaperPosition::Tiled);
        centeredCheck_->SetCheck(position_ == WallpaperPosition::Centered);
    }
    EnableDlgItem(kSetWallpaperId, !busy && hasStill_);
    EnableDlgItem(kWallpaperBackId, !busy);
    EnableDlgItem(kWallpaperMenuId, !busy);
    CPageDialog::UpdateControls();
}

// The buttons along the bottom, the positions above them, the strip in a left column and
// the preview filling the rest.
void CChooseMakeWallpaperDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (strip_ == nullptr) {
        return;
    }
    QWidget* menu = GetDlgItem(kWallpaperMenuId);
    QWidget* set = GetDlgItem(kSetWallpaperId);
    QWidget* back = GetDlgItem(kWallpaperBackId);
    // Placement runs from the bottom right corner to the left and upwards: the menu button comes
    // first because the other two take their x from it, and the rows above start from buttonTop.
    const int32_t buttonTop = bottom - kWallpaperMargin - menu->height();
    menu->move(right - kWallpaperMargin - menu->width(), buttonTop);
    set->move(menu->x() - 8 - set->width(), buttonTop);
    back->move(set->x() - 8 - back->width(), buttonTop);
    if (QWidget* help = GetDlgItem(kHelpButtonId)) {
        help->move(right - kWallpaperMargin - help->width(), top + kWallpaperMargin);
    }
    banner_->move(left + kWallpaperMargin, top + kWallpaperMargin);
    const int32_t rowHeight = stretchedCheck_->height();
    const int32_t rowTop = buttonTop - 12 - rowHeight;
    int32_t x = right - kWallpaperMargin;
    // Goes from right to left, each label before its check. On screen this reads 1603, then the
    // stretched, tiled and centred checks, each with its label to the right.
    for (int32_t id : {1602, 1686, 1599, 1685, 1597, 1684, 1603}) {
        QWidget* control = GetDlgItem(id);
        x -= control->width();
        // Centres each control in the row: with a row 24 high, a label 14 high moves down 5
        // pixels.
        control->move(x, rowTop + (rowHeight - control->height()) / 2);
        x -= 6;
    }
    const int32_t stripTop = banner_->geometry().bottom() + kWallpaperMargin;
    const int32_t stripBottom = buttonTop - kWallpaperMargin;
    // The strip's bar stands at its right edge.
    strip_->setGeometry(left + kWallpaperMargin, stripTop,
                        kWallpaperStripWidth - 4 + SkinScrollBarExtent(*strip_, Qt::Vertical), stripBottom - stripTop);
    // QRect's right edge is the last pixel inside, so the + 1 steps out of the strip before the
    // gap of 20.
    const int32_t previewLeft = strip_->geometry().right() + 1 + 20;
    // The preview ends 20 pixels above the row of positions. With stripTop 60 and rowTop 500 it
    // starts at 68 and is 412 high, down to 480; the box around it reaches 488.
    preview_->setGeometry(previewLeft, stripTop + kWallpaperBoxMargin, right - 20 - previewLeft,
                          rowTop - 20 - stripTop - kWallpaperBoxMargin);
}

void CChooseMakeWallpaperDlg::OnEraseBkgnd(CDC& dc) {
    CPageDialog::OnEraseBkgnd(dc);
    if (preview_ != nullptr) {
        const QRect area = preview_->geometry();
        // Drawn after the base class has filled the background, which would otherwise cover it.
        // The + 1 turns QRect's inclusive right and bottom edges into exclusive ones.
        DrawRoundBox(dc,
                     {area.left() - kWallpaperBoxMargin, area.top() - kWallpaperBoxMargin,
                      area.right() + 1 + kWallpaperBoxMargin, area.bottom() + 1 + kWallpaperBoxMargin},
                     0, CPrintLayoutPreviewWnd::kPanelColor, true);
    }
}

}  // namespace tarveny
