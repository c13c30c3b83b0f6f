/*
 * Shows, enables, routes and lays out the button row shared by the editing pages, finding each
 * control by its id on the page. Activate decides which side buttons are visible, and Layout
 * closes the row up around the hidden ones, so Layout has to run after Activate. TargetPage is the
 * one source of navigation: GoTo follows it and IsOffered derives visibility from it. The open
 * show is asked for afresh where it matters, and having none counts as a new show of the theme
 * type.
 */
#include "ui/services/editing_side_buttons.h"

#include <QWidget>

#include <algorithm>

#include "show/document/quintaloe_doc.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/progress_bar.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

constexpr int32_t kLeftPictureId = 1865;
constexpr int32_t kRightPictureId = 1864;
constexpr int32_t kThemeCardType = 3;
constexpr HoverButtonLook kChangeTemplateLook = {EditingSideButtons::kChangeTemplateId, 338,
                                                 "Change template"};
// Carries the id of the "Change template" button, so that one control changes its face with the
// show; kCustomizeTemplateLook belongs to a separate control.
constexpr HoverButtonLook kCustomizeLook = {EditingSideButtons::kChangeTemplateId, 705,
                                            "Customize template"};
constexpr HoverButtonLook kCustomizeTemplateLook = {EditingSideButtons::kCustomizeTemplateId, 705,
                                                    "Customize template"};
constexpr HoverButtonLook kBackToMenuLook = {EditingSideButtons::kBackToMenuId, 172,
                                             "Back to menu"};
constexpr HoverButtonLook kBackToPlayLook = {EditingSideButtons::kBackToMenuId, 369,
                                             "Back to play show"};

// Left to right.
constexpr std::array<int32_t, 6> kSideButtons = {
    EditingSideButtons::kChangePhotoId,      EditingSideButtons::kEditPhotoId,
    EditingSideButtons::kChangeTemplateId,   EditingSideButtons::kCustomizeTemplateId,
    EditingSideButtons::kDecorateId,         EditingSideButtons::kChangeMusicId};

// Aligns by the bottom edge, so controls of different heights stand on one line: with bottom 500,
// a control 40 high gets y 460. A control the page lacks is skipped.
void MoveBottomTo(QWidget* control, int32_t x, int32_t bottom) {
    if (control != nullptr) {
        control->move(x, bottom - control->height());
    }
}

}  // namespace

EditingSideButtons::EditingSideButtons(CAppDialog& page, int32_t ownButtonId, int32_t saveId)
    : page_(page), ownButtonId_(ownButtonId), saveId_(saveId) {}

// Starting looks only: Activate replaces those of "Change template" and "Back to menu" to suit the
// open show.
std::array<HoverButtonLook, 10> EditingSideButtons::Looks() const {
    return {{
        {kDecorateId, 350, "Change decoration"},
        kChangeTemplateLook,
        kCustomizeTemplateLook,
        {kChangePhotoId, 441, "Collect photos"},
        {kEditPhotoId, 339, "Edit photos"},
        {kChangeMusicId, 337, "Change show settings"},
        {saveId_, 340, "Save"},
        {kBackId, 160, "Back"},
        {kNextId, 161, "Next"},
        {kBackToMenuId, 172, "Go to menu"},
    }};
}

void EditingSideButtons::Activate() {
    // Save is hidden here too and comes back only with Update, so an Update has to follow for it
    // to appear.
    for (int32_t id : {kNextId, kBackId, saveId_}) {
        page_.ShowDlgItem(id, false);
    }
    for (int32_t id : kSideButtons) {
        page_.ShowDlgItem(id, IsOffered(id));
    }
    page_.ShowDlgItem(kLeftPictureId, true);
    page_.ShowDlgItem(kRightPictureId, true);
    const QuintaloeDoc* document = GetEditedShow();
    const bool theme = document == nullptr || document->GetTemplateCardType() == kThemeCardType;
    page_.SetHoverButtonLook(theme ? kChangeTemplateLook : kCustomizeLook);
    const bool newShow = document == nullptr || document->IsNewShow();
    page_.SetHoverButtonLook(newShow ? kBackToMenuLook : kBackToPlayLook);
}

