/*
 * Lets the user pick photos from a folder tree and a thumbnail list. Selecting a folder changes
 * the tree's path; UpdateControls notices that the label no longer matches, and rescans the folder
 * into the list. OnOK copies the selected paths to selectedFiles_ and ends the dialog, while done
 * saves the folder and window size for the next run. The child controls exist only after
 * OnInitDialog, so methods that may run earlier check for them first.
 */
#include "ui/dialogs/select_photos_dlg.h"

#include <algorithm>

#include <QDir>
#include <QScrollBar>

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/picture/picture_file_name.h"
#include "platform/profile.h"
#include "ui/controls/hover_button.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/dialogs/common_resources.h"
#include "ui/folders/shell_folder_tree.h"
#include "ui/lists/photo_browse_list.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kTreeVerticalBarId = 1967;
constexpr int32_t kListBarId = 1969;
constexpr int32_t kTreeHorizontalBarId = 1970;
constexpr uint32_t kBackground = 0xFFFFFE;
constexpr const char* kCaption =
    "Select photos for your show (Hold Ctrl button to select multiple photos)";
const std::string kBrowsing = "Browsing: ";
// Where the chooser keeps its folder and size between runs.
constexpr std::string_view kChooserSection = "Photo Chooser";
constexpr std::string_view kChooserFolderKey = "Folder";
constexpr std::string_view kChooserWidthKey = "Width";
constexpr std::string_view kChooserHeightKey = "Height";

// Negative sizes become 0, as happens when the window is too low to leave room between the tree's
// top and the buttons.
void MoveControl(QWidget* control, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (control != nullptr) {
        control->setGeometry(left, top, std::max(0, width), std::max(0, height));
    }
}

}  // namespace

CSelectPhotosDlg::CSelectPhotosDlg(QWidget* parent, std::string startFolder, int32_t maximum,
                                   std::optional<FolderRootPlaces> places)
    : CAppDialog(kTemplateId, parent, kBackground),
      startFolder_(FolderExists(startFolder) ? std::move(startFolder) : ChooserFolder()),
      maximum_(maximum),
      places_(std::move(places)) {
    SetCaption(kCaption);
}

// Tries the last folder used, then the pictures folder, then the home folder. A remembered folder
// may have been deleted or unplugged since, so it is checked again.
std::string CSelectPhotosDlg::ChooserFolder() {
    const std::string last = AppProfile().GetString(kChooserSection, kChooserFolderKey, "");
    if (!last.empty() && FolderExists(last)) {
        return last;
    }
    const std::string pictures = GetMyPicturesFolder();
    return FolderExists(pictures) ? pictures : QDir::homePath().toStdString();
}

// The folder and size are kept whatever the result, so a cancelled dialog also reopens where it
// was left.
void CSelectPhotosDlg::done(int result) {
    if (tree_ != nullptr && !tree_->GetSelectedPath().empty()) {
        AppProfile().SetString(kChooserSection, kChooserFolderKey, tree_->GetSelectedPath());
    }
    AppProfile().SetInt(kChooserSection, kChooserWidthKey, width());
    AppProfile().SetInt(kChooserSection, kChooserHeightKey, height());
    CAppDialog::done(result);
}

