/*
 * Runs the page where shows are picked for a disc, with the shows of one folder on the left and
 * the disc's shows on the right. Activation brings in the video settings and, when the burn page
 * flag is set, refills both lists from the open show. The add, remove and move handlers change the
 * right list and finish in UpdateControls, which recounts the space used and decides which buttons
 * work. Sizes come from file lengths for a data disc and from an estimate in video mode. While
 * preparing_ is set, choosing and editing are held off and the cancel button shows.
 */
#include "output/cd/burn_to_cd_dlg.h"

#include <QFont>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <array>

#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "output/cd/disc_space.h"
#include "output/video_pages/capture_swf_dlg.h"
#include "platform/ascii_case.h"
#include "platform/cd/xorriso_cd_writer.h"
#include "platform/drawing/cdc.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/controls/bitmap_view.h"
#include "ui/controls/link_label.h"
#include "ui/controls/skin_label.h"
#include "ui/controls/skin_scroll_style.h"
#include "ui/controls/theme.h"
#include "ui/lists/cd_show_list_ctrl.h"
#include "ui/lists/show_thumb_item.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/services/app_state.h"
#include "ui/services/edited_show.h"
#include "ui/services/main_window_services.h"

namespace tarveny {
namespace {

constexpr int32_t kBurnDataBanner = 234;
constexpr int32_t kBurnVideoBanner = 706;
constexpr int32_t kBurnButtonPicture = 1224;
constexpr int32_t kBurnUsagePicture = 1225;
constexpr int32_t kBurnAviPicture = 2035;
constexpr int32_t kBurnLabelStyle = 3;
constexpr int32_t kBurnMargin = 10;
constexpr int32_t kBurnDataHelp = 8;
constexpr int32_t kBurnVideoHelp = 9;
constexpr uint32_t kBurnEraseColor = 0xFFFFFE;
constexpr uint32_t kBurnTitleBoxColor = 0xFBF8F3;

constexpr std::array<HoverButtonLook, 8> kBurnButtons = {{
    {CBurnToCDDlg::kAddId, 202, "Add selected shows to CD"},
    {CBurnToCDDlg::kAddAllId, 203, "Add all shows to CD"},
    {CBurnToCDDlg::kRemoveId, 205, "Remove selected show from CD"},
    {CBurnToCDDlg::kRemoveAllId, 206, "Remove all shows from CD"},
    {CBurnToCDDlg::kMakeCdNowId, 204, "Start Making CD"},
    {CBurnToCDDlg::kBackId, 160, "Back"},
    {CBurnToCDDlg::kBackToMenuId, 172, "Go to menu"},
    {CBurnToCDDlg::kAbortId, 260, "Cancel making CD process"},
}};

const char* const kBurnNotEnoughSpace =
    "There is not enough space to fit all of your shows into one CD. Some shows will not be included";

// The cast gives null both for a null item and for an item of another kind, so callers need a
// single check.
CShowThumbItem* ShowAt(const CCdShowListCtrl& list, int32_t index) {
    return dynamic_cast<CShowThumbItem*>(list.GetItem(index));
}

// Gives an empty path when no show is open, which RefillFromOpenShow takes as nothing to put on
// the disc.
std::string OpenShowPath() {
    const QuintaloeDoc* show = GetEditedShow();
    return show != nullptr ? show->GetFilePath() : std::string();
}

// Returns 0 when the menu is dismissed, so entries must carry data from 1 upwards.
int32_t RunBurnFolderMenu(QMenu& menu, QPoint at) {
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace

CBurnToCDDlg::CBurnToCDDlg(QWidget* mainWindow)
    : CPageDialog(kTemplateId, mainWindow, kPageColor),
      writerFactory_([] { return std::make_unique<XorrisoCdWriter>(); }),
      menuRunner_(RunBurnFolderMenu) {
    SetHelpContext(kBurnDataHelp);
    // Loaded here so that the type and the estimates have values even if CopyVideoSettings later
    // finds no capture dialog to read from.
    videoSettings_.Load(AppProfile());
}

CBurnToCDDlg::~CBurnToCDDlg() = default;

// Stores the mode and redraws nothing. OnActivate and UpdateControls read it for the pictures,
// banner and sizes, so it has to be set before the page is activated.
void CBurnToCDDlg::SetVideoMode(bool video) {
    videoMode_ = video;
}

bool CBurnToCDDlg::OnInitDialog() {
    CPageDialog::OnInitDialog();
    // The controls are attached before UpdateData moves the disc title into its field.
    AttachControls();
    AttachHoverButtons(kBurnButtons);
    UpdateData(false);
    return true;
}

void CBurnToCDDlg::AttachControls() {
    leftList_ = Attach(kLeftListId, new CCdShowListCtrl(this, true, false));
    rightList_ = Attach(kRightListId, new CCdShowListCtrl(this, false, true));
    for (CCdShowListCtrl* list : {leftList_, rightList_}) {
        if (list != nullptr) {
            list->StartTimer();
        }
    }
    // The layout keeps the bars 4 pixels right of the lists.
    PlaceSkinScrollBar(*this, kLeftBarId, leftList_, Qt::Vertical, 4);
    PlaceSkinScrollBar(*this, kRightBarId, rightList_, Qt::Vertical, 4);
    // The view holds both banners; UpdateControls picks the first for a data disc and the second
    // for video.
    banner_ = Attach(kBannerId, new CBitmapView(kBurnDataBanner, kBurnVideoBanner));
    folderLabel_ = Attach(kFolderId, new CSkinLabel(nullptr, "", -1, 5));
    Attach(kBurnButtonPicture, new CBitmapView(208));
    Attach(kBurnUsagePicture, new CBitmapView(209));
    Attach(kBurnAviPicture, new CBitmapView(767));
    AttachLabel(kTitleLabelId, kBurnLabelStyle);
    usageLabel_ = AttachLabel(kUsageId, kBurnLabelStyle);
    preparingLabel_ = AttachLabel(kPreparingId, kBurnLabelStyle);
    if (QWidget* title = GetDlgItem(kTitleId)) {
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(18);
        title->setFont(font);
    }
}

void CBurnToCDDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kTitleId, discTitle_);
}

// Without a capture dialog the settings stay as they were, from the profile or from the last copy.
void CBurnToCDDlg::CopyVideoSettings() {
    if (const CCaptureSWFDlg* capture = CCaptureSWFDlg::Find(this)) {
        capture->GetAviSettings(videoSettings_);
    }
}

// The counterpart of CopyVideoSettings: a capture dialog, when there is one, receives the
// settings, and the profile is written only when there is none.
void CBurnToCDDlg::HandBackVideoSettings() {
    if (CCaptureSWFDlg* capture = CCaptureSWFDlg::Find(this)) {
        capture->SetAviSettings(videoSettings_);
    } else {
        videoSettings_.Save(AppProfile());
    }
}

void CBurnToCDDlg::OnActivate() {
    const QuintaloeDoc* show = GetEditedShow();
    outputSettings_.Load(AppProfile(), kSettingsSection, show != nullptr ? show->GetTrimmedTitle() : std::string());
    // This comes before the space is counted, because the capacity and the video estimates both
    // read videoSettings_.
    CopyVideoSettings();
    // More than one show cannot stay on the disc once the type is AVI. Setting the flag after the
    // warning makes the refill below run, which cuts the list down to the open show. If the flag
    // is already set, that refill is due anyway and the warning is left out.
    if (IsAviVideo() && rightList_ != nullptr && rightList_->GetCount() > 1 && !AppState::IsBurnPageFlag()) {
        Prompt({PromptKind::Warning, "AVI video can only have 1 show in it"});
        AppState::SetBurnPageFlag();
    }
    // An AVI movie has no disc usage to report, so the usage text and its picture give way to the
    // AVI picture.
    const bool aviMovie = videoMode_ && IsAviVideo();
    ShowDlgItem(kUsageId, !aviMovie);
    ShowDlgItem(kBurnUsagePicture, !aviMovie);
    ShowDlgItem(kBurnAviPicture, aviMovie);
    if (AppState::IsBurnPageFlag()) {
        RefillFromOpenShow();
    }
    UpdateControls();
}

// Starts the page over from the open show: its folder is listed on the left and the show alone is
// put on the right. ReloadAvailableShows clears the flag that led here, so later activations keep
// the user's choice until the flag is set again.
void CBurnToCDDlg::RefillFromOpenShow() {
    const std::string openPath = OpenShowPath();
    // Only the last folder's name is kept, as for "Shows/Summer/a.qvm", which gives "Summer".
    // ReloadAvailableShows joins it to the shows folder again.
    folderName_ = GetFileName(GetFolderPath(openPath));
    SetHelpContext(videoMode_ ? kBurnVideoHelp : kBurnDataHelp);
    ReloadAvailableShows();
    if (rightList_ == nullptr) {
        return;
    }
    {
        ThumbListUpdate update(*rightList_);
        rightList_->RemoveAll();
        if (!openPath.empty()) {
            rightList_->AddShow(openPath, true, false);
        }
    }
    // The update scope above has ended by now; the count opens one of its own on the same list.
    usedKilobytes_ = GetDiscUsedKB();
    // GoToPage stops this timer when the page is left.
    SetTimer(kApplyTimer, 1000);
}

void CBurnToCDDlg::ReloadAvailableShows() {
    if (leftList_ == nullptr) {
        return;
    }
    std::vector<std::string> paths;
    ListFolderFilesByExtension(JoinPath(GetShowsFolder(), folderName_), "qvm", SubfolderHandling::Skip, paths);
    const std::string openPath = OpenShowPath();
    {
        ThumbListUpdate update(*leftList_);
        leftList_->RemoveAll();
        // The total is cleared although the disc list may still hold shows, as it does after a
        // change of folder. Callers therefore have to recount: RefillFromOpenShow does it
        // directly, OnChooseFolder through UpdateControls.
        usedKilobytes_ = 0;
        for (const std::string& path : paths) {
            CShowThumbItem* item = leftList_->AddShow(path, false, false);
            // The open show is wanted at once: the page may add it before the loader comes.
            if (EqualsNoCase(path, openPath)) {
                item->Load();
            }
        }
    }
    AppState::ClearBurnPageFlag();
}

void CBurnToCDDlg::OnChooseFolder() {
    if (preparing_) {
        return;
    }
    const std::vector<std::string> names = ListSubfolderNames(GetShowsFolder());
    QMenu menu(this);
    for (size_t i = 0; i < names.size(); ++i) {
        // Commands are one more than the index because 0 means that nothing was chosen. The third
        // folder has command 3 and is read back as names[2].
        menu.addAction(QString::fromStdString(names[i]))->setData(static_cast<int>(i + 1));
    }
    const QWidget* label = GetDlgItem(kFolderId);
    const QPoint at = label != nullptr ? label->mapToGlobal(QPoint(0, label->height() + 3)) : mapToGlobal(QPoint());
    const int32_t command = menuRunner_(menu, at);
    // A dismissed menu, a command out of range and the folder already shown all end here, so the
    // left list is not reloaded for nothing.
    if (command < 1 || command > static_cast<int32_t>(names.size()) ||
        names[static_cast<size_t>(command - 1)] == folderName_) {
        return;
    }
    folderName_ = names[static_cast<size_t>(command - 1)];
    ReloadAvailableShows();
    UpdateControls();
    leftList_->scrollToTop();
    rightList_->scrollToTop();
}

int64_t CBurnToCDDlg::GetDiscCapacityKB() const {
    return DiscCapacityKilobytes(videoSettings_.VideoType);
}

// A data disc needs just the file's length. A video estimate needs the photo count and the seconds
// per photo, so a show that has not been loaded yet is loaded on the spot, which can make the
// first count in video mode slower.
int64_t CBurnToCDDlg::ShowKilobytes(CShowThumbItem& show) const {
    if (!videoMode_) {
        return DataShowKilobytes(GetFileLength(show.GetPath()));
    }
    if (!show.IsLoaded()) {
        show.Load();
    }
    return videoSettings_.EstimateVideoSize(show.GetPhotoCount(), show.GetSecondsPerPhoto());
}

// Adds up the right list from scratch instead of trusting the running total, and gives 0 for an
// empty list. In video mode it may load shows as it goes.
int64_t CBurnToCDDlg::GetDiscUsedKB() {
    int64_t used = 0;
    if (rightList_ != nullptr) {
        ThumbListUpdate update(*rightList_);
        for (int32_t index = 0; index < rightList_->GetCount(); ++index) {
            if (CShowThumbItem* show = ShowAt(*rightList_, index)) {
                used += ShowKilobytes(*show);
            }
        }
    }
    return used;
}

void CBurnToCDDlg::ShowNotEnoughSpace() {
    Prompt({PromptKind::Error, kBurnNotEnoughSpace});
}

void CBurnToCDDlg::ShowOneAviShowOnly(const char* choices) {
    Prompt({PromptKind::Error, std::string("You can only export 1 show into video type AVI. Choose other type such as ") +
                                   choices + " for exporting multiple show"});
}

// Adds the selected show to the disc. A show already there, found by its path, or one that failed
// to load is passed over without a message; a show that doesn't fit gets one.
void CBurnToCDDlg::OnAdd() {
    if (rightList_ == nullptr || leftList_ == nullptr) {
        return;
    }
    if (IsAviVideo() && rightList_->GetCount() > 0) {
        ShowOneAviShowOnly("VCD, SVCD, DVD");
        return;
    }
    CShowThumbItem* selected = dynamic_cast<CShowThumbItem*>(leftList_->GetFirstSelectedItem());
    if (selected != nullptr && rightList_->FindItemByPath(selected->GetPath()) == nullptr && !selected->IsFailed()) {
        const int64_t size = ShowKilobytes(*selected);
        // The sum must stay below the capacity: with 1000 KB of room and 600 used, a show of 399
        // goes in and one of 400 is refused. AVI skips the limit, and the check above has already
        // made sure that the list is empty in that case.
        if (usedKilobytes_ + size < GetDiscCapacityKB() || IsAviVideo()) {
            ThumbListUpdate update(*rightList_);
            rightList_->AddShow(selected->GetPath(), false, false);
            usedKilobytes_ += size;
        } else {
            ShowNotEnoughSpace();
        }
    }
    rightList_->scrollToTop();
    UpdateControls();
}

// Despite the name this adds the show through OnAdd. It tests preparing_ itself because OnAdd does
// not, and it answers the AVI case first with its own list of types.
void CBurnToCDDlg::CanAddShow(int32_t /*unused*/) {
    if (preparing_ || rightList_ == nullptr) {
        return;
    }
    if (rightList_->GetCount() > 0 && IsAviVideo()) {
        ShowOneAviShowOnly("VCD, SVCD");
        return;
    }
    OnAdd();
}

void CBurnToCDDlg::OnShowListDoubleClick(int32_t /*unused*/) {
    // Disabling the Remove button doesn't stop a double click on the list, so the preparing state
    // is tested here too.
    if (!preparing_) {
        OnRemove();
    }
}

// Replaces the disc's contents with the left list in its order, so shows added earlier from
// another folder are dropped.
void CBurnToCDDlg::OnAddAll() {
    if (rightList_ == nullptr || leftList_ == nullptr) {
        return;
    }
    {
        ThumbListUpdate update(*rightList_);
        rightList_->RemoveAll();
        usedKilobytes_ = 0;
        for (int32_t index = 0; index < leftList_->GetCount(); ++index) {
            CShowThumbItem* show = ShowAt(*leftList_, index);
            if (show == nullptr || show->IsFailed()) {
                continue;
            }
            const int64_t size = ShowKilobytes(*show);
            // The first show that doesn't fit ends the loop, even if a later one would. With room
            // for 1000 KB and shows of 500, 600 and 100, the first goes in, the second would make
            // 1100, and the third is not tried.
            if (usedKilobytes_ + size >= GetDiscCapacityKB()) {
                ShowNotEnoughSpace();
                break;
            }
            rightList_->AddShow(show->GetPath(), false, false);
            usedKilobytes_ += size;
        }
    }
    leftList_->scrollToTop();
    rightList_->scrollToTop();
    UpdateControls();
}

void CBurnToCDDlg::OnRemove() {
    if (rightList_ == nullptr) {
        return;
    }
    {
        ThumbListUpdate update(*rightList_);
        rightList_->RemoveAt(rightList_->GetFirstSelectedIndex());
    }
    // Recounted rather than reduced, since the size of the removed show is no longer at hand.
    usedKilobytes_ = GetDiscUsedKB();
    rightList_->scrollToTop();
    UpdateControls();
}

void CBurnToCDDlg::OnRemoveAll() {
    if (rightList_ == nullptr) {
        return;
    }
    rightList_->RemoveAll();
    usedKilobytes_ = 0;
    leftList_->scrollToTop();
    rightList_->scrollToTop();
    UpdateControls();
}

// Moves a show by swapping neighbours, so those it passes shift by one place and keep their order.
// Moving 1 to 3 in A B C D swaps 1 with 2, then 2 with 3, and gives A C D B. Moving upwards runs
// the same loop with step -1, and equal positions swap nothing.
void CBurnToCDDlg::OnItemMoved(int32_t from, int32_t to) {
    if (rightList_ == nullptr) {
        return;
    }
    {
        ThumbListUpdate update(*rightList_);
        const int32_t step = from < to ? 1 : -1;
        for (int32_t index = from; index != to; index += step) {
            SwapDiscShows(index, index + step);
        }
    }
    UpdateControls();
}

// The items stay in their places and exchange paths, then load again so that what they show
// matches the new path.
void CBurnToCDDlg::SwapDiscShows(int32_t first, int32_t second) {
    CShowThumbItem* a = ShowAt(*rightList_, first);
    CShowThumbItem* b = ShowAt(*rightList_, second);
    if (a == nullptr || b == nullptr) {
        return;
    }
    // The selection belongs to an item, not to a show, so the path is noted before the exchange.
    // Afterwards the item now holding that path is selected, which makes the selection travel with
    // the show. This relies on a path being in the list once, as OnAdd ensures.
    const CThumbItemBase* selected = rightList_->GetFirstSelectedItem();
    const std::string selectedPath = selected != nullptr ? selected->GetPath() : std::string();
    const std::string firstPath = a->GetPath();
    a->SetPath(b->GetPath());
    b->SetPath(firstPath);
    a->Load();
    b->Load();
    if (!selectedPath.empty()) {
        rightList_->SelectOnly(rightList_->FindItemByPath(selectedPath));
    }
}

// An empty list counts as loaded; UpdateControls tests for shows separately.
bool CBurnToCDDlg::IsEveryAvailableShowLoaded() const {
    for (int32_t index = 0; index < leftList_->GetCount(); ++index) {
        if (!leftList_->GetItem(index)->IsLoaded()) {
            return false;
        }
    }
    return true;
}

bool CBurnToCDDlg::IsSelectedAvailableShowAddable() const {
    const auto* selected = dynamic_cast<const CShowThumbItem*>(leftList_->GetFirstSelectedItem());
    return selected != nullptr && selected->IsLoaded() && !selected->UsesDefaultPicture();
}

void CBurnToCDDlg::Apply() {
    CPageDialog::Apply();
    UpdateControls();
}

void CBurnToCDDlg::UpdateControls() {
    // Without the lists and the banner there is nothing to decide here, so only the base class
    // updates. The lines below use all three without further checks.
    if (leftList_ == nullptr || rightList_ == nullptr || banner_ == nullptr) {
        CPageDialog::UpdateControls();
        return;
    }
    banner_->SetShowFirst(!videoMode_);
    banner_->update();
    for (CCdShowListCtrl* list : {leftList_, rightList_}) {
        list->verticalScrollBar()->setEnabled(!IsBusy());
    }
    if (folderLabel_ != nullptr) {
        folderLabel_->SetText(folderName_);
    }
    for (int32_t id : {kTitleId, kBackId, kBackToMenuId}) {
        EnableDlgItem(id, !preparing_);
    }
    const bool discShows = rightList_->GetCount() > 0;
    EnableDlgItem(kAddId, !preparing_ && IsSelectedAvailableShowAddable());
    EnableDlgItem(kRemoveId, !preparing_ && rightList_->GetSelectedCount() > 0);
    // Add all works only when the left list is fully loaded and longer than the disc's. With 5
    // shows available and 3 on the disc it is on; at 5 and 5 it goes off. AVI, limited to one
    // show, keeps it off.
    EnableDlgItem(kAddAllId, !IsAviVideo() && leftList_->GetCount() > 0 && !preparing_ &&
                                 rightList_->GetCount() < leftList_->GetCount() && IsEveryAvailableShowLoaded());
    EnableDlgItem(kRemoveAllId, discShows && !preparing_);
    EnableDlgItem(kMakeCdNowId, discShows && !preparing_);
    ShowDlgItem(kPreparingId, preparing_);
    ShowDlgItem(kAbortId, preparing_);
    // The button is visible throughout the preparation but takes no click while the CD dialog runs
    // or once a stop has been noted.
    EnableDlgItem(kAbortId, !cdDialogRunning_ && !stopped_);
    UpdateUsage();
    CPageDialog::UpdateControls();
}

// Each refresh recounts the total, so it also corrects a value left at 0 by ReloadAvailableShows.
// The label is touched only when its text differs, which spares the restyling on repeated calls.
void CBurnToCDDlg::UpdateUsage() {
    usedKilobytes_ = GetDiscUsedKB();
    const std::string text =
        DiscUsageText(videoSettings_.VideoType, DiscUsagePercent(usedKilobytes_, GetDiscCapacityKB()));
    if (usageLabel_ != nullptr && usageLabel_->GetText() != text) {
        usageLabel_->SetText(text);
        ApplyLabelStyle(*usageLabel_, kBurnLabelStyle);
    }
}

void CBurnToCDDlg::SetPreparingText(const std::string& text) {
    if (preparingLabel_ != nullptr && preparingLabel_->GetText() != text) {
        preparingLabel_->SetText(text);
        ApplyLabelStyle(*preparingLabel_, kBurnLabelStyle);
    }
}

void CBurnToCDDlg::OnCommand(int32_t id, int32_t code) {
    if (code == BN_CLICKED) {
        switch (id) {
            case kAddId:
                OnAdd();
                return;
            case kAddAllId:
                OnAddAll();
                return;
            case kRemoveId:
                OnRemove();
                return;
            case kRemoveAllId:
                OnRemoveAll();
                return;
            case kMakeCdNowId:
                OnMakeCdNow();
                return;
            case kBackId:
                // Back follows the way in: the disc type page for video, the player page for data.
                GoToPage(videoMode_ ? kChooseCDTypePage : kPlayerPage, true);
                return;
            case kBackToMenuId:
                GoToPage(kMainMenuPage, true);
                return;
            case kAbortId:
                OnAbort();
                return;
            case kFolderId:
                OnChooseFolder();
                return;
            default:
                break;
        }
    }
    CPageDialog::OnCommand(id, code);
}

// Every way out of the page shown here passes through this, so the output settings are saved and
// the timer is stopped before another page comes up.
void CBurnToCDDlg::GoToPage(int32_t page, bool activate) {
    outputSettings_.Save(AppProfile(), kSettingsSection);
    KillTimer(kApplyTimer);
    // A show without a file path has nothing to be read from again and is left alone.
    if (QuintaloeDoc* show = GetEditedShow(); show != nullptr && !show->GetFilePath().empty()) {
        show->Reload();
    }
    if (MainWindowServices* window = FindMainWindowServices(this)) {
        window->ShowPage(page, activate);
    }
}

void CBurnToCDDlg::OnEraseBkgnd(CDC& dc) {
    dc.FillSolidRect(PixelRect::FromSize(0, 0, width(), height()), kBurnEraseColor);
    if (const QWidget* title = GetDlgItem(kTitleId)) {
        const QRect rect = title->geometry();
        // QRect::right() is the last pixel inside, so 1 is added to get the edge before the margin
        // of 4. A title at 20 that is 100 wide has right() 119, and the box runs from 16 to 124.
        DrawRoundBox(dc, {rect.left() - 4, rect.top() - 4, rect.right() + 1 + 4, rect.bottom() + 1 + 4}, 2,
                     kBurnTitleBoxColor, true);
    }
}

// The button column at the centre, the lists with their bars on either side down to 15
// pixels above Back, the bottom row of buttons with the progress between them.
void CBurnToCDDlg::Layout(int32_t /*left*/, int32_t /*top*/, int32_t right, int32_t bottom) {
    QWidget* back = GetDlgItem(kBackId);
    QWidget* menu = GetDlgItem(kBackToMenuId);
    QWidget* removeAll = GetDlgItem(kRemoveAllId);
    QWidget* make = GetDlgItem(kMakeCdNowId);
    QWidget* abort = GetDlgItem(kAbortId);
    QWidget* help = GetDlgItem(kHelpButtonId);
    QWidget* progress = GetDlgItem(kProgressBarId);
    // Progress bar, usage picture and labels are missing from this test because each is checked
    // where it is used.
    if (back == nullptr || menu == nullptr || removeAll == nullptr || make == nullptr || abort == nullptr ||
        help == nullptr || leftList_ == nullptr || rightList_ == nullptr || banner_ == nullptr) {
        return;
    }
    const auto toBottom = [bottom](QWidget* widget, int32_t x) {
        widget->move(x, bottom - kBurnMargin - widget->height());
    };
    toBottom(back, back->x());
    toBottom(menu, right - kBurnMargin - menu->width());
    // The centred button sets the column for everything around it, so it moves first. With a right
    // edge of 800 and a width of 60 it stands at 370; the left list then ends at 360 and the right
    // one runs from 440 to 790.
    removeAll->move((right - removeAll->width()) / 2, removeAll->y());
    const int32_t column = removeAll->x();
    for (int32_t id : {kAddId, kRemoveId, kAddAllId, kBurnButtonPicture}) {
        if (QWidget* control = GetDlgItem(id)) {
            control->move(column, control->y());
        }
    }
    const int32_t listBottom = back->y() - 15;
    const auto place = [listBottom](QWidget* widget, int32_t x, int32_t rightEdge) {
        // The minimum of 1 keeps the size positive when the window is too small for the margins.
        widget->setGeometry(x, widget->y(), std::max(1, rightEdge - x), std::max(1, listBottom - widget->y()));
    };
    // The lists' bars stand at their right edges.
    place(leftList_, leftList_->x(), column - kBurnMargin);
    place(rightList_, column + removeAll->width() + kBurnMargin, right - kBurnMargin);
    // The usage text ends where the cells do, short of the scroll bar inside the list's right
    // edge.
    const int32_t rightCellsEnd = right - kBurnMargin - SkinScrollBarExtent(*rightList_, Qt::Vertical);
    if (QWidget* picture = GetDlgItem(kBurnUsagePicture)) {
        picture->move(rightList_->x(), picture->y());
        if (QWidget* avi = GetDlgItem(kBurnAviPicture)) {
            avi->move(picture->pos());
        }
        if (usageLabel_ != nullptr) {
            const int32_t x = picture->x() + picture->width() + 4;
            usageLabel_->setGeometry(x, usageLabel_->y(), std::max(1, rightCellsEnd - x), usageLabel_->height());
        }
    }
    help->move(right - kBurnMargin - help->width(), help->y());
    // The banner fills the space up to the help button, so help has to be moved before it.
    banner_->setGeometry(banner_->x(), banner_->y(), std::max(1, help->x() - 5 - banner_->x()), banner_->height());
    toBottom(make, make->x());
    // The bottom row builds on itself: abort is placed from the menu button, and the progress bar
    // then takes what is left between make and abort.
    toBottom(abort, menu->x() - kBurnMargin - abort->width());
    if (progress != nullptr) {
        const int32_t x = make->x() + make->width() + kBurnMargin;
        progress->setGeometry(x, bottom - kBurnMargin - progress->height(), std::max(1, abort->x() - 5 - x),
                              progress->height());
        if (preparingLabel_ != nullptr) {
            preparingLabel_->setGeometry(x, progress->y() - 5 - preparingLabel_->height(), progress->width(),
                                         preparingLabel_->height());
        }
    }
}

}  // namespace tarveny
