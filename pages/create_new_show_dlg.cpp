/*
 * Runs the dialog that collects the name, folder, template kind and photo quality of a new show;
 * it creates no show itself. Choices live in the dialog's fields, and the handlers change a field
 * or the folder list and then call Apply, which trims the name and lets UpdateControls bring
 * buttons and checks back in line. OnInitDialog has to attach the controls before it fills the
 * list, and fill the list before it selects the preselected folder. OnOK is the last gate and
 * closes only with a name and a selected folder.
 */
#include "pages/create_new_show_dlg.h"

#include <QLineEdit>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/files/program_folders.h"
#include "core/text/text_transforms.h"
#include "pages/show_folder_commands.h"
#include "pages/show_folder_list.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"

namespace tarveny {
namespace {

constexpr int32_t kNewShowTemplate = 726;
constexpr uint32_t kNewShowColor = 0xFFFFFE;
constexpr int32_t kCreateNewShowFolderBarId = 1881;
// Passed to setMaxLength, so it counts characters in the edit, not bytes of the std::string.
constexpr int32_t kNameLimit = 200;
constexpr int32_t kCreateNewShowFolderRowWidth = 200;
constexpr int32_t kNameBoxMargin = 4;

constexpr std::array<HoverButtonLook, 5> kCreateNewShowButtons = {{
    {CCreateNewShowDlg::kNewFolderId, 681, "New folder"},
    {CCreateNewShowDlg::kRenameFolderId, 731, "Rename selected folder"},
    {CCreateNewShowDlg::kDeleteFolderId, 682, "Delete selected folder"},
    {IDOK, 261, "Ok"},
    {IDCANCEL, 260, "Cancel"},
}};

struct LabelLook {
    int32_t id;
    int32_t style;
};
// The named ids also count as clicks on their check in OnCommand; the three bare numbers only get
// a style here.
constexpr std::array<LabelLook, 8> kLabels = {{
    {1876, 3},
    {1878, 3},
    {1917, 3},
    {CCreateNewShowDlg::kThemeLabelId, 4},
    {CCreateNewShowDlg::kThemeTextId, 3},
    {CCreateNewShowDlg::kCustomLabelId, 4},
    {CCreateNewShowDlg::kCustomTextId, 3},
    {CCreateNewShowDlg::kQualityLabelId, 3},
}};

bool IsOneOf(int32_t id, std::initializer_list<int32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Asks before very high quality is switched on, unless the user said not to; true when it
// may go on.
bool ConfirmVeryHighQuality() {
    Profile& profile = AppProfile();
    // A nonzero stored value skips the question and counts as a yes.
    if (profile.GetInt("PopupTips", "WarnUseHQPhoto", 0) != 0) {
        return true;
    }
    PromptRequest question(PromptKind::Question,
                           "Very high quality photo setting use up lots of memory.\nIt is "
                           "suitable only for PC with at least 512MB RAM.\n\nGo ahead?",
                           PromptButtons::YesNo);
    question.checkLabel = "Do not warn me again next time";
    const PromptReply reply = PromptWithReply(question);
    // The tick is stored whatever the answer was, and an unticked box writes 0, so the question
    // comes again.
    profile.SetInt("PopupTips", "WarnUseHQPhoto", reply.checked ? 1 : 0);
    return reply.answer == PromptAnswer::Yes;
}

}  // namespace

CCreateNewShowDlg::CCreateNewShowDlg(QWidget* parent, std::string preselectedFolder)
    : CAppDialog(kNewShowTemplate, parent, kNewShowColor),
      preselectedFolder_(std::move(preselectedFolder)) {
    SetCaption("Creating a new show");
}

bool CCreateNewShowDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(kNameEditId));
    if (edit != nullptr) {
        edit->setMaxLength(kNameLimit);
    }
    AttachLabels();
    AttachHoverButtons(kCreateNewShowButtons);
    AttachFolderList();
    FillFolderList();
    SelectFolder(preselectedFolder_);
    // The name goes into its edit before anything applies the controls.
    UpdateControls();
    if (folderList_ != nullptr && folderList_->GetCount() == 0) {
        AskForAFirstFolder();
    }
    if (edit != nullptr) {
        // With the whole text selected, the first key typed replaces the default name.
        edit->setFocus();
        edit->selectAll();
    }
    UpdateControls();
    return true;
}

