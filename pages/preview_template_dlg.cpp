/*
 * Runs a small player dialog around one file path, which is handed to the Flash control at the
 * start and again on each Play. Clicks arrive in OnCommand; playing_ follows Stop and Play alone,
 * and the jump buttons leave it as it is.
 */
#include "pages/preview_template_dlg.h"

#include <algorithm>

#include "flash/widget/empty_movie.h"
#include "flash/widget/failed_movie_report.h"
#include "flash/widget/shockwave_flash.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr uint32_t kBackground = 0xFFFFFE;

}  // namespace

CPreviewTemplateDlg::CPreviewTemplateDlg(QWidget* parent, std::string swfPath, bool flag)
    : CAppDialog(kTemplateId, parent, kBackground), swfPath_(std::move(swfPath)), flag_(flag) {
    SetCaption("Preview Template");
}

bool CPreviewTemplateDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    UseCommonSkin();
    setWindowTitle(QStringLiteral("Preview Template"));
    flash_ = Attach(kFlashId, new CShockwaveFlash);
    flash_->put_Menu(false);
    ReportFailedMovies(*flash_);
    // Playback starts with the dialog, which matches the initial true of playing_.
    flash_->put_Movie(QString::fromStdString(swfPath_));
    UpdateControls();
    return true;
}

void CPreviewTemplateDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Int(kFrameEditId, frame_);
    exchange.Text(kLabelEditId, label_);
}

void CPreviewTemplateDlg::Apply() {
    CAppDialog::Apply();
    // A negative frame number becomes 0, so -5 jumps to the first frame. There is no upper limit
    // here.
    frame_ = std::max(frame_, 0);
    UpdateControls();
}

void CPreviewTemplateDlg::OnStop() {
    playing_ = false;
    LoadEmptyMovie(*flash_);
    UpdateControls();
}

void CPreviewTemplateDlg::OnPlay() {
    LoadEmptyMovie(*flash_);
    flash_->put_Movie(QString::fromStdString(swfPath_));
    frame_ = 0;
    playing_ = true;
    UpdateControls();
}

void CPreviewTemplateDlg::OnCommand(int32_t id, int32_t code) {
    // All four handlers below use flash_, so a click that comes before the control exists goes to
    // the base class.
    if (flash_ == nullptr || code != BN_CLICKED) {
        CAppDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kStopId:
            OnStop();
            break;
        case kPlayId:
            OnPlay();
            break;
        case kGoToFrameId:
            // Apply runs before the jump so that GotoFrame gets a number already limited to zero
            // or more.
            Apply();
            flash_->GotoFrame(frame_);
            break;
        case kGoToLabelId:
            Apply();
            flash_->TGotoLabel(QStringLiteral("_root"), QString::fromStdString(label_));
            break;
        default:
            CAppDialog::OnCommand(id, code);
    }
}

}  // namespace tarveny
