#pragma once

#include <QFileDialog>

#include <string>

namespace tarveny {

// The folder picker of the authoring tools and of BrowseForFolder: the toolkit's own
// (non-native) file dialog showing folders only, titled "Choose folder" unless told
// otherwise, whose accept button reads "Select" and returns the folder being shown.
class CFolderDialog : public QFileDialog {
public:
    CFolderDialog(std::string* result, const std::string& startFolder = {}, QWidget* parent = nullptr,
                  const std::string& title = "Choose folder");

    // Runs modally: IDOK with the folder in the result string, else IDCANCEL and an empty
    // result.
    int32_t DoModal();

private:
    std::string* result_;
};

}  // namespace tarveny
