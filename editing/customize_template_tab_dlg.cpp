/*
 * Hosts four editor dialogs in a tab control and carries the user between them, other pages and a
 * save. OnInitDialog attaches the controls and creates the editors, and OnActivate then selects
 * the appearance tab and builds its preview. Commands arrive in OnCommand, which saves, leaves for
 * the menu or goes through GoToPage, where the tabs are left before the main window changes page.
 * Around a save the previews are unloaded first and rebuilt from the callback. UpdateControls,
 * which the editors can also call, locks the tabs while work is in progress.
 */
#include "editing/customize_template_tab_dlg.h"

#include <initializer_list>
#include <iterator>

#include "editing/credit_style_dlg.h"
#include "editing/edit_appearance_dlg.h"
#include "editing/edit_intro_dlg.h"
#include "editing/edit_transition_dlg.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/link_label.h"
#include "ui/controls/picture_tab_ctrl.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr uint32_t kCustomizePageColor = 0xFFFFFF;
constexpr uint32_t kCustomizePageFill = 0xFFFFFE;
constexpr int32_t kCustomizeHelpContext = 17;
constexpr int32_t kCustomizeBannerId = 1797;
constexpr int32_t kCustomizeBannerBitmap = 692;
constexpr int32_t kCustomizeMargin = 10;
// The side row's end pictures: right, left.
constexpr int32_t kCustomizePictureIds[] = {1864, 1865};
// Paired by index with kCustomizePictureIds: control 1864 shows bitmap 687 and 1865 shows 686.
constexpr int32_t kCustomizePictureBitmaps[] = {687, 686};

struct EditorTab {
    int32_t bitmap;
    int32_t templateId;
};
// The order has to match the editors array in AddEditorTabs and the tab constants of the class,
// since bitmap, template and editor are joined by index. Swapping two rows here alone would open
// an editor with another editor's template.
constexpr EditorTab kCustomizeTabs[] = {
    {663, CEditAppearanceDlg::kTemplateId},
    {664, CEditTransitionDlg::kTemplateId},
    {673, CEditIntroDlg::kTemplateId},
    {672, CCreditStyleDlg::kTemplateId},
};

}  // namespace

CCustomizeTemplateTabDlg::CCustomizeTemplateTabDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kCustomizePageColor),
      sideButtons_(*this, kCustomizeId, kSaveId) {
    SetHelpContext(kCustomizeHelpContext);
}

bool CCustomizeTemplateTabDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    banner_ = Attach(kCustomizeBannerId, new CBitmapView(kCustomizeBannerBitmap, kCustomizeBannerBitmap));
    for (std::size_t index = 0; index < std::size(kCustomizePictureIds); ++index) {
        Attach(kCustomizePictureIds[index], new CBitmapView(kCustomizePictureBitmaps[index]));
    }
    AttachHoverButtons(sideButtons_.Looks());
    if (CLinkLabel* changeType = AttachLabel(kChangeShowTypeId, 3)) {
        changeType->SetLink(true, true);
    }
    ShowDlgItem(kDownloadMoreId, false);
    tabs_ = Attach(kTabsId, new CPictureTabCtrl(this));
    AddEditorTabs();
    return true;
}

// Creates the four editors together or, without a tab control, none of them. UnloadPreviews and
// RebuildPreviews rely on this: they test appearance_ alone before using all four.
void CCustomizeTemplateTabDlg::AddEditorTabs() {
    if (tabs_ == nullptr) {
        return;
    }
    appearance_ = new CEditAppearanceDlg(this);
    transition_ = new CEditTransitionDlg(this);
    intro_ = new CEditIntroDlg(this);
    credits_ = new CCreditStyleDlg(this);
    CAppDialog* editors[] = {appearance_, transition_, intro_, credits_};
    for (std::size_t index = 0; index < std::size(kCustomizeTabs); ++index) {
        tabs_->AddTab(kCustomizeTabs[index].bitmap, editors[index], kCustomizeTabs[index].templateId);
    }
    tabs_->ShowFirstTab();
}

// Activation and refresh -------------------------------------------------------------------

void CCustomizeTemplateTabDlg::OnActivate() {
    sideButtons_.Activate();
    ShowDlgItem(kChangeShowTypeId, true);
    if (tabs_ != nullptr) {
        // Even when tab 0 is current: its preview is built every time.
        tabs_->SelectTab(kAppearanceTab, true, true);
    }
    UpdateControls();
}

void CCustomizeTemplateTabDlg::UpdateControls() {
    CPageDialog::UpdateControls();
    sideButtons_.Update();
    ShowDlgItem(kDownloadMoreId, false);
    // While a save or another long step runs, neither the show type nor the tab can be changed.
    EnableDlgItem(kChangeShowTypeId, !IsInProgress());
    if (tabs_ != nullptr) {
        tabs_->show();
        tabs_->EnableTabs(!IsInProgress());
    }
}

// Navigation and saving -------------------------------------------------------------------

void CCustomizeTemplateTabDlg::OnCommand(int32_t id, int32_t code) {
    // The label reports STN_CLICKED, so it has to be handled before the test below sends
    // everything but BN_CLICKED to the base class.
    if (id == kChangeShowTypeId && code == STN_CLICKED) {
        GoToPage(kShowTypePage, true);
        return;
    }
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
        return;
    }
    // Negative when the id leads to no page of the side row. The result is used only after the ids
    // with their own handling, so Save, "Back to menu", Back and Next take precedence over it.
    const int32_t target = sideButtons_.TargetPage(id);
    if (id == kSaveId) {
        SaveChanges();
    } else if (id == EditingSideButtons::kBackToMenuId) {
        OnBackToMenu();
    } else if (id == EditingSideButtons::kBackId) {
        GoToPage(kPhotoEffectsPage, true);
    } else if (id == EditingSideButtons::kNextId) {
        GoToPage(kDecoratePage, true);
    } else if (target >= 0) {
        GoToPage(target, true);
    } else {
        CPageDialog::OnCommand(id, code);
    }
}

