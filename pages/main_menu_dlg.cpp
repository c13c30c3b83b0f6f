/*
 * Shows the folders of saved shows and the shows of the selected one, and starts the work done on
 * them. The selected folder drives the page: FillShowFolders rebuilds the folder list, then
 * matches the show list to the files on disk, and UpdateControls shows or hides what depends on
 * the result. Changes made on other pages arrive through AppState flags, which are read and
 * cleared here. The sign-in to the online manager runs in steps from a timer and is torn down by
 * finishing, cancelling or destroying the page.
 */
#include "pages/main_menu_dlg.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <ctime>
#include <set>

#include "core/address_book_file.h"
#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/program_folders.h"
#include "pages/birthday_reminder.h"
#include "pages/create_new_show_dlg.h"
#include "pages/settings_dlg.h"
#include "pages/show_creation.h"
#include "pages/show_file_mover.h"
#include "pages/show_folder_commands.h"
#include "pages/show_folder_list.h"
#include "online/show_manager_launcher.h"
#include "pages/sign_in_step.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/picture_check.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/lists/name_list_ctrl.h"
#include "ui/lists/show_list_ctrl.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/mfc/cursors.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/main_window_services.h"
#include "ui/services/online_services.h"
#include "ui/services/show_document.h"
#include "ui/services/show_roads.h"

namespace tarveny {
namespace {

constexpr int32_t kMainMenuTemplate = 171;
constexpr uint32_t kMainMenuColor = 0xFFFFFE;
constexpr int32_t kShowListId = 1179;
constexpr int32_t kShowBarId = 1184;
constexpr int32_t kFolderListId = 1103;
constexpr int32_t kMainMenuFolderBarId = 1859;
constexpr int32_t kExitId = 1006;
constexpr int32_t kSortById = 1527;
constexpr int32_t kBannerPictureId = 1199;
constexpr int32_t kShowsPictureId = 1863;
constexpr int32_t kNoShowsPictureId = 1862;
constexpr int32_t kMainMenuBusyPictureId = 1292;
constexpr int32_t kMainMenuCancelBitmap = 260;
constexpr int32_t kMainMenuFolderRowWidth = 129;
constexpr int32_t kSortCheckBitmap = 407;
constexpr int32_t kMainMenuThemeCardType = 3;
constexpr int32_t kMainMenuCustomCardType = 4;
const std::string kMainMenuShowWord = "show";

// The two kinds passed to the download page, which is shared by both download buttons.
constexpr int32_t kMainMenuClipArtsKind = 0;
constexpr int32_t kMainMenuTemplatesKind = 4;

constexpr std::array<HoverButtonLook, 9> kMainMenuButtons = {{
    {CMainMenuDlg::kCreateId, 178, "Create a new show"},
    {CMainMenuDlg::kNewFolderId, 681, "New folder"},
    {CMainMenuDlg::kRenameFolderId, 731, "Rename selected folder"},
    {CMainMenuDlg::kDeleteFolderId, 682, "Delete selected folder"},
    {CMainMenuDlg::kOptionsId, 396, "Settings"},
    {CMainMenuDlg::kManagerId, 724, "Manage online show"},
    {kExitId, 180, "Exit to windows"},
    {CMainMenuDlg::kDownloadTemplatesId, 2343, "Download more templates"},
    {CMainMenuDlg::kDownloadClipArtsId, 2344, "Download more cliparts"},
}};

// What shows only while the chosen folder has shows (and the show list's bar).
constexpr std::array<int32_t, 6> kWithShows = {
    CMainMenuDlg::kSortByTitleId, CMainMenuDlg::kSortByDateId, kSortById,
    CMainMenuDlg::kTitleCheckId,  CMainMenuDlg::kDateCheckId,  kShowsPictureId};

// The sort row, which moves with "Date".
constexpr std::array<int32_t, 5> kSortRow = {CMainMenuDlg::kSortByDateId, kSortById,
                                             CMainMenuDlg::kTitleCheckId,
                                             CMainMenuDlg::kSortByTitleId,
                                             CMainMenuDlg::kDateCheckId};

constexpr std::array<const char*, 4> kFirstRunFolders = {"Family", "Friends", "Personal",
                                                          "Others"};

// Places a control by its bottom edge: with bottom 600 and height 40 its top goes to 560. A
// missing control is skipped.
void MoveMenuControlBottomTo(QWidget* control, int32_t x, int32_t bottom) {
    if (control != nullptr) {
        control->move(x, bottom - control->height());
    }
}

// A missing control counts as ending at 0, so its right neighbour moves to the left edge plus the
// gap.
int32_t RightOf(const QWidget* control) {
    return control != nullptr ? control->x() + control->width() : 0;
}

void MakeFirstRunFolders(const std::string& showsFolder) {
    // A missing setting counts as a first run. It is just read here, so the folders are made at
    // each fill until the setting is 0.
    if (AppProfile().GetInt("GUI", "FirstTimeRun", 1) == 0) {
        return;
    }
    for (const char* name : kFirstRunFolders) {
        CreateFolderPath(showsFolder + "/" + name);
    }
}

}  // namespace

CMainMenuDlg::CMainMenuDlg(QWidget* mainWindow)
    : CPageDialog(kMainMenuTemplate, mainWindow, kMainMenuColor) {}

CMainMenuDlg::~CMainMenuDlg() = default;

bool CMainMenuDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    AttachControls();
    // Sized by their bitmaps before they are placed.
    AttachHoverButtons(kMainMenuButtons);
    const PixelRect client = GetClientRect();
    Layout(client.left, client.top, client.right, client.bottom);
    // Filled before SelectStoredFolder below, which can select just a name that is in the list.
    FillShowFolders();
    reminder_ = CheckBirthdays(AddressBookFile().GetPath(), std::time(nullptr));
    // An empty reminder means there is nothing to announce, and UpdateControls then keeps the
    // alarm button hidden.
    alarmPending_ = !reminder_.empty();
    for (int32_t id : {kSortByTitleId, kSortByDateId, kSortById}) {
        AttachLabel(id, 3);
    }
    SelectStoredFolder();
    UpdateControls();
    return true;
}

