#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs/app_dialog.h"
#include "ui/folders/folder_roots.h"

namespace tarveny {

class CLinkLabel;
class CPhotoBrowseList;
class CShellFolderTree;

// The photo chooser: a folder tree on the left, the photos of the browsed folder on the
// right, and a counter that stops at the number of photos that may still be added. It ends
// with IDOK on "Add photos" (enabled with at least one photo selected) or a double click
// on a readable photo; GetSelectedFiles then gives the chosen paths in list order. It opens
// on the start folder, or without one where it was left the last time, else on the
// pictures folder; and at the size it was left at.
class CSelectPhotosDlg : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 752;
    static constexpr int32_t kTreeId = 1966;
    static constexpr int32_t kListId = 1968;
    static constexpr int32_t kFolderLabelId = 1971;
    static constexpr int32_t kCounterId = 1972;
    static constexpr int32_t kMinimumWidth = 620;
    static constexpr int32_t kMinimumHeight = 400;

    // The tree shows this machine's places unless others are given. An empty or missing
    // start folder opens the chooser where it was left (ChooserFolder).
    CSelectPhotosDlg(QWidget* parent, std::string startFolder, int32_t maximum,
                     std::optional<FolderRootPlaces> places = std::nullopt);

    // Where a chooser without a start folder opens: the folder browsed last, else the
    // pictures folder, else the home folder.
    static std::string ChooserFolder();

    // The chosen paths, in list order; empty until the dialog ended with IDOK.
    std::vector<std::string> GetSelectedFiles() const { return selectedFiles_; }
    CShellFolderTree* GetTree() const { return tree_; }
    CPhotoBrowseList* GetList() const { return list_; }
    // Lists the picture files of the folder (none when it does not exist).
    void ScanFolder(const std::string& folder);

    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnListAutoScroll(QWidget* list, int32_t delta) override;
    void OnItemDoubleClicked(CThumbItemBase* item) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSize(int32_t width, int32_t height) override;
    // Keeps the folder browsed and the size for the next chooser.
    void done(int result) override;

private:
    void AttachButtons();
    void UpdateCounter();
    void LayoutButtons(int32_t left, int32_t right, int32_t bottom);

    std::string startFolder_;
    int32_t maximum_;
    std::optional<FolderRootPlaces> places_;
    std::vector<std::string> selectedFiles_;
    CShellFolderTree* tree_ = nullptr;
    CPhotoBrowseList* list_ = nullptr;
    CLinkLabel* folderLabel_ = nullptr;
    CLinkLabel* counter_ = nullptr;
    bool layoutReady_ = false;
};

}  // namespace tarveny