bool CSelectPhotosDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kCommonSkinBitmap);
    SetSkinHitTesting(true);
    SetResizable(true);
    SetMinimumSize(kMinimumWidth, kMinimumHeight);
    const int32_t keptWidth = AppProfile().GetInt(kChooserSection, kChooserWidthKey, 0);
    const int32_t keptHeight = AppProfile().GetInt(kChooserSection, kChooserHeightKey, 0);
    // Zero means that nothing was kept. A kept size below the minimum is raised to it.
    if (keptWidth > 0 && keptHeight > 0) {
        resize(std::max(keptWidth, kMinimumWidth), std::max(keptHeight, kMinimumHeight));
    }
    setWindowTitle(QString::fromUtf8(kCaption));
    list_ = Attach(kListId, new CPhotoBrowseList(this, maximum_));
    list_->StartTimer();
    AttachButtons();
    folderLabel_ = Attach(kFolderLabelId, new CLinkLabel);
    counter_ = Attach(kCounterId, new CLinkLabel);
    ApplyLabelStyle(*folderLabel_, 3);
    ApplyLabelStyle(*counter_, 3);
    // The tree is attached after the list, the buttons and both labels. Layout checks only tree_
    // before using all of them, so this order must stay.
    tree_ = Attach(kTreeId, new CShellFolderTree(this));
    places_ ? tree_->BuildRoots(*places_) : tree_->BuildRoots();
    // The layout keeps the bars 4 pixels off the tree and the list.
    PlaceSkinScrollBar(*this, kTreeVerticalBarId, tree_, Qt::Vertical, 4);
    PlaceSkinScrollBar(*this, kTreeHorizontalBarId, tree_, Qt::Horizontal, 4);
    PlaceSkinScrollBar(*this, kListBarId, list_, Qt::Vertical, 4);
    tree_->SelectPath(startFolder_, false);
    // The label is set before UpdateControls runs, so that call sees no change of folder and the
    // first scan is left to the explicit ScanFolder below.
    folderLabel_->SetText(kBrowsing + tree_->GetSelectedPath());
    Layout(0, 0, width(), height());
    // Size events before this point, such as one from the resize above, must not lay out controls
    // that are not all there yet.
    layoutReady_ = true;
    UpdateControls();
    ScanFolder(tree_->GetSelectedPath());
    return true;
}

void CSelectPhotosDlg::AttachButtons() {
    auto* ok = Attach(IDOK, new CHoverButton);
    ok->LoadBitmap(283);
    ok->SetToolTipText("Add photos");
    auto* cancel = Attach(IDCANCEL, new CHoverButton);
    cancel->LoadBitmap(260);
    cancel->SetToolTipText("Cancel");
}

// Refills the list with the picture files directly inside the folder. An empty or missing folder
// leaves the list empty instead of showing the previous folder's photos.
void CSelectPhotosDlg::ScanFolder(const std::string& folder) {
    if (list_ == nullptr) {
        return;
    }
    std::vector<FolderEntry> entries;
    if (!folder.empty() && FolderExists(folder)) {
        ReadFolderEntries(folder, entries);
    }
    {
        // The update object spans the removal and all additions, and its scope ends before the
        // list is scrolled.
        ThumbListUpdate update(*list_);
        list_->RemoveAll();
        for (const FolderEntry& entry : entries) {
            if (!entry.isFolder && IsPictureFileName(entry.name)) {
                list_->AddPhoto(JoinPath(folder, entry.name));
            }
        }
    }
    list_->scrollToTop();
}

void CSelectPhotosDlg::UpdateControls() {
    if (tree_ == nullptr || list_ == nullptr) {
        return;
    }
    const std::string folder = tree_->GetSelectedPath();
    // The label's text doubles as the record of the folder last scanned. Without this comparison
    // each selection change would reload the whole list.
    if (folderLabel_->GetText() != kBrowsing + folder) {
        folderLabel_->SetText(kBrowsing + folder);
        ApplyLabelStyle(*folderLabel_, 3);
        ScanFolder(folder);
    }
    UpdateCounter();
    // Matches OnOK, which refuses to end the dialog with nothing selected.
    EnableDlgItem(IDOK, list_->GetSelectedCount() > 0);
    CAppDialog::UpdateControls();
}

void CSelectPhotosDlg::UpdateCounter() {
    const int32_t selected = list_->GetSelectedCount();
    std::string text = "Selected photos " + std::to_string(selected);
    // With a maximum of 20, selecting the twentieth photo gives "Selected photos 20 (Max)".
    if (selected == maximum_) {
        text += " (Max)";
    }
    if (counter_->GetText() != text) {
        counter_->SetText(text);
    }
}