void EditingSideButtons::Update() {
    const bool busy = page_.IsBusy();
    const QuintaloeDoc* document = GetEditedShow();
    page_.ShowDlgItem(saveId_, true);
    page_.EnableDlgItem(saveId_, !busy && document != nullptr && document->IsModified());
    for (int32_t id : kSideButtons) {
        page_.EnableDlgItem(id, !busy);
    }
    for (int32_t id : {kNextId, kBackId, kBackToMenuId, kHelpButtonId}) {
        page_.EnableDlgItem(id, !busy);
    }
    // Pressed again at each Update, so the button that marks the current page keeps its state
    // whatever happened to it in between.
    if (auto* own = dynamic_cast<CHoverButton*>(page_.GetDlgItem(ownButtonId_))) {
        own->SetPressed(true);
    }
}

bool EditingSideButtons::GoTo(int32_t buttonId) {
    const int32_t target = TargetPage(buttonId);
    if (target < 0) {
        return false;
    }
    if (MainWindowServices* window = FindMainWindowServices(&page_)) {
        window->ShowPage(target, true);
    }
    // True even when no main window was found: the click belonged to a side button, and the caller
    // need not look for another handler.
    return true;
}

int32_t EditingSideButtons::TargetPage(int32_t buttonId) const {
    // Tested before the switch, so a page never navigates to itself. IsOffered adds the own button
    // back, which is how "Customize template" shows on the page that owns it; elsewhere it falls
    // to the default and stays hidden.
    if (buttonId == ownButtonId_) {
        return -1;
    }
    switch (buttonId) {
        case kChangePhotoId:
            return kCollectPhotosPage;
        case kEditPhotoId:
            return kPhotoEffectsPage;
        case kChangeMusicId:
            return kCreateAndSharePage;
        case kDecorateId:
            return kDecoratePage;
        case kChangeTemplateId: {
            const QuintaloeDoc* document = GetEditedShow();
            const bool theme =
                document == nullptr || document->GetTemplateCardType() == kThemeCardType;
            // Has to use the same test as Activate, or the button's look would promise one page
            // and open the other.
            return theme ? kTemplatePage : kCustomizePage;
        }
        default:
            return -1;
    }
}

bool EditingSideButtons::IsOffered(int32_t buttonId) const {
    return buttonId == ownButtonId_ || TargetPage(buttonId) >= 0;
}

int32_t EditingSideButtons::Layout(int32_t left, int32_t right, int32_t bottom) {
    int32_t rowBottom = bottom - 10;
    if (CProgressBar* bar = page_.GetProgressBar()) {
        // For left 0, right 800 and bottom 600 the bar gets x 10, y 576, width 690 and height 19.
        // Cancel then starts at 705 with its bottom at 595, level with the bar's, and the row
        // stands on 570. Without a bar the row stands on 590.
        bar->setGeometry(left + 10, bottom - 19 - 5, (right - left) - 110, 19);
        rowBottom = bar->y() - 6;
        MoveBottomTo(page_.GetDlgItem(kBusyCancelButtonId), right - 95, bar->y() + bar->height());
    }
    QWidget* leftPicture = page_.GetDlgItem(kLeftPictureId);
    MoveBottomTo(leftPicture, left + 10, rowBottom);
    int32_t x = left + 10 + (leftPicture != nullptr ? leftPicture->width() : 0) + 8;
    int32_t rowTop = rowBottom;
    for (int32_t id : kSideButtons) {
        QWidget* button = page_.GetDlgItem(id);
        // isHidden, unlike a test of isVisible, does not depend on the parent being shown, so the
        // row can be laid out before the page appears.
        if (button == nullptr || button->isHidden()) {
            continue;
        }
        MoveBottomTo(button, x, rowBottom);
        rowTop = std::min(rowTop, button->y());
        x += button->width() + 6;
    }
    QWidget* rightPicture = page_.GetDlgItem(kRightPictureId);
    MoveBottomTo(rightPicture, x, rowBottom);
    x += (rightPicture != nullptr ? rightPicture->width() : 0) + 8;
    MoveBottomTo(page_.GetDlgItem(saveId_), x, rowBottom);
    for (int32_t id : {kBackId, kNextId}) {
        if (QWidget* button = page_.GetDlgItem(id)) {
            // Only the height changes; Back and Next keep the x the page gave them.
            MoveBottomTo(button, button->x(), rowBottom);
        }
    }
    if (QWidget* back = page_.GetDlgItem(kBackToMenuId)) {
        MoveBottomTo(back, right - 10 - back->width(), rowBottom);
        rowTop = std::min(rowTop, back->y());
    }
    if (QWidget* help = page_.GetDlgItem(kHelpButtonId)) {
        help->move(right - 10 - help->width(), help->y());
    }
    // Counts the side buttons shown and "Back to menu", not the pictures or Save. With none of
    // them present it equals the row's bottom.
    return rowTop;
}

}  // namespace tarveny