void CMainMenuDlg::AttachControls() {
    showList_ = Attach(kShowListId, new CShowListCtrl(this, true, false, false, false));
    folderList_ = Attach(kFolderListId, new CNameListCtrl(this, true, kMainMenuFolderRowWidth));
    // The layout keeps the show list's bar 4 pixels right of it.
    PlaceSkinScrollBar(*this, kShowBarId, showList_, Qt::Vertical, 4);
    PlaceSkinScrollBar(*this, kMainMenuFolderBarId, folderList_, Qt::Vertical);
    titleCheck_ = Attach(kTitleCheckId, new CPictureCheck(kSortCheckBitmap));
    dateCheck_ = Attach(kDateCheckId, new CPictureCheck(kSortCheckBitmap));
    Attach(kBannerPictureId, new CBitmapView(231));
    Attach(kShowsPictureId, new CBitmapView(680));
    Attach(kNoShowsPictureId, new CBitmapView(679));
    Attach(kMainMenuBusyPictureId, new CBitmapView(276));
    AttachHoverButton({kBusyCancelButtonId, kMainMenuCancelBitmap, "Cancel"});
    if (showList_ != nullptr) {
        showList_->StartTimer();
    }
}

void CMainMenuDlg::SelectStoredFolder() {
    const std::string stored = AppProfile().GetString("GUI", "SelectedCategory", "");
    // The folder may have been deleted or renamed since OnDestroyPage stored its name.
    if (!stored.empty() && FolderExists(GetShowsFolder() + "/" + stored)) {
        ShowFolder(stored);
    }
}

// Filling

std::string CMainMenuDlg::CurrentFolder() const {
    // The result is empty with no folder selected, which makes FillShows clear the show list.
    const std::string name = folderList_ != nullptr ? folderList_->GetSelectedName() : "";
    return name.empty() ? std::string() : GetShowsFolder() + "/" + name;
}