void CCreateNewShowDlg::AttachLabels() {
    for (const LabelLook& label : kLabels) {
        AttachLabel(label.id, label.style);
    }
    themeCheck_ = Attach(kThemeCheckId, new CPictureCheck(-1));
    customCheck_ = Attach(kCustomCheckId, new CPictureCheck(-1));
    // Attached last of the three checks: UpdateControls tests only this pointer before it uses all
    // three.
    qualityCheck_ = Attach(kQualityCheckId, new CPictureCheck(-1));
}

void CCreateNewShowDlg::AttachFolderList() {
    folderList_ = Attach(kFolderListId, new CNameListCtrl(this, false, kCreateNewShowFolderRowWidth));
    PlaceSkinScrollBar(*this, kCreateNewShowFolderBarId, folderList_, Qt::Vertical);
}

// Needs an attached folder list, which OnInitDialog tests before the call. The list is counted
// again afterwards because OnNewFolder refills it only when a folder was made; a count still at 0
// ends the dialog as cancelled.
void CCreateNewShowDlg::AskForAFirstFolder() {
    Prompt({PromptKind::Warning,
            "There is no show folder yet. You will be asked to create one after closing this "
            "window."});
    OnNewFolder();
    if (folderList_->GetCount() == 0) {
        EndDialog(IDCANCEL);
    }
}

void CCreateNewShowDlg::DoDataExchange(DataExchange& exchange) {
    // Only the name goes through the exchange. The checks are set from their fields in
    // UpdateControls, and the folder is read from the list in OnOK.
    exchange.Text(kNameEditId, showName_);
}

void CCreateNewShowDlg::Apply() {
    CAppDialog::Apply();
    // Trimming before UpdateControls makes a name of blanks empty, which disables OK; "  Trip "
    // becomes "Trip".
    showName_ = TrimWhiteSpace(showName_);
    UpdateControls();
}

void CCreateNewShowDlg::UpdateControls() {
    EnableDlgItem(IDOK, !showName_.empty());
    if (qualityCheck_ != nullptr) {
        qualityCheck_->SetCheck(veryHighQuality_);
        themeCheck_->SetCheck(theme_);
        // One flag drives both checks, so exactly one of theme and custom is shown as chosen.
        customCheck_->SetCheck(!theme_);
    }
    const bool hasFolders = folderList_ != nullptr && folderList_->GetCount() > 0;
    EnableDlgItem(kRenameFolderId, hasFolders);
    EnableDlgItem(kDeleteFolderId, hasFolders);
    CAppDialog::UpdateControls();
}

// Runs on each change of the name edit. It reads the edit directly and leaves showName_ alone, so
// the field stays behind the typed text until the next Apply.
void CCreateNewShowDlg::UpdateOkFromTypedName() {
    const std::string typed = GetDlgItemText(kNameEditId);
    EnableDlgItem(IDOK, !TrimWhiteSpace(typed).empty());
}

void CCreateNewShowDlg::FillFolderList() {
    if (folderList_ == nullptr) {
        return;
    }
    RefillShowFolderList(*folderList_, GetShowsFolder());
    folderList_->scrollToTop();
}

void CCreateNewShowDlg::SelectFolder(const std::string& name) {
    // An empty name leaves the list's selection as it is.
    if (folderList_ != nullptr && !name.empty()) {
        folderList_->SelectByName(name);
    }
}

void CCreateNewShowDlg::OnItemDoubleClicked(CThumbItemBase* /*item*/) {
    FillFolderList();
    Apply();
}

