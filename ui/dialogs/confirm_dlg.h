#pragma once

#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CHoverButton;
class CLinkLabel;
class CPicturePreviewWnd;
class CPictureCheck;

// The forms of the confirmation box.
struct ConfirmFlags {
    // A question shows Cancel too; the result before any answer is then 2, else 7.
    bool withCancel = false;
    // A notice with one button (Ok, or Close) instead of Yes and No.
    bool singleButton = false;
    // The "Do not warn me again next time" check box.
    bool checkBox = false;
    // A notice shows No as "Cancel"; either form centres the No button with the row.
    bool secondButton = false;
    // A notice's button reads "Close".
    bool closeLabel = false;
};

// A question (Yes, No, optionally Cancel) or a notice (one button, optionally a second),
// with an optional check box whose state the caller keeps. Results: IDYES (6) from Yes or
// the notice's button, IDNO (7) from No, IDCANCEL (2) from Cancel, Esc or the close box;
// Enter answers Yes.
class CConfirmDlg : public CAppDialog {
public:
    CConfirmDlg(QWidget* parent, ConfirmFlags flags);
    CConfirmDlg(QWidget* parent, bool withCancel, bool singleButton, bool checkBox,
                bool secondButton, bool closeLabel);

    void SetMessage(const std::string& message) { message_ = message; }
    // The picture beside the message (the warning sign unless set before the dialog opens).
    void SetPicture(int32_t bitmapId) { picture_ = bitmapId; }
    void SetCheckLabel(const std::string& text) { checkLabel_ = text; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool IsChecked() const { return checked_; }
    int32_t GetResult() const { return result_; }
    const ConfirmFlags& GetFlags() const { return flags_; }

    // Which buttons show, and their words, for the flags.
    struct ButtonPlan {
        std::string okText;
        int32_t okBitmap = 0;
        bool showNo = false;
        std::string noText;
        int32_t noBitmap = 0;
        bool showCancel = false;
    };
    static ButtonPlan PlanButtons(const ConfirmFlags& flags);

    bool PreTranslateKey(QKeyEvent& event) override;
    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnSize(int32_t width, int32_t height) override;

private:
    void Answer(int32_t result);
    void LayoutButtons();

    ConfirmFlags flags_;
    std::string message_;
    int32_t picture_ = 246;
    std::string checkLabel_ = "Do not warn me again next time";
    bool checked_ = false;
    int32_t result_;
    CPicturePreviewWnd* panel_ = nullptr;
    CPictureCheck* check_ = nullptr;
    CLinkLabel* label_ = nullptr;
};

}  // namespace tarveny
