#pragma once

#include <string>

#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CHoverButton;
class CPicturePreviewWnd;

enum class MessageKind { Success = 0, Warning = 1, Error = 2 };

// The program's message box: a picture with the message and one Close button, as a
// success, a warning or an error. Close, Enter, Esc and the close box end it.
class CMessageDlg : public CAppDialog {
public:
    CMessageDlg(QWidget* parent, MessageKind kind);

    void SetMessage(const std::string& message) { message_ = message; }
    const std::string& GetMessage() const { return message_; }
    MessageKind GetKind() const { return kind_; }

    // The caption and picture of a kind.
    static const char* CaptionOf(MessageKind kind);
    static int32_t PictureOf(MessageKind kind);

    bool PreTranslateKey(QKeyEvent& event) override;

protected:
    bool OnInitDialog() override;
    void OnSize(int32_t width, int32_t height) override;

private:
    MessageKind kind_;
    std::string message_;
    CPicturePreviewWnd* panel_ = nullptr;
};

}  // namespace tarveny