void CCreateNewShowDlg::OnNewFolder() {
    ShowFolderCommands commands(GetShowsFolder());
    if (const std::optional<std::string> made = commands.NewFolder(this)) {
        // The list is refilled first, since the new folder needs a row before it can be selected
        // by name.
        FillFolderList();
        SelectFolder(*made);
        chosenFolder_ = *made;
        AppState::SetShowListChanged();
    }
    Apply();
}

void CCreateNewShowDlg::OnRenameFolder() {
    if (folderList_ == nullptr) {
        return;
    }
    ShowFolderCommands commands(GetShowsFolder());
    // An empty result means nothing was renamed, so the list and its selection stay untouched.
    if (const std::optional<std::string> renamed =
            commands.RenameFolder(this, folderList_->GetSelectedName())) {
        FillFolderList();
        SelectFolder(*renamed);
        AppState::SetShowListChanged();
    }
    Apply();
}

void CCreateNewShowDlg::OnDeleteFolder() {
    if (folderList_ == nullptr) {
        return;
    }
    ShowFolderCommands commands(GetShowsFolder());
    if (commands.DeleteFolder(folderList_->GetSelectedName())) {
        AppState::SetShowListChanged();
    }
    // Refilled even when nothing was deleted, unlike after a new or renamed folder.
    FillFolderList();
    Apply();
}

void CCreateNewShowDlg::OnHighQualityPhoto() {
    veryHighQuality_ = !veryHighQuality_;
    // Only switching on asks; a refusal puts the flag back, and Apply then redraws the check from
    // it.
    if (veryHighQuality_ && !ConfirmVeryHighQuality()) {
        veryHighQuality_ = false;
    }
    Apply();
}

void CCreateNewShowDlg::ChooseTheme(bool theme) {
    theme_ = theme;
    Apply();
}

void CCreateNewShowDlg::OnOK() {
    // Takes in the typed name first, so the test below sees the trimmed text.
    Apply();
    if (showName_.empty()) {
        return;
    }
    // The selection at this moment decides, replacing any name OnNewFolder stored earlier.
    chosenFolder_ = folderList_ != nullptr ? folderList_->GetSelectedName() : std::string();
    if (chosenFolder_.empty()) {
        Prompt({PromptKind::Error, "Please select a folder where you want to create your show!"});
        return;
    }
    EndDialog(IDOK);
}

void CCreateNewShowDlg::OnCommand(int32_t id, int32_t code) {
    // Typing must be caught before the next branch, which hands everything other than a click to
    // the base class.
    if (code == EN_CHANGE && id == kNameEditId) {
        UpdateOkFromTypedName();
    } else if (code != BN_CLICKED) {
        CAppDialog::OnCommand(id, code);
    } else if (IsOneOf(id, {kThemeCheckId, kThemeLabelId, kThemeTextId})) {
        ChooseTheme(true);
    } else if (IsOneOf(id, {kCustomCheckId, kCustomLabelId, kCustomTextId})) {
        ChooseTheme(false);
    } else if (IsOneOf(id, {kQualityCheckId, kQualityLabelId})) {
        OnHighQualityPhoto();
    } else if (id == kNewFolderId) {
        OnNewFolder();
    } else if (id == kRenameFolderId) {
        OnRenameFolder();
    } else if (id == kDeleteFolderId) {
        OnDeleteFolder();
    } else {
        // Clicks on other ids, IDOK and IDCANCEL among them, are left to the base class.
        CAppDialog::OnCommand(id, code);
    }
}

void CCreateNewShowDlg::OnEraseBkgnd(CDC& dc) {
    CAppDialog::OnEraseBkgnd(dc);
    if (const QWidget* edit = GetDlgItem(kNameEditId)) {
        const QRect place = edit->geometry();
        DrawRoundBox(dc,
                     {place.left() - kNameBoxMargin, place.top() - kNameBoxMargin,
                      place.right() + 1 + kNameBoxMargin, place.bottom() + 1 + kNameBoxMargin},
                     3, kListCellColor, false);
    }
}

}  // namespace tarveny
