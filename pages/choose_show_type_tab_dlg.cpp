/*
 * Shows the open show's card type as two picture checks and switches it on a click. A click goes
 * from OnCommand to ChooseCardType, which changes the document, marks the pages that depend on the
 * template and ends in UpdateControls. That reads the card type back, so the checks follow the
 * document and not the click; the page keeps no card type of its own. OnInitDialog attaches the
 * controls, and the methods that draw or place them test for null first.
 */
#include "pages/choose_show_type_tab_dlg.h"

#include <array>

#include "ui/controls/bitmap_view.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/player_page_services.h"
#include "ui/services/show_document.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr int32_t kShowTypeTemplate = 676;
constexpr uint32_t kShowTypeColor = 0xFFFFFF;
constexpr int32_t kPictureId = 1826;
constexpr int32_t kPanelId = 1866;
constexpr int32_t kLeftPictureId = 1865;
constexpr int32_t kRightPictureId = 1864;
constexpr int32_t kChangeTemplateId = 1428;
constexpr int32_t kSaveId = 1129;
constexpr int32_t kChoiceBitmap = 690;
constexpr int32_t kPictureBitmap = 234;
constexpr int32_t kChooseShowTypeTabThemeCardType = 3;
constexpr int32_t kChooseShowTypeTabCustomCardType = 4;

// OnActivate sets the look of the last entry again through back(), so "Go to menu" has to stay at
// the end.
constexpr std::array<HoverButtonLook, 9> kChooseShowTypeTabButtons = {{
    {1462, 350, "Change decoration"},
    {kChangeTemplateId, 338, "Customize template"},
    {1432, 441, "Collect photos"},
    {1429, 339, "Edit photos"},
    {1430, 337, "Change show settings"},
    {kSaveId, 340, "Save"},
    {CChooseShowTypeTabDlg::kBackId, 160, "Back"},
    {CChooseShowTypeTabDlg::kNextId, 161, "Next"},
    {CChooseShowTypeTabDlg::kBackToMenuId, 172, "Go to menu"},
}};

// The side buttons, left to right, and what hides while this page shows.
constexpr std::array<int32_t, 4> kSideButtons = {1432, 1429, 1462, 1430};
constexpr std::array<int32_t, 8> kHiddenOnActivation = {
    1429, 1462, 1430, 1432, kChangeTemplateId, kSaveId, kLeftPictureId, kRightPictureId};

// Lines up controls of different heights on one bottom edge: with bottom at 590, a control 40 high
// goes to y 550. A null control is passed over.
void MoveBottomTo(QWidget* control, int32_t x, int32_t bottom) {
    if (control != nullptr) {
        control->move(x, bottom - control->height());
    }
}

}  // namespace

CChooseShowTypeTabDlg::CChooseShowTypeTabDlg(QWidget* mainWindow)
    : CPageDialog(kShowTypeTemplate, mainWindow, kShowTypeColor) {}

bool CChooseShowTypeTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    picture_ = Attach(kPictureId, new CBitmapView(kPictureBitmap, kPictureBitmap));
    themeCheck_ = Attach(kThemeCheckId, new CPictureCheck(kChoiceBitmap));
    customCheck_ = Attach(kCustomCheckId, new CPictureCheck(kChoiceBitmap));
    for (int32_t id : {kThemeLabelId, kCustomLabelId}) {
        // The text is read while the id still belongs to the template's control, and is then set
        // on the new label that takes over the id.
        const std::string text = GetDlgItemText(id);
        auto* label = Attach(id, new CLinkLabel);
        label->SetText(text);
        ApplyLabelStyle(*label, 4);
    }
    AttachHoverButtons(kChooseShowTypeTabButtons);
    return true;
}

void CChooseShowTypeTabDlg::OnActivate() {
    ShowDlgItem(kNextId, true);
    ShowDlgItem(kBackId, true);
    for (int32_t id : kHiddenOnActivation) {
        ShowDlgItem(id, false);
    }
    SetHoverButtonLook(kChooseShowTypeTabButtons.back());
    UpdateControls();
}

void CChooseShowTypeTabDlg::UpdateControls() {
    if (picture_ != nullptr) {
        picture_->SetShowFirst(true);
        picture_->update();
    }
    const ShowDocument* document = GetShowDocument();
    // Without a document the type is 0, which matches neither choice, so both checks are cleared.
    const int32_t cardType = document != nullptr ? document->GetTemplateCardType() : 0;
    // Both checks are attached together in OnInitDialog, so one test covers the two.
    if (themeCheck_ != nullptr) {
        themeCheck_->SetCheck(cardType == kChooseShowTypeTabThemeCardType);
        customCheck_->SetCheck(cardType == kChooseShowTypeTabCustomCardType);
    }
    CPageDialog::UpdateControls();
}

void CChooseShowTypeTabDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

void CChooseShowTypeTabDlg::ChooseCardType(int32_t cardType) {
    if (ShowDocument* document = GetShowDocument()) {
        document->ChangeCardType(cardType, false, true);
        // The template page lists only templates of the document's card type, and refills its list
        // when this mark is set.
        AppState::SetTemplateListStale();
        AppState::SetCollectPageStale();
        AppState::SetPrintPageFlag();
        AppState::SetWallpaperPageFlag();
        AppState::SetDecoratePageStale();
        // The new template's photo slots replace the ones the transition strip shows.
        AppState::SetTransitionEditorStale();
    }
    // Runs without a document too, so the checks show the real state even when the click changed
    // nothing.
    UpdateControls();
}