void CMainMenuDlg::FillShowFolders() {
    if (folderList_ == nullptr || showList_ == nullptr) {
        return;
    }
    const std::string showsFolder = GetShowsFolder();
    MakeFirstRunFolders(showsFolder);
    // The folder list comes first because CurrentFolder reads its selection.
    RefillShowFolderList(*folderList_, showsFolder);
    FillShows(CurrentFolder());
    // Cleared after the fill, so the next UpdateControls doesn't fill the lists again for the same
    // change.
    AppState::ClearShowListChanged();
    showList_->scrollToTop();
    folderList_->scrollToTop();
}

void CMainMenuDlg::FillShows(const std::string& folder) {
    std::vector<std::string> files;
    if (!folder.empty()) {
        ListFolderFilesByExtension(folder, "qvm", SubfolderHandling::Skip, files);
    }
    // The list is matched to the folder, not rebuilt: with a and b listed and b and c on disk, a
    // is removed, b stays and c is added.
    const std::set<std::string> present(files.begin(), files.end());
    ThumbListUpdate update(*showList_);
    // Items keep their thumbnails while their files stay.
    for (int32_t index = showList_->GetCount() - 1; index >= 0; --index) {
        // Going from the last index down, a removal shifts just the items already checked.
        if (present.count(showList_->GetItem(index)->GetPath()) == 0) {
            showList_->RemoveAt(index);
        }
    }
    for (const std::string& file : files) {
        if (showList_->FindItemByPath(file) == nullptr) {
            showList_->AddShow(file, false, false);
        }
    }
    // Each fill goes back to sorting by date and sets sortMode_ with it, so a choice of title
    // order lasts until the next fill.
    SortShows(kSortByDate);
}

void CMainMenuDlg::SortShows(SortMode mode) {
    if (showList_ == nullptr) {
        return;
    }
    sortMode_ = mode;
    mode == kSortByTitle ? showList_->SortByName() : showList_->SortByDate();
    showList_->Invalidate();
}

void CMainMenuDlg::ShowFolder(const std::string& name) {
    // The selection has to change before the refill, since the shows are taken from the selected
    // folder. An unknown name leaves both lists as they are.
    if (folderList_ != nullptr && folderList_->SelectByName(name)) {
        FillShowFolders();
    }
}

// Page protocol

void CMainMenuDlg::OnActivate() {
    CancelSignIn();
    // Runs before New, because it needs the path of the show the document still holds.
    RefreshSavedShow();
    if (ShowDocument* document = GetShowDocument()) {
        document->New(false, kMainMenuThemeCardType);
    }
    AppState::SetCollectPageStale();
    AppState::SetPrintPageFlag();
    AppState::SetWallpaperPageFlag();
    AppState::SetDecoratePageStale();
    AppState::SetTransitionEditorStale();
    AppState::SetEnhancePageStale();
    FillShowFolders();
}

void CMainMenuDlg::RefreshSavedShow() {
    if (!AppState::IsShowSaved()) {
        return;
    }
    const ShowDocument* document = GetShowDocument();
    if (document != nullptr && showList_ != nullptr) {
        const std::string path = document->GetFilePath();
        if (auto* item = dynamic_cast<CShowThumbItem*>(showList_->FindItemByPath(path))) {
            // FillShows would leave this item untouched, as its path is still in the folder, so a
            // show that was saved over is handled here.
            item->SetPath(path);
        }
    }
    AppState::ClearShowSaved();
}

void CMainMenuDlg::UpdateControls() {
    // The list is still null before AttachControls; the folder list and the checks are attached in
    // the same call, so they need no test of their own below.
    if (showList_ == nullptr) {
        CPageDialog::UpdateControls();
        return;
    }
    if (AppState::IsShowListChanged()) {
        FillShowFolders();
    }
    const bool hasShows = showList_->GetCount() > 0;
    for (int32_t id : kWithShows) {
        ShowDlgItem(id, hasShows);
    }
    showList_->verticalScrollBar()->setVisible(hasShows);
    // Rename and Delete act on the selected folder and have nothing to work on in an empty list.
    const bool hasFolders = folderList_->GetCount() > 0;
    EnableDlgItem(kDeleteFolderId, hasFolders);
    EnableDlgItem(kRenameFolderId, hasFolders);
    showList_->update();
    ShowDlgItem(kAlarmId, alarmPending_);
    // The picture is kept hidden here, but LayoutSortRow still measures the sort row's move from
    // its place.
    ShowDlgItem(kMainMenuBusyPictureId, false);
    ShowDlgItem(kBusyCancelButtonId, IsSigningIn());
    EnableDlgItem(kBusyCancelButtonId, IsSigningIn());
    ShowDlgItem(kManagerId, IsManagerOffered());
    ShowDlgItem(kDownloadTemplatesId, IsDownloadOffered());
    ShowDlgItem(kDownloadClipArtsId, IsDownloadOffered());
    titleCheck_->SetCheck(sortMode_ == kSortByTitle);
    dateCheck_->SetCheck(sortMode_ == kSortByDate);
    CPageDialog::UpdateControls();
}

void CMainMenuDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

void CMainMenuDlg::OnDestroyPage() {
    if (folderList_ != nullptr) {
        const std::string selected = folderList_->GetSelectedName();
        if (!selected.empty()) {
            AppProfile().SetString("GUI", "SelectedCategory", selected);
        }
    }
    CPageDialog::OnDestroyPage();
    // The callback given to BeginOnlineWork holds a pointer to this page, so the online work has
    // to end before the page goes away.
    session_.reset();
    AppState::EndOnlineWork(this);
}

// Layout

void CMainMenuDlg::Layout(int32_t left, int32_t /*top*/, int32_t right, int32_t bottom) {
    if (showList_ == nullptr || folderList_ == nullptr) {
        return;
    }
    LayoutBottomRow(left, right, bottom);
    if (QWidget* banner = GetDlgItem(kBannerPictureId)) {
        // Centred: with left 0, right 800 and a banner 300 wide, x is 250, and the pictures beside
        // it start at 560.
        banner->move((left + right - banner->width()) / 2, banner->y());
        // The pictures beside the banner go with it.
        for (int32_t id : {kShowsPictureId, kNoShowsPictureId}) {
            if (QWidget* picture = GetDlgItem(id)) {
                picture->move(RightOf(banner) + 10, picture->y());
            }
        }
    }
    // The sort row is placed before the lists because its top is their lower limit, less a 10
    // pixel gap.
    const int32_t sortTop = LayoutSortRow(right, bottom);
    LayoutLists(right, sortTop - 10);
    if (QWidget* help = GetDlgItem(kHelpButtonId)) {
        help->move(right - 10 - help->width(), help->y());
    }
}

void CMainMenuDlg::LayoutBottomRow(int32_t left, int32_t right, int32_t bottom) {
    QWidget* create = GetDlgItem(kCreateId);
    QWidget* manager = GetDlgItem(kManagerId);
    QWidget* exit = GetDlgItem(kExitId);
    // Placed from left to right, the later controls starting from the right edge of one already
    // moved, so the order of these calls matters. With left 0 and Create 120 wide, Create stands
    // at 10 and the manager button at 140.
    MoveMenuControlBottomTo(create, left + 10, bottom);
    MoveMenuControlBottomTo(manager, RightOf(create) + 10, bottom);
    MoveMenuControlBottomTo(exit, RightOf(manager) + 10, bottom - 10);
    // The sign-in's Cancel stands beside the button that started it (Exit is never shown).
    MoveMenuControlBottomTo(GetDlgItem(kBusyCancelButtonId), RightOf(manager) + 10, bottom - 10);
    MoveMenuControlBottomTo(GetDlgItem(kAlarmId), RightOf(exit) + 20, bottom - 10);
    QWidget* options = GetDlgItem(kOptionsId);
    QWidget* clipArts = GetDlgItem(kDownloadClipArtsId);
    QWidget* templates = GetDlgItem(kDownloadTemplatesId);
    if (options == nullptr || clipArts == nullptr || templates == nullptr) {
        return;
    }
    // This group is built from the right edge inward: with right 800 and buttons 90 and 100 wide,
    // the first stands at 700 and the second at 590.
    MoveMenuControlBottomTo(options, right - 10 - options->width(), bottom - 10);
    MoveMenuControlBottomTo(clipArts, options->x() - 10 - clipArts->width(), bottom - 10);
    MoveMenuControlBottomTo(templates, clipArts->x() - 10 - templates->width(), bottom - 10);
}

