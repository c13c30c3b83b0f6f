/*
 * Shows a message over a picture chosen by its kind, with a single close button. The kind fixes
 * the caption at construction and the picture at initialisation. The message is only stored until
 * OnInitDialog hands it to the panel, so it has to be set before the dialog is run.
 */
#include "ui/dialogs/message_dlg.h"

#include <QKeyEvent>

#include "resources/art/bitmap_art.h"
#include "ui/controls/hover_button.h"
#include "ui/dialogs/picture_preview_wnd.h"
#include "ui/mfc/mfc_constants.h"
#include "ui/dialogs/common_resources.h"

namespace tarveny {
namespace {
constexpr int32_t kMessageTemplate = 158;
constexpr int32_t kMessagePanelId = 1201;
}  // namespace

CMessageDlg::CMessageDlg(QWidget* parent, MessageKind kind)
    : CAppDialog(kMessageTemplate, parent), kind_(kind) {
    SetCaption(CaptionOf(kind));
}

const char* CMessageDlg::CaptionOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return "Warning";
        case MessageKind::Error:
            return "Error";
        // Success shares the return after the switch, so a value outside the enum is also shown as
        // a success.
        case MessageKind::Success:
            break;
    }
    return "Success";
}

int32_t CMessageDlg::PictureOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return 246;
        case MessageKind::Error:
            return 245;
        case MessageKind::Success:
            break;
    }
    return 248;
}

bool CMessageDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    SetSkinBitmap(kCommonSkinBitmap);
    SetSkinHitTesting(true);
    auto* close = Attach(IDOK, new CHoverButton);
    close->LoadBitmap(kCloseButtonBitmap);
    close->SetToolTipText("Close");
    const art::ArtRect box = art::message_picture::kTextBox;
    panel_ = Attach(kMessagePanelId, new CPicturePreviewWnd(PictureOf(kind_), box.left, box.top,
                                                     box.right, box.bottom));
    panel_->SetText(message_);
    // An earlier size event finds no panel to fit, so the layout is run once more now that the
    // panel exists.
    OnSize(width(), height());
    close->setFocus();
    return true;
}

void CMessageDlg::OnSize(int32_t width, int32_t height) {
    CAppDialog::OnSize(width, height);
    if (panel_ != nullptr) {
        const QRect place = panel_->geometry();
        // Only the width follows the window; the panel keeps its left edge, top and height.
        panel_->setGeometry(place.left(), place.top(), width - kPanelRightGap - place.left(),
                            place.height());
    }
}

bool CMessageDlg::PreTranslateKey(QKeyEvent& event) {
    // Key_Enter is the keypad's key. Returning true marks the key as handled.
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        OnOK();
        return true;
    }
    return CAppDialog::PreTranslateKey(event);
}

}  // namespace tarveny
