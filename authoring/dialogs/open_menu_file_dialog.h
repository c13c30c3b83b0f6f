#pragma once

#include <QFileDialog>

#include <cstdint>
#include <string>

class QMenu;
class QPushButton;

namespace tarveny {

// A file-open dialog whose Open button carries a menu that depends on the chosen file
// type; choosing an item ends the dialog with the item's command id (34220 to 34250).
class COpenMenuFileDialog : public QFileDialog {
public:
    static constexpr int32_t kOpenCommand = 34220;
    static constexpr int32_t kOpenAsHtmlCommand = 34221;
    static constexpr int32_t kAddToWorkspaceCommand = 34222;

    // The filter is pairs of description and patterns, each ended by "|".
    COpenMenuFileDialog(QWidget* parent, const std::string& title, const std::string& filter,
                        const std::string& startFolder);

    // Refills the Open button's menu for the file type (1-based index into the filter).
    void OnFileTypeChange(int32_t typeIndex);
    QMenu* GetOpenMenu() const { return openMenu_; }
    QPushButton* GetOpenButton() const { return openButton_; }

private:
    QPushButton* openButton_ = nullptr;
    QMenu* openMenu_ = nullptr;
};

}  // namespace tarveny
