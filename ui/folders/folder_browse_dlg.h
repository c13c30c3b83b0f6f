#pragma once

#include <optional>
#include <string>

#include "ui/dialogs/app_dialog.h"
#include "ui/folders/folder_roots.h"

namespace tarveny {

class CShellFolderTree;

// "Select a folder": the folder tree with its scroll bars, the selected folder, and OK,
// Cancel and "Create new folder" (both enabled only on an existing folder). Resizable.
class CFolderBrowseDlg : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 762;
    static constexpr int32_t kCreateFolderId = 2036;

    // Starts on the folder; the tree shows this machine's places unless others are given.
    CFolderBrowseDlg(QWidget* parent, std::string startFolder,
                     std::optional<FolderRootPlaces> places = std::nullopt);

    // The chosen folder, after IDOK.
    const std::string& GetFolder() const { return folder_; }
    CShellFolderTree* GetTree() const { return tree_; }
    // "Selected: " and the selected folder.
    std::string SelectionText() const;

    // Makes the folder of that name (made a valid file name) under the selected one and
    // selects the selected one again, open; an existing or failed folder is an error
    // message. True when it was made.
    bool CreateFolder(const std::string& name);

    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSize(int32_t width, int32_t height) override;

private:
    void AskForNewFolder();
    void ShowError(const std::string& message);

    std::string startFolder_;
    std::optional<FolderRootPlaces> places_;
    std::string folder_;
    CShellFolderTree* tree_ = nullptr;
    CLinkLabel* label_ = nullptr;
    bool layoutReady_ = false;
};

}  // namespace tarveny
