#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CNameListCtrl;
class CPictureCheck;

// The new-show dialog the main menu runs before it creates a show: the show's name, the
// show folder it goes into (with commands to make, rename and delete show folders), a
// theme or a custom template, and whether photos keep very high quality. Without any show
// folder it asks for one first and ends as cancelled when none was made. Folder changes
// stay on the disk even when the dialog is cancelled.
class CCreateNewShowDlg final : public CAppDialog {
public:
    static constexpr int32_t kNameEditId = 1877;
    static constexpr int32_t kFolderListId = 1880;
    static constexpr int32_t kNewFolderId = 1879;
    static constexpr int32_t kRenameFolderId = 1905;
    static constexpr int32_t kDeleteFolderId = 1181;
    static constexpr int32_t kThemeCheckId = 1908;
    static constexpr int32_t kThemeLabelId = 1910;
    static constexpr int32_t kThemeTextId = 1912;
    static constexpr int32_t kCustomCheckId = 1909;
    static constexpr int32_t kCustomLabelId = 1911;
    static constexpr int32_t kCustomTextId = 1913;
    static constexpr int32_t kQualityCheckId = 2052;
    static constexpr int32_t kQualityLabelId = 2053;

    CCreateNewShowDlg(QWidget* parent, std::string preselectedFolder);

    // What was chosen; valid after OK.
    const std::string& GetShowName() const { return showName_; }
    // The chosen show folder's name.
    const std::string& GetFolderName() const { return chosenFolder_; }
    // True: card type 3 (theme template); false: 4 (custom template).
    bool IsThemeTemplate() const { return theme_; }
    bool IsVeryHighQuality() const { return veryHighQuality_; }
    CNameListCtrl* GetFolderList() const { return folderList_; }

    void Apply() override;
    void UpdateControls() override;
    // A click on a folder.
    void OnItemDoubleClicked(CThumbItemBase* item) override;
    void OnCommand(int32_t id, int32_t code) override;

    void FillFolderList();
    void OnNewFolder();
    void OnRenameFolder();
    void OnDeleteFolder();
    void OnHighQualityPhoto();
    void ChooseTheme(bool theme);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void AttachLabels();
    void AttachFolderList();
    void AskForAFirstFolder();
    void SelectFolder(const std::string& name);
    void UpdateOkFromTypedName();

    std::string showName_ = "New show";
    std::string preselectedFolder_;
    std::string chosenFolder_;
    bool theme_ = true;
    bool veryHighQuality_ = false;
    CNameListCtrl* folderList_ = nullptr;
    CPictureCheck* themeCheck_ = nullptr;
    CPictureCheck* customCheck_ = nullptr;
    CPictureCheck* qualityCheck_ = nullptr;
};

}  // namespace tarveny