void CChooseShowTypeTabDlg::OnBackToMenu() {
    ShowDocument* document = GetShowDocument();
    MainWindowServices* window = FindMainWindowServices(this);
    if (document == nullptr || window == nullptr) {
        return;
    }
    // Captures the pointers by value because it may run after this method has returned, when the
    // save reports back; window and document must live until then. The file path is read inside,
    // after the save, and not captured before it.
    const auto play = [window, document] {
        // The player gets its file before its page is shown. Without a player page the switch of
        // pages still happens.
        if (PlayerPageServices* player = window->GetPlayAlbumPage()) {
            player->SetPlayMode(document->GetFilePath());
        }
        window->ShowPage(kPlayerPage, true);
    };
    // An unmodified show is played at once from its file, with no save.
    if (!document->IsModified()) {
        play();
        return;
    }
    // When the show was not saved, nothing is played and this page stays in front.
    SaveShowWithProgress(*this, [play](bool saved) {
        if (saved) {
            play();
        }
    });
}

void CChooseShowTypeTabDlg::OnCommand(int32_t id, int32_t code) {
    MainWindowServices* window = FindMainWindowServices(this);
    // A label acts like the check beside it, and the click counts whether it arrives with the
    // static or the button code.
    if ((code == STN_CLICKED || code == BN_CLICKED) && (id == kThemeCheckId || id == kThemeLabelId)) {
        ChooseCardType(kChooseShowTypeTabThemeCardType);
    } else if ((code == STN_CLICKED || code == BN_CLICKED) &&
               (id == kCustomCheckId || id == kCustomLabelId)) {
        ChooseCardType(kChooseShowTypeTabCustomCardType);
    } else if (code == BN_CLICKED && id == kBackId) {
        LeaveShowToMenu(*this);
    } else if (code == BN_CLICKED && id == kNextId && window != nullptr) {
        // Without a main window, Next falls through to the base class.
        window->ShowPage(kCollectPhotosPage, true);
    } else if (code == BN_CLICKED && id == kBackToMenuId) {
        OnBackToMenu();
    } else {
        CPageDialog::OnCommand(id, code);
    }
}

void CChooseShowTypeTabDlg::Layout(int32_t left, int32_t /*top*/, int32_t right,
                                   int32_t bottom) {
    // Without the Next button nothing is placed at all.
    QWidget* next = GetDlgItem(kNextId);
    if (next == nullptr) {
        return;
    }
    int32_t buttonsBottom = bottom;
    // The bar takes the lowest 19 pixels and pushes the button row up: with bottom at 600 the bar
    // starts at 581 and the row ends at 577. Its width leaves 10 pixels free on the left and 100
    // on the right.
    if (CProgressBar* bar = GetProgressBar()) {
        bar->setGeometry(left + 10, bottom - 19, (right - left) - 110, 19);
        buttonsBottom = bar->y() - 4;
    }
    LayoutButtonRow(left, right, buttonsBottom);
    if (QWidget* help = GetDlgItem(kHelpButtonId)) {
        help->move(right - 10 - help->width(), help->y());
    }
}

void CChooseShowTypeTabDlg::LayoutButtonRow(int32_t left, int32_t right, int32_t buttonsBottom) {
    QWidget* leftPicture = GetDlgItem(kLeftPictureId);
    MoveBottomTo(leftPicture, left + 10, buttonsBottom - 50);
    // A missing picture counts as zero wide, but both gaps stay, so the buttons then start at left
    // + 20.
    int32_t x = left + 10 + (leftPicture != nullptr ? leftPicture->width() : 0) + 10;
    // Runs from left to right, each button starting 10 pixels after the one before. A missing
    // button takes no room, so the rest close up.
    for (int32_t id : kSideButtons) {
        if (QWidget* button = GetDlgItem(id)) {
            MoveBottomTo(button, x, buttonsBottom - 10);
            x += button->width() + 10;
        }
    }
    QWidget* rightPicture = GetDlgItem(kRightPictureId);
    MoveBottomTo(rightPicture, x, buttonsBottom - 50);
    x += (rightPicture != nullptr ? rightPicture->width() : 0) + 10;
    MoveBottomTo(GetDlgItem(kSaveId), x, buttonsBottom - 10);
    // Back and Next keep their horizontal place and move only up or down with the row.
    for (int32_t id : {kBackId, kNextId}) {
        if (QWidget* button = GetDlgItem(id)) {
            MoveBottomTo(button, button->x(), buttonsBottom - 10);
        }
    }
    if (QWidget* back = GetDlgItem(kBackToMenuId)) {
        MoveBottomTo(back, right - 10 - back->width(), buttonsBottom - 10);
    }
}

void CChooseShowTypeTabDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(GetClientRect(), 0xFFFFFE);
    // The panel control only marks a place: the rounded box is painted into the background at its
    // geometry.
    if (const QWidget* panel = GetDlgItem(kPanelId)) {
        const QRect area = panel->geometry();
        DrawRoundedPanel(dc, PixelRect::FromSize(area.x(), area.y(), area.width(), area.height()),
                         20, 0xFAF8F2);
    }
}

}  // namespace tarveny