// Moves the busy picture to the bottom and the sort row with it, "Date" at the right edge;
// gives the sort row's top.
int32_t CMainMenuDlg::LayoutSortRow(int32_t right, int32_t bottom) {
    QWidget* busy = GetDlgItem(kMainMenuBusyPictureId);
    QWidget* date = GetDlgItem(kSortByDateId);
    if (busy == nullptr || date == nullptr) {
        return bottom;
    }
    // A distance, not a position: with bottom 600 and a picture 30 high at 500, dy is 60, and the
    // sort row moves down by the same 60. A second pass at the same size gives 0.
    const int32_t dy = bottom - 10 - busy->height() - busy->y();
    busy->move(busy->x(), busy->y() + dy);
    // Worked out before the loop, because the loop moves Date itself along with the row; one shift
    // for all keeps their spacing.
    const int32_t dx = right - 10 - date->width() - date->x();
    for (int32_t id : kSortRow) {
        if (QWidget* control = GetDlgItem(id)) {
            control->move(control->x() + dx, control->y() + dy);
        }
    }
    // Read after the move, so the lists are laid out against the row's new top.
    return date->y();
}

// The lists' bars stand at their right edges, the show list's 5 pixels from the page's.
void CMainMenuDlg::LayoutLists(int32_t right, int32_t listsBottom) {
    const auto height = [listsBottom](const QWidget* control) {
        return std::max(0, listsBottom - control->y());
    };
    // The show list takes the width that is left: with right 800 and x at 200 it is 595 wide.
    // Sizes are held at 0 or more for a page smaller than its controls.
    showList_->setGeometry(showList_->x(), showList_->y(), std::max(0, right - 5 - showList_->x()),
                           height(showList_));
    folderList_->setGeometry(folderList_->x(), folderList_->y(), folderList_->width(),
                             height(folderList_));
}

// The shows

void CMainMenuDlg::CreateNew() {
    AppState::ClearSelectedPhoto();
    CCreateNewShowDlg dialog(this, folderList_ != nullptr ? folderList_->GetSelectedName() : "");
    ShowDocument* document = GetShowDocument();
    if (dialog.DoModal() != IDOK || document == nullptr) {
        UpdateControls();
        return;
    }
    const NewShowChoice choice{dialog.GetShowName(), dialog.GetFolderName(),
                               dialog.IsThemeTemplate() ? kMainMenuThemeCardType : kMainMenuCustomCardType,
                               dialog.IsVeryHighQuality()};
    bool created = false;
    {
        // The block ends the wait cursor before the lists are filled and the next page is shown.
        const WaitCursor wait;
        created = CreateNewShow(*document, choice);
    }
    if (created) {
        // Filled first, so that a folder new to the list can be found by ShowFolder.
        FillShowFolders();
        ShowFolder(dialog.GetFolderName());
        if (MainWindowServices* window = FindMainWindowServices(this)) {
            window->ShowPage(kCollectPhotosPage, true);
        }
    }
    UpdateControls();
}

void CMainMenuDlg::PlaySelectedShow() {
    AppState::ClearSelectedPhoto();
    const CThumbItemBase* item = showList_ != nullptr ? showList_->GetFirstSelectedItem() : nullptr;
    ShowDocument* document = GetShowDocument();
    if (item == nullptr || document == nullptr) {
        return;
    }
    const std::string path = item->GetPath();
    ResetShowExportSettings();
    // A failed load is reported and the page stays; a show that loads can still be turned down by
    // AcceptShowOpenedElsewhere, and then nothing plays.
    if (!document->Load(path)) {
        Prompt({PromptKind::Error,
                "Unable to open this " + kMainMenuShowWord + "! The file seems to be damaged."});
        return;
    }
    if (!AcceptShowOpenedElsewhere(*document)) {
        return;
    }
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->PlayAlbum(path);
    }
}

void CMainMenuDlg::DeleteSelectedShow() {
    CThumbItemBase* item = showList_ != nullptr ? showList_->GetFirstSelectedItem() : nullptr;
    MainWindowServices* window = FindMainWindowServices(this);
    // The item leaves the list only after DeleteShow has reported success, so a show that is kept
    // stays listed.
    if (item == nullptr || window == nullptr || !window->DeleteShow(item->GetPath())) {
        return;
    }
    {
        ThumbListUpdate update(*showList_);
        showList_->RemoveAt(showList_->IndexOf(item));
    }
    UpdateControls();
}

