/*
 * Fills a page with a title, a note and a way back, all created in code when the dialog starts.
 * Layout then places them against the page's edges, and OnCommand handles the one button. The
 * title and dialog number come from the constructor, so one class can serve several pages.
 */
#include "pages/pending_page.h"

#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/theme.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {
constexpr int32_t kPendingTitleId = 1061;
constexpr int32_t kNoteId = 1062;
constexpr int32_t kPendingBackToMenuBitmap = 172;
constexpr int32_t kMargin = 20;
}  // namespace

PendingPage::PendingPage(QWidget* mainWindow, int32_t dialogId, uint32_t backgroundColor,
                         std::string title)
    : CPageDialog(kDialogBuiltInCode, mainWindow, backgroundColor),
      dialogId_(dialogId),
      title_(std::move(title)) {}

bool PendingPage::OnInitDialog() {
    CPageDialog::OnInitDialog();
    titleLabel_ = new CLinkLabel;
    AddControl(kPendingTitleId, titleLabel_, "STATIC");
    titleLabel_->SetText(title_);
    ApplyLabelStyle(*titleLabel_, 16);
    noteLabel_ = new CLinkLabel;
    AddControl(kNoteId, noteLabel_, "STATIC");
    noteLabel_->SetText("This part of Tarveny is still to come.");
    ApplyLabelStyle(*noteLabel_, 3);
    backButton_ = new CHoverButton;
    AddControl(kBackToMenuId, backButton_, "BUTTON");
    backButton_->LoadBitmap(kPendingBackToMenuBitmap);
    backButton_->SetToolTipText("Go to menu");
    return true;
}

void PendingPage::Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Layout can be called before OnInitDialog has made the controls. The three are created
    // together, so testing the first is enough.
    if (titleLabel_ == nullptr) {
        return;
    }
    // On a page 800 wide starting at 0, both labels are 760 wide; the title covers 20 to 60 down
    // and the note starts at 70.
    titleLabel_->setGeometry(left + kMargin, top + kMargin, right - left - 2 * kMargin, 40);
    noteLabel_->setGeometry(left + kMargin, top + kMargin + 50, right - left - 2 * kMargin, 30);
    backButton_->move(right - 10 - backButton_->width(), bottom - 10 - backButton_->height());
}

void PendingPage::OnCommand(int32_t id, int32_t code) {
    if (id == kBackToMenuId && code == BN_CLICKED) {
        LeaveShowToMenu(*this);
        return;
    }
    CPageDialog::OnCommand(id, code);
}

}  // namespace tarveny
