#pragma once

#include <string>

#include "ui/dialogs/page_dialog.h"

namespace tarveny {

class CHoverButton;
class CLinkLabel;

// Stands in the main window for a page whose feature is not in the program yet: it keeps
// the page's index, dialog number, colour and title, says that the feature is still to
// come, and offers "Back to menu" (the common road, so an open show is asked about).
class PendingPage final : public CPageDialog {
public:
    static constexpr int32_t kBackToMenuId = 1185;

    PendingPage(QWidget* mainWindow, int32_t dialogId, uint32_t backgroundColor,
                std::string title);

    int32_t GetDialogId() const override { return dialogId_; }
    std::string GetTitle() const override { return title_; }
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;

protected:
    bool OnInitDialog() override;

private:
    int32_t dialogId_;
    std::string title_;
    CLinkLabel* titleLabel_ = nullptr;
    CLinkLabel* noteLabel_ = nullptr;
    CHoverButton* backButton_ = nullptr;
};

}  // namespace tarveny