void CMainMenuDlg::HighlightDropFolder(int32_t screenX, int32_t screenY, bool on) {
    if (folderList_ != nullptr) {
        folderList_->SetHotRowAt({screenX, screenY}, on);
    }
}

void CMainMenuDlg::MoveShowToFolder(int32_t screenX, int32_t screenY, CThumbItemBase* show) {
    if (folderList_ == nullptr) {
        return;
    }
    const std::string folder = folderList_->GetPathAt({screenX, screenY});
    // After a move the refill drops the show's item from the list, since its file has left the
    // folder, so the show pointer must not be used past the refill.
    if (!folder.empty() && show != nullptr &&
        MoveShowFileToFolder(show->GetPath(), folder) == ShowMoveResult::Moved) {
        FillShowFolders();
    }
    folderList_->SetHotRowAt({screenX, screenY}, false);
}

// The folders

void CMainMenuDlg::OnItemDoubleClicked(CThumbItemBase* /*item*/) {
    FillShowFolders();
    UpdateControls();
}

void CMainMenuDlg::OnListRightClick(int32_t index, int32_t x, int32_t y) {
    FillShowFolders();
    // The index just decides which menu opens; Rename and Delete work on the selected name, not on
    // this row.
    const bool onFolder = index >= 0;
    QMenu menu(this);
    if (onFolder) {
        menu.addAction(QStringLiteral("Rename"))->setData(kMenuRename);
        menu.addAction(QStringLiteral("Delete"))->setData(kMenuDelete);
        menu.addAction(QStringLiteral("New folder"))->setData(kMenuNewFolder);
    } else {
        menu.addAction(QStringLiteral("New folder"))->setData(kMenuNewFolderOnly);
    }
    if (const QAction* chosen = menu.exec(QPoint(x, y))) {
        RunFolderMenuCommand(onFolder, chosen->data().toInt());
    }
}

void CMainMenuDlg::RunFolderMenuCommand(bool onFolder, int32_t command) {
    if (!onFolder) {
        if (command == kMenuNewFolderOnly) {
            OnNewFolder();
        }
        return;
    }
    switch (command) {
        case kMenuRename:
            OnRenameFolder();
            break;
        case kMenuDelete:
            OnDeleteFolder();
            break;
        case kMenuNewFolder:
            OnNewFolder();
            break;
        default:
            break;
    }
}

void CMainMenuDlg::OnNewFolder() {
    ShowFolderCommands commands(GetShowsFolder());
    // No name comes back when no folder was made, and the lists are then left alone.
    if (const std::optional<std::string> made = commands.NewFolder(this)) {
        FillShowFolders();
        ShowFolder(*made);
    }
    UpdateControls();
}

void CMainMenuDlg::OnRenameFolder() {
    ShowFolderCommands commands(GetShowsFolder());
    if (const std::optional<std::string> renamed =
            commands.RenameFolder(this, folderList_->GetSelectedName())) {
        FillShowFolders();
        ShowFolder(*renamed);
    }
    UpdateControls();
}

void CMainMenuDlg::OnDeleteFolder() {
    ShowFolderCommands commands(GetShowsFolder());
    commands.DeleteFolder(folderList_->GetSelectedName());
    FillShowFolders();
    UpdateControls();
}

// Birthdays and the online-show manager

void CMainMenuDlg::OnBirthdayAlarm() {
    // Cleared before the message opens, so the alarm button is already gone behind it and the
    // reminder is offered once.
    alarmPending_ = false;
    UpdateControls();
    PromptRequest alarm(PromptKind::Warning, reminder_);
    alarm.caption = "Friends birthday alarm";
    Prompt(alarm);
}

bool CMainMenuDlg::IsDownloadOffered() const {
    MainWindowServices* window = FindMainWindowServices(this);
    return window != nullptr && window->GetDownloadTemplatesPage() != nullptr;
}

