/*
 * Lets the user pick a folder in a tree or make a new one under the selection. OnInitDialog
 * attaches the controls, lays them out and selects the start folder; from then on UpdateControls
 * derives the label and the button states from the tree's selection, and Layout follows the
 * window's size. A new folder goes from OnCommand through a CTextEntryDlg to CreateFolder, which
 * refreshes the same state once the folder is made.
 */
#include "ui/folders/folder_browse_dlg.h"

#include <filesystem>

#include "core/files/file_operations.h"
#include "core/files/path_names.h"
#include "core/text/file_names.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/common_resources.h"
#include "ui/dialogs/message_dlg.h"
#include "ui/dialogs/text_entry_dlg.h"
#include "ui/folders/shell_folder_tree.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kTreeId = 1966;
constexpr int32_t kVerticalBarId = 1973;
constexpr int32_t kHorizontalBarId = 1974;
constexpr int32_t kLabelId = 1975;
constexpr uint32_t kFolderBrowseBackground = 0xFFFFFE;

void MoveControl(QWidget* control, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (control != nullptr) {
        // In a window too small for its contents the differences computed in Layout turn negative;
        // they are held at 0 here.
        control->setGeometry(left, top, std::max(0, width), std::max(0, height));
    }
}

}  // namespace

CFolderBrowseDlg::CFolderBrowseDlg(QWidget* parent, std::string startFolder,
                                   std::optional<FolderRootPlaces> places)
    : CAppDialog(kTemplateId, parent, kFolderBrowseBackground),
      startFolder_(std::move(startFolder)),
      places_(std::move(places)) {
    SetCaption("Select a folder");
}

bool CFolderBrowseDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kCommonSkinBitmap);
    SetSkinHitTesting(true);
    SetResizable(true);
    SetMinimumSize(400, 400);
    setWindowTitle(QStringLiteral("Select a folder"));
    const std::pair<int32_t, std::pair<int32_t, const char*>> buttons[] = {
        {IDOK, {261, "Ok"}}, {IDCANCEL, {260, "Cancel"}}, {kCreateFolderId, {768, "Create new folder"}}};
    for (const auto& [id, look] : buttons) {
        auto* button = Attach(id, new CHoverButton);
        button->LoadBitmap(look.first);
        button->SetToolTipText(look.second);
    }
    label_ = Attach(kLabelId, new CLinkLabel);
    ApplyLabelStyle(*label_, 3);
    tree_ = Attach(kTreeId, new CShellFolderTree(this));
    places_ ? tree_->BuildRoots(*places_) : tree_->BuildRoots();
    // The layout keeps the bars 5 pixels right of the tree and 4 under it.
    PlaceSkinScrollBar(*this, kVerticalBarId, tree_, Qt::Vertical, 5);
    PlaceSkinScrollBar(*this, kHorizontalBarId, tree_, Qt::Horizontal, 4);
    Layout(0, 0, width(), height());
    UpdateControls();
    // Set only once the controls exist and the first layout is done; an OnSize that arrives
    // earlier skips Layout.
    layoutReady_ = true;
    tree_->SelectPath(startFolder_, false);
    UpdateControls();
    tree_->setFocus();
    return true;
}

std::string CFolderBrowseDlg::SelectionText() const {
    return "Selected: " + (tree_ != nullptr ? tree_->GetSelectedPath() : std::string());
}

void CFolderBrowseDlg::UpdateControls() {
    // label_ is attached before tree_, so when the tree exists the label does too.
    if (tree_ == nullptr) {
        return;
    }
    const std::string text = SelectionText();
    // The text is compared first, so that an unchanged selection does not set and style the label
    // again.
    if (label_->GetText() != text) {
        label_->SetText(text);
        ApplyLabelStyle(*label_, 3);
    }
    const std::string selected = tree_->GetSelectedPath();
    const bool usable = !selected.empty() && FolderExists(selected);
    EnableDlgItem(IDOK, usable);
    EnableDlgItem(kCreateFolderId, usable);
    CAppDialog::UpdateControls();
}

void CFolderBrowseDlg::Layout(int32_t left, int32_t /*top*/, int32_t right, int32_t bottom) {
    if (tree_ == nullptr) {
        return;
    }
    // The label and the tree keep their top-left corners and only stretch, up to 10 pixels from
    // the right edge.
    const QRect label = label_->geometry();
    MoveControl(label_, label.left(), label.top(), right - 10 - label.left(), label.height());
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    QWidget* create = GetDlgItem(kCreateFolderId);
    const int32_t buttonTop = bottom - 15 - ok->height();
    // The buttons go from left to right, each placed from the new geometry of the one before, so
    // the order matters. In a window 600 wide OK starts at 300 - 130 = 170. If it is 80 wide, its
    // right() is 249, because QRect counts the last pixel inside, and 1 + 10 more puts Cancel at
    // 260.
    MoveControl(ok, (left + right) / 2 - 130, buttonTop, ok->width(), ok->height());
    MoveControl(cancel, ok->geometry().right() + 1 + 10, buttonTop, cancel->width(), cancel->height());
    MoveControl(create, cancel->geometry().right() + 1 + 10, buttonTop, create->width(), create->height());
    // The tree's bars stand at its right and bottom edges.
    const QRect tree = tree_->geometry();
    MoveControl(tree_, tree.left(), tree.top(), right - 10 - tree.left(), buttonTop - 10 - tree.top());
}

void CFolderBrowseDlg::OnSize(int32_t width, int32_t height) {
    CAppDialog::OnSize(width, height);
    if (layoutReady_) {
        Layout(0, 0, width, height);
    }
}

void CFolderBrowseDlg::OnOK() {
    // folder_ is written only here, so it stays empty when the dialog is cancelled.
    folder_ = tree_->GetSelectedPath();
    EndDialog(IDOK);
}

void CFolderBrowseDlg::OnCommand(int32_t id, int32_t code) {
    if (id == kCreateFolderId) {
        AskForNewFolder();
        return;
    }
    CAppDialog::OnCommand(id, code);
}

void CFolderBrowseDlg::AskForNewFolder() {
    CTextEntryDlg entry(this, "Creating a new folder", "Ok");
    entry.SetPrompt("Folder name");
    if (entry.DoModal() == IDOK) {
        // CTextEntryDlg refuses an empty entry, so the name has at least one character here.
        CreateFolder(entry.GetEntry());
    }
}

bool CFolderBrowseDlg::CreateFolder(const std::string& name) {
    const std::string parent = tree_->GetSelectedPath();
    // The name is made valid before the join, so that the tests look for the folder under the name
    // it will really get.
    const std::string folder = JoinPath(parent, MakeValidFileName(name, BlankRule::Keep));
    if (FolderExists(folder)) {
        ShowError("Unable to create a folder! A folder with the same name already exist.");
        return false;
    }
    // Success needs both the tree's own answer and the folder being found afterwards.
    if (!tree_->MakeFolderUnderSelection(GetFileName(folder)) || !FolderExists(folder)) {
        ShowError("Unable to create a folder!");
        return false;
    }
    tree_->SelectPath(parent, true);
    UpdateControls();
    return true;
}

void CFolderBrowseDlg::ShowError(const std::string& message) {
    CMessageDlg error(this, MessageKind::Error);
    error.SetMessage(message);
    error.DoModal();
}

}  // namespace tarveny
