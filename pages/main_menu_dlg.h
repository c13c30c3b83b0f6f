#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/dialogs/page_dialog.h"
#include "ui/services/page_services.h"

namespace tarveny {

class CNameListCtrl;
class CPictureCheck;
class CShowListCtrl;
class OnlineSessionService;

// The main menu (page 0), the page the program starts on and comes back to: the show
// folders of the user's shows folder on the left, the shows of the chosen folder on the
// right. From here the user creates a show, plays one, deletes one, moves one to another
// folder by dragging it onto the folder, manages the folders, changes the options, hears
// of friends' birthdays and, with an online account, starts the online-show manager.
class CMainMenuDlg final : public CPageDialog, public MainMenuServices {
public:
    static constexpr int32_t kCreateId = 1097;
    static constexpr int32_t kNewFolderId = 1858;
    static constexpr int32_t kRenameFolderId = 1905;
    static constexpr int32_t kDeleteFolderId = 1181;
    static constexpr int32_t kOptionsId = 1942;
    static constexpr int32_t kDownloadTemplatesId = 1009;
    static constexpr int32_t kDownloadClipArtsId = 1705;
    static constexpr int32_t kManagerId = 1875;
    static constexpr int32_t kAlarmId = 1279;
    static constexpr int32_t kSortByTitleId = 1529;
    static constexpr int32_t kTitleCheckId = 1526;
    static constexpr int32_t kSortByDateId = 1530;
    static constexpr int32_t kDateCheckId = 1528;
    static constexpr int32_t kSignInTimerId = 52;
    static constexpr int32_t kSignInMilliseconds = 100;
    // The folder list's menu: on a folder 1 Rename, 2 Delete, 3 New folder; on empty space
    // 1 New folder.
    static constexpr int32_t kMenuRename = 1;
    static constexpr int32_t kMenuDelete = 2;
    static constexpr int32_t kMenuNewFolder = 3;
    static constexpr int32_t kMenuNewFolderOnly = 1;

    enum SortMode : int32_t { kSortByDate = 0, kSortByTitle = 1 };

    explicit CMainMenuDlg(QWidget* mainWindow);
    ~CMainMenuDlg() override;

    // MainMenuServices
    void PlaySelectedShow() override;
    void DeleteSelectedShow() override;
    void CreateNew() override;
    void HighlightDropFolder(int32_t screenX, int32_t screenY, bool on) override;
    void MoveShowToFolder(int32_t screenX, int32_t screenY, CThumbItemBase* show) override;

    std::string GetTitle() const override { return "Main Menu"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnDestroyPage() override;
    void OnCommand(int32_t id, int32_t code) override;
    void OnTimer(int32_t id) override;
    // A click on a folder.
    void OnItemDoubleClicked(CThumbItemBase* item) override;
    // A right click on the folder list: the folder menu at the point.
    void OnListRightClick(int32_t index, int32_t x, int32_t y) override;

    // Brings the folders and the shows of the chosen folder up to date with the disk (a
    // first run makes the four starting folders), sorted by date.
    void FillShowFolders();
    void SortShows(SortMode mode);
    // Runs a command of the folder list's menu, shown on a folder or on empty space.
    void RunFolderMenuCommand(bool onFolder, int32_t command);
    void OnNewFolder();
    void OnRenameFolder();
    void OnDeleteFolder();
    void OnBirthdayAlarm();
    void OnManageOnlineShow();
    // Shows the download page (page 6) with the web page of that kind.
    void OnDownload(int32_t kind);

    CShowListCtrl* GetShowList() const { return showList_; }
    CNameListCtrl* GetFolderList() const { return folderList_; }
    SortMode GetSortMode() const { return sortMode_; }
    const std::string& GetReminderText() const { return reminder_; }
    bool IsSigningIn() const { return session_ != nullptr; }
    // Ends the online show manager's sign-in under way (its Cancel, or the window's close).
    void CancelSignIn();

protected:
    bool OnInitDialog() override;

private:
    void AttachControls();
    void SelectStoredFolder();
    std::string CurrentFolder() const;
    void FillShows(const std::string& folder);
    void RefreshSavedShow();
    void ShowFolder(const std::string& name);
    bool IsManagerOffered() const;
    bool IsDownloadOffered() const;
    void StepManagerSignIn();
    void LayoutBottomRow(int32_t left, int32_t right, int32_t bottom);
    int32_t LayoutSortRow(int32_t right, int32_t bottom);
    void LayoutLists(int32_t right, int32_t listsBottom);

    CShowListCtrl* showList_ = nullptr;
    CNameListCtrl* folderList_ = nullptr;
    CPictureCheck* titleCheck_ = nullptr;
    CPictureCheck* dateCheck_ = nullptr;
    std::unique_ptr<OnlineSessionService> session_;
    SortMode sortMode_ = kSortByDate;
    std::string reminder_;
    bool alarmPending_ = false;
    bool inTimer_ = false;
};

}  // namespace tarveny
