// The print page's preview (timer 11) and print job (timer 10): each tick hands one step to
// the PrintRun; the page is busy until the run is idle again.
#include "output/print/choose_printing_dlg.h"

#include <QPrinter>

#include <algorithm>

#include "core/picture/picture.h"
#include "output/print/document_picture_source.h"
#include "output/print/print_dialogs.h"
#include "output/print/print_layout_preview_wnd.h"
#include "output/print/print_run.h"
#include "output/print/print_target.h"
#include "output/print/printer_print_target.h"
#include "platform/memory_reuse.h"
#include "platform/prompt_service.h"

namespace tarveny {
namespace {

constexpr const char* kPrintBlankPhotosText = "Some photos could not be prepared and are left blank.";

// A composed page as the preview window shows it.
void CopyImageInto(const QImage& image, Picture& picture) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const auto rowBytes = static_cast<size_t>(rgb.width()) * 3;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        std::copy_n(rgb.constScanLine(y), rowBytes, pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    picture.Clear();
    if (!pixels.empty()) {
        picture.SetPixels(std::move(pixels), rgb.width(), rgb.height());
    }
}

}  // namespace

void CChoosePrintingDlg::RebuildPreview() {
    if (preview_ != nullptr) {
        preview_->ClearPicture();
    }
    if (run_ == nullptr || CountItemsOnPage(items_, previewPage_) == 0) {
        return;
    }
    run_->StartPreview(items_, previewPage_, paper_, preview_->GetPictureArea());
    BeginProgress(false);
    SetTimer(kPreviewTimerId, kPreviewMilliseconds);
}

void CChoosePrintingDlg::OnTimer(int32_t id) {
    if (id == kPreviewTimerId) {
        StepPreview();
    } else if (id == kPrintTimerId) {
        StepPrint();
    } else {
        CPageDialog::OnTimer(id);
    }
}

void CChoosePrintingDlg::StepPreview() {
    if (run_ == nullptr || run_->GetState() != PrintRun::State::Preview) {
        return;
    }
    if (run_->Step() != PrintRun::State::Idle) {
        return;
    }
    KillTimer(kPreviewTimerId);
    ShowPreview();
    EndProgress();
    if (printAfterSetup_) {
        printAfterSetup_ = false;
        StartPrint();
    }
}

void CChoosePrintingDlg::ShowPreview() {
    if (preview_ == nullptr) {
        return;
    }
    Picture page;
    CopyImageInto(run_->GetPreview(), page);
    preview_->SetPicture(page);
}

void CChoosePrintingDlg::OnPrint(bool setupOnly) {
    if (printer_ == nullptr || run_ == nullptr) {
        return;
    }
    // A count just typed has not been applied yet (the button takes no focus from the edit);
    // read (and bound) it before anything writes the controls again.
    Apply();
    const bool chosen = setupOnly ? dialogs_->SetUpPage(this, *printer_) : dialogs_->ChoosePrinter(this, *printer_);
    if (!chosen) {
        return;
    }
    if (!setupOnly) {
        TakeDialogCopies();
    }
    paper_ = MakePrintTarget(*printer_)->Page();
    RelayoutPages();
    printAfterSetup_ = !setupOnly;
    RebuildPreview();
    if (printAfterSetup_ && run_->IsIdle()) {
        printAfterSetup_ = false;
        StartPrint();
    }
    UpdateControls();
}

// A count chosen in the print dialog replaces the page's copies, and the printer prints
// each sheet once: left in the printer, the print system would multiply the page's copies.
void CChoosePrintingDlg::TakeDialogCopies() {
    const int32_t dialogCopies = printer_->copyCount();
    if (dialogCopies != 1) {
        copies_ = std::clamp(dialogCopies, 1, kMostCopies);
        printer_->setCopyCount(1);
    }
    UpdateData(false);
}

void CChoosePrintingDlg::StartPrint() {
    if (CountPrintPages(items_) == 0) {
        return;
    }
    target_ = MakePrintTarget(*printer_);
    run_->StartPrint(items_, copies_, *target_);
    BeginProgress(false);
    SetTimer(kPrintTimerId, kPrintMilliseconds);
    UpdateControls();
}

void CChoosePrintingDlg::StepPrint() {
    if (run_ == nullptr || run_->IsIdle() || run_->GetState() == PrintRun::State::Preview) {
        return;
    }
    if (run_->Step() == PrintRun::State::Idle) {
        EndPrint();
    }
}

void CChoosePrintingDlg::EndPrint() {
    KillTimer(kPrintTimerId);
    EndProgress();
    target_.reset();
    ReturnFreedMemory();
    if (!run_->GetError().empty()) {
        Prompt({PromptKind::Error, run_->GetError()});
    } else if (run_->LeftPhotosBlank()) {
        Prompt({PromptKind::Warning, kPrintBlankPhotosText});
    }
    UpdateControls();
}

}  // namespace tarveny