void CCustomizeTemplateTabDlg::GoToPage(int32_t index, bool activate) {
    if (tabs_ != nullptr) {
        tabs_->LeaveAllTabs();
    }
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(index, activate);
    }
}

// An unmodified show, or no show at all, counts as saved: the answer is true and the previews are
// left running. Otherwise the result is that of SaveChangesFromPage, and the callback restores the
// previews according to the outcome.
bool CCustomizeTemplateTabDlg::SaveChanges() {
    const QuintaloeDoc* document = GetEditedShow();
    if (document == nullptr || !document->IsModified()) {
        return true;
    }
    // Has to come before the save, which may rebuild the show's movie while the previews would
    // still be showing theirs.
    UnloadPreviews();
    return SaveChangesFromPage(*this, [this](bool saved) {
        if (saved) {
            RebuildPreviews();
        } else {
            // After a failed save only the visible tab gets its preview back; the other tabs keep
            // the empty movie.
            RebuildCurrentPreview();
        }
        UpdateControls();
    });
}

// The editors leave their tabs whatever the answer, so no preview timer runs behind the
// next page; when the user stays (a failed save), the current tab's preview comes back.
void CCustomizeTemplateTabDlg::OnBackToMenu() {
    if (tabs_ != nullptr) {
        tabs_->LeaveAllTabs();
    }
    LeaveShowToMenu(*this, [this](bool left) {
        // Nothing is rebuilt when the user really leaves, as that would start a preview timer
        // again on a page no longer shown.
        if (!left) {
            RebuildCurrentPreview();
            UpdateControls();
        }
    });
}

void CCustomizeTemplateTabDlg::OnShowClosed() {
    if (transition_ != nullptr) {
        transition_->ClearPhotoStrip();
    }
}

void CCustomizeTemplateTabDlg::UnloadPreviews() {
    if (appearance_ == nullptr) {
        return;
    }
    // The list names its element type because the four pointers have different types, from which a
    // plain braced list could not deduce one.
    for (CCustomizeEditorDlg* editor :
         std::initializer_list<CCustomizeEditorDlg*>{appearance_, transition_, intro_, credits_}) {
        editor->UnloadPreview();
    }
}

void CCustomizeTemplateTabDlg::RebuildPreviews() {
    if (appearance_ == nullptr) {
        return;
    }
    appearance_->OnActivate();
    // The transition editor starts again through its "Play" command, the other three through their
    // activation.
    transition_->OnPlay();
    intro_->OnActivate();
    credits_->OnActivate();
}

void CCustomizeTemplateTabDlg::RebuildCurrentPreview() {
    if (tabs_ == nullptr) {
        return;
    }
    // The cast gives null when the current tab holds no dialog of the editor base class, and then
    // nothing is rebuilt.
    if (auto* editor = dynamic_cast<CCustomizeEditorDlg*>(tabs_->GetTabDialog(tabs_->GetCurrentTab()))) {
        editor->ShowPreview();
    }
}

// Painting and layout -----------------------------------------------------------------------

void CCustomizeTemplateTabDlg::OnEraseBkgnd(CDC& dc) { dc.FillSolidRect(GetClientRect(), kCustomizePageFill); }

// Places the button row first, because the tab control's height depends on where that row starts.
// An empty area, or a call before the tab control exists, changes nothing.
void CCustomizeTemplateTabDlg::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (tabs_ == nullptr || right <= left || bottom <= top) {
        return;
    }
    const int32_t rowTop = sideButtons_.Layout(left, right, bottom);
    if (banner_ != nullptr) {
        banner_->move(left + kCustomizeMargin, top + kCustomizeMargin);
    }
    LayoutChangeShowType(top, right);
    // QRect's right() and bottom() name the last pixel inside, while PixelRect's edges lie one
    // past it, hence the added 1: x 10 and width 300 give right() 309 and an edge of 310.
    // LayoutCustomizeTabs keeps only the left and top of this rectangle, so repeated calls do not
    // drift. With right 800 and rowTop 550 the tabs end at 790 and 540.
    const QRect current = tabs_->geometry();
    const PixelRect area = LayoutCustomizeTabs({left, top, right, bottom},
                                               {current.left(), current.top(), current.right() + 1,
                                                current.bottom() + 1},
                                               rowTop);
    tabs_->setGeometry(area.left, area.top, area.Width(), area.Height());
}

// "Change show type" stands at the top right, left of Help.
void CCustomizeTemplateTabDlg::LayoutChangeShowType(int32_t top, int32_t right) {
    QWidget* label = GetDlgItem(kChangeShowTypeId);
    if (label == nullptr) {
        return;
    }
    const QWidget* help = GetDlgItem(kHelpButtonId);
    // The label's right end: 10 pixels before Help, or before the page's edge when there is no
    // Help button. With Help at x 700 and a label 120 wide, end is 690 and the label starts at
    // 570.
    const int32_t end = help != nullptr ? help->x() - kCustomizeMargin : right - kCustomizeMargin;
    label->move(end - label->width(), top + kCustomizeMargin + 4);
}

}  // namespace tarveny
