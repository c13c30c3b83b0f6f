/*
 * Runs the preview shared by editor dialogs that sit in a tab. AttachPreview has to obtain a Flash
 * control first; until then ShowPreview and OnTabLeave do nothing. After that ShowPreview starts a
 * build, the timer polls it through OnTimer until OnPreviewReady is called, and OnTabLeave ends
 * it. The page is asked whether it is in progress and told to refresh its controls.
 */
#include "editing/customize_editor_dlg.h"

#include <QKeyEvent>

#include <utility>

#include "editing/customize_template_tab_dlg.h"
#include "flash/widget/failed_movie_report.h"
#include "flash/widget/shockwave_flash.h"
#include "ui/dialogs/busy_work.h"
#include "ui/services/edited_show.h"

namespace tarveny {

CCustomizeEditorDlg::CCustomizeEditorDlg(int32_t templateId, CCustomizeTemplateTabDlg* page,
                                         uint32_t backgroundColor)
    : CAppDialog(templateId, page, backgroundColor), page_(page) {
    // A tab's dialog fills its panel: no rounded window region.
    SetChildPage(true);
}

CCustomizeEditorDlg::~CCustomizeEditorDlg() = default;

void CCustomizeEditorDlg::AttachPreview(int32_t flashId, int32_t timerId, const QString& label,
                                        EditorPreview::BuildFunction build) {
    flash_ = Attach(flashId, new CShockwaveFlash);
    if (flash_ != nullptr) {
        // A save rebuilding the show's movie has the processor to itself.
        PauseDuringDocumentWork(flash_);
    }
    // Without a Flash control preview_ stays null, which is the state the other methods test for.
    if (flash_ == nullptr) {
        return;
    }
    flash_->put_BackgroundColor(0xFFFFFF);
    ReportFailedMovies(*flash_);
    preview_ = std::make_unique<EditorPreview>(*this, *flash_, timerId, label, std::move(build));
}

void CCustomizeEditorDlg::ShowPreview() {
    if (preview_ != nullptr) {
        preview_->Build();
    }
}

void CCustomizeEditorDlg::OnTabLeave() {
    if (preview_ != nullptr) {
        preview_->Leave();
    }
}

void CCustomizeEditorDlg::OnTimer(int32_t id) {
    // The preview's own timer ends here whether or not the movie is ready; other ids belong to the
    // base class.
    if (preview_ != nullptr && id == preview_->TimerId()) {
        if (preview_->Poll()) {
            OnPreviewReady();
        }
        return;
    }
    CAppDialog::OnTimer(id);
}

// Esc would reject the dialog, which hides it inside its tab.
bool CCustomizeEditorDlg::PreTranslateKey(QKeyEvent& event) {
    if (event.key() == Qt::Key_Escape) {
        return true;
    }
    return CAppDialog::PreTranslateKey(event);
}

bool CCustomizeEditorDlg::IsPageInProgress() const {
    // An editor without a page counts as idle, so its choices are not ignored.
    return page_ != nullptr && page_->IsInProgress();
}

void CCustomizeEditorDlg::UpdatePage() {
    if (page_ != nullptr) {
        page_->UpdateControls();
    }
}

QuintaloeDoc* CCustomizeEditorDlg::Document() { return GetEditedShow(); }

}  // namespace tarveny