void CMainMenuDlg::OnDownload(int32_t kind) {
    MainWindowServices* window = FindMainWindowServices(this);
    DownloadPageServices* page = window != nullptr ? window->GetDownloadTemplatesPage() : nullptr;
    if (page == nullptr) {
        return;
    }
    // The kind is set before the page is shown, so that the page can open on it.
    page->SetDownloadKind(kind);
    window->ShowPage(kDownloadPage, true);
}

bool CMainMenuDlg::IsManagerOffered() const {
    // Both are needed: the online services for signing in and the installed program to start
    // afterwards.
    return GetOnlineServices() != nullptr && IsShowManagerInstalled();
}

void CMainMenuDlg::OnManageOnlineShow() {
    OnlineServices* online = GetOnlineServices();
    // A second click during a sign-in must not replace the running session.
    if (online == nullptr || IsSigningIn()) {
        return;
    }
    session_ = online->MakeSession();
    if (session_ == nullptr) {
        return;
    }
    // The window stays closable meanwhile: its close cancels the sign-in.
    AppState::BeginOnlineWork(this, [this] { CancelSignIn(); });
    BeginProgress(false);
    // From here OnTimer moves the sign-in on, one step a tick.
    SetTimer(kSignInTimerId, kSignInMilliseconds);
    UpdateControls();
}

void CMainMenuDlg::CancelSignIn() {
    // Called at each activation and on closing too, so having no sign-in to cancel is an ordinary
    // case.
    if (!IsSigningIn()) {
        return;
    }
    session_.reset();
    KillTimer(kSignInTimerId);
    AppState::EndOnlineWork(this);
    EndProgress();
}

void CMainMenuDlg::OnTimer(int32_t id) {
    // A prompt opened further down can let the timer tick again while this call is still running;
    // such a tick is dropped, so no second step starts inside the first.
    if (inTimer_) {
        return;
    }
    inTimer_ = true;
    if (IsSigningIn()) {
        StepManagerSignIn();
        UpdateControls();
    }
    CPageDialog::OnTimer(id);
    inTimer_ = false;
}

void CMainMenuDlg::StepManagerSignIn() {
    const SignInOutcome outcome = StepSignIn(*session_);
    if (outcome == SignInOutcome::Going) {
        return;
    }
    // Everything of the sign-in is put away before the manager is started or a prompt opens, so a
    // later tick has no session left to step.
    session_.reset();
    KillTimer(kSignInTimerId);
    AppState::EndOnlineWork(this);
    EndProgress();
    const ShowDocument* document = GetShowDocument();
    // The manager is started as the last part of this test, so just after a successful sign-in
    // with a document at hand. The message means that start failed; other outcomes end without one
    // here.
    if (outcome == SignInOutcome::SignedIn && document != nullptr &&
        !StartShowManager(document->GetHServer())) {
        Prompt({PromptKind::Error, "Unable to start the online show manager!"});
    }
}

void CMainMenuDlg::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        CPageDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kBusyCancelButtonId:
            CancelSignIn();
            UpdateControls();
            return;
        case kCreateId:
            CreateNew();
            return;
        case kNewFolderId:
            OnNewFolder();
            return;
        case kRenameFolderId:
            OnRenameFolder();
            return;
        case kDeleteFolderId:
            OnDeleteFolder();
            return;
        case kOptionsId:
            EditSettingsInProfile();
            UpdateControls();
            return;
        case kManagerId:
            OnManageOnlineShow();
            return;
        case kDownloadTemplatesId:
            OnDownload(kMainMenuTemplatesKind);
            return;
        case kDownloadClipArtsId:
            OnDownload(kMainMenuClipArtsKind);
            return;
        case kAlarmId:
            OnBirthdayAlarm();
            return;
        case kSortByTitleId:
        case kTitleCheckId:
            // The caption and the check mark both lead here. A click on the order already in use
            // sorts nothing, but the refresh still sets both checks again.
            if (sortMode_ != kSortByTitle) {
                SortShows(kSortByTitle);
            }
            UpdateControls();
            return;
        case kSortByDateId:
        case kDateCheckId:
            if (sortMode_ != kSortByDate) {
                SortShows(kSortByDate);
            }
            UpdateControls();
            return;
        default:
            CPageDialog::OnCommand(id, code);
    }
}

}  // namespace tarveny
