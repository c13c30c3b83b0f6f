#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "output/print/print_layout.h"
#include "platform/progress_callback.h"
#include "ui/dialogs/page_dialog.h"

class QPrinter;

namespace tarveny {

class CBitmapView;
class CFramedEdit;
class CPhotoLView;
class CPictureCheck;
class CPrintLayoutPreviewWnd;
class CSkinLabel;
class DocumentPictureSource;
class PrintDialogs;
class PrintRun;
class PrintTarget;

// Page 11: prints the photos ticked in the strip in one of the twelve print sizes, with or
// without their decorations, on a printer or into a PDF file when the machine has no
// printer. The preview and the print job run a PrintRun on the page's worker.
class CChoosePrintingDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 304;
    static constexpr int32_t kHelpContext = 13;
    static constexpr int32_t kMostCopies = 10000;
    static constexpr int32_t kStripId = 1391;
    static constexpr int32_t kPrintId = 1091;
    static constexpr int32_t kPrinterSettingsId = 1748;
    static constexpr int32_t kPrintAllId = 1396;
    static constexpr int32_t kClearAllId = 1181;
    static constexpr int32_t kPreviousPageId = 1744;
    static constexpr int32_t kNextPageId = 1745;
    static constexpr int32_t kLayoutId = 1741;
    static constexpr int32_t kDecorationsCheckId = 1750;
    static constexpr int32_t kDecorationsLabelId = 1751;
    static constexpr int32_t kCopiesId = 1747;
    static constexpr int32_t kPrintedLabelId = 1574;
    static constexpr int32_t kPageLabelId = 1743;

    explicit CChoosePrintingDlg(QWidget* mainWindow);
    ~CChoosePrintingDlg() override;

    // Tests answer the print dialogs in place.
    void SetPrintDialogs(std::unique_ptr<PrintDialogs> dialogs);

    int32_t GetPrintSize() const { return sizeIndex_; }
    // Lays the pages out again in that size (from the layout menu).
    void ChoosePrintSize(int32_t sizeIndex);
    bool GetDecorations() const { return decorations_; }
    int32_t GetCopies() const { return copies_; }
    int32_t GetPreviewPage() const { return previewPage_; }
    const std::vector<PrintItem>& GetItems() const { return items_; }
    const PrintPage& GetPaper() const { return paper_; }
    QPrinter* GetPrinter() const { return printer_.get(); }
    CPhotoLView* GetStrip() const { return strip_; }
    CPrintLayoutPreviewWnd* GetPreview() const { return preview_; }
    PrintRun* GetRun() const { return run_.get(); }
    // Sheets of the layout: its pages times the copies.
    int32_t CountSheets() const;

    void OnActivate() override;
    void OnCommand(int32_t id, int32_t code) override;
    void Apply() override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnItemSelected(CThumbItemBase* item) override;
    void OnShowClosed() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    // choose_printing_dlg.cpp: controls, photos and layout.
    void AttachControls();
    void SetUpPrinter();
    void ReloadPhotos();
    void RelayoutPages();
    void SetAllChecks(bool checked);
    void FitLayoutLabel();
    void OnLayoutMenu();
    void OnToggleDecorations();
    void LeavePage(int32_t page);
    bool IsWorking() const;
    // choose_printing_dlg_run.cpp: preview and print.
    void RebuildPreview();
    void OnPrint(bool setupOnly);
    void TakeDialogCopies();
    void StartPrint();
    void RunOnWorker(std::function<void()> ended);
    void EndPrint();
    void ShowPreview();

    std::unique_ptr<PrintDialogs> dialogs_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<DocumentPictureSource> pictures_;
    std::unique_ptr<PrintRun> run_;
    std::unique_ptr<PrintTarget> target_;
    // The worker's progress while a run steps on it.
    ProgressCallback workerProgress_;
    std::vector<PrintItem> items_;
    PrintPage paper_;
    int32_t sizeIndex_ = kPrintStandard;
    bool decorations_ = true;
    int32_t copies_ = 1;
    int32_t previewPage_ = 0;
    bool printAfterSetup_ = false;
    CBitmapView* banner_ = nullptr;
    CPhotoLView* strip_ = nullptr;
    CPrintLayoutPreviewWnd* preview_ = nullptr;
    CSkinLabel* layoutLabel_ = nullptr;
    CPictureCheck* decorationsCheck_ = nullptr;
};

}  // namespace tarveny