void CSelectPhotosDlg::OnListAutoScroll(QWidget* list, int32_t delta) {
    // Requests from another list are ignored. The scroll bar itself keeps the new value within its
    // range.
    if (list == list_) {
        QScrollBar* bar = list_->verticalScrollBar();
        bar->setValue(bar->value() + delta);
    }
}

void CSelectPhotosDlg::OnItemDoubleClicked(CThumbItemBase* item) {
    if (item == nullptr || list_ == nullptr) {
        return;
    }
    // Drops the other selections first, so a double click returns this one photo even if several
    // were selected.
    list_->SelectOnly(item);
    OnOK();
}

// Collects the paths in list order, not in the order they were clicked. The old result is cleared
// first, so a repeated call cannot add duplicates.
void CSelectPhotosDlg::OnOK() {
    selectedFiles_.clear();
    for (int32_t index = 0; index < list_->GetCount(); ++index) {
        const CThumbItemBase* item = list_->GetItem(index);
        if (list_->IsSelected(index)) {
            selectedFiles_.push_back(item->GetPath());
        }
    }
    if (selectedFiles_.empty()) {
        return;
    }
    EndDialog(IDOK);
}

void CSelectPhotosDlg::Layout(int32_t left, int32_t /*top*/, int32_t right, int32_t bottom) {
    if (tree_ == nullptr) {
        return;
    }
    const QRect label = folderLabel_->geometry();
    MoveControl(folderLabel_, label.left(), label.top(), right - 10 - label.left(), label.height());
    // The buttons are placed first, because the tree and the list end 10 pixels above the OK
    // button's new top.
    LayoutButtons(left, right, bottom);
    const int32_t buttonTop = GetDlgItem(IDOK)->y();
    const int32_t areaTop = tree_->y();
    const int32_t areaBottom = buttonTop - 10;
    const int32_t width = right - left - 20;
    // The tree gets 35 percent of the inner width but at least 150. For a window 800 wide, that is
    // 780 * 35 / 100 = 273; the list then starts at 10 + 273 + 8 = 291 and is 499 wide. At 400
    // wide, 35 percent would be 133, so 150 is used.
    const int32_t treeColumn = std::max(150, width * 35 / 100);
    const int32_t treeLeft = left + 10;
    // The tree's and the list's bars stand at their right and bottom edges.
    MoveControl(tree_, treeLeft, areaTop, treeColumn, areaBottom - areaTop);
    const int32_t listLeft = treeLeft + treeColumn + 8;
    MoveControl(list_, listLeft, areaTop, right - 10 - listLeft, areaBottom - areaTop);
}

// Centres the two buttons as a pair at the bottom. With both 100 wide in a window 800 wide, the
// pair takes 210, so OK starts at 295 and Cancel at 405.
void CSelectPhotosDlg::LayoutButtons(int32_t left, int32_t right, int32_t bottom) {
    QWidget* ok = GetDlgItem(IDOK);
    QWidget* cancel = GetDlgItem(IDCANCEL);
    const int32_t buttonTop = bottom - 15 - ok->height();
    const int32_t pairWidth = ok->width() + 10 + cancel->width();
    const int32_t okLeft = (left + right - pairWidth) / 2;
    MoveControl(ok, okLeft, buttonTop, ok->width(), ok->height());
    MoveControl(cancel, okLeft + ok->width() + 10, buttonTop, cancel->width(), cancel->height());
    const int32_t counterWidth = counter_->width();
    // The counter keeps its size, ends 10 pixels from the right edge and is centred on the
    // buttons' height: 16 high beside a 30-high button, it sits 7 lower than the button's top.
    MoveControl(counter_, right - 10 - counterWidth, buttonTop + (ok->height() - counter_->height()) / 2,
                counterWidth, counter_->height());
}

void CSelectPhotosDlg::OnSize(int32_t width, int32_t height) {
    CAppDialog::OnSize(width, height);
    if (layoutReady_) {
        Layout(0, 0, width, height);
    }
}

}  // namespace tarveny
