#pragma once

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "output/print/print_layout.h"

namespace tarveny {

class Picture;
class PrintPictureSource;
class PrintTarget;

// A print page's work in steps, which the page runs on its worker: the preview of one page
// (each photo's picture made ready, then the page composed) and the print job (the job
// started, every photo made ready, then each page printed `copies` times in a row before
// the next). A step never runs a message loop and touches no widget; a step asked for
// while one runs does nothing.
class PrintRun {
public:
    enum class State { Idle = 0, Preview = 1, Starting = 2, Preparing = 3, Printing = 4 };
    using Progress = std::function<void(double fraction, const std::string& text)>;

    // The grey of the cell outlines on a preview, RGB(180,180,180).
    static constexpr uint32_t kCellOutline = 0xB4B4B4;

    PrintRun(PrintPictureSource& pictures, Progress progress);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Previews the page of the laid-out items on paper of that size, composed at most as
    // large as the area it is shown in: shrunk any further, its one-pixel cell outlines
    // would drop out.
    void StartPreview(const std::vector<PrintItem>& items, int32_t page, const PrintPage& paper, QSize area);
    // Prints the laid-out items; the target stays the caller's and must outlive the run.
    void StartPrint(const std::vector<PrintItem>& items, int32_t copies, PrintTarget& target);
    // One step of the work under way; the state after it.
    State Step();

    State GetState() const { return state_; }
    bool IsIdle() const { return state_ == State::Idle; }
    // The composed page of the last preview.
    const QImage& GetPreview() const { return preview_; }
    // Why the last print job stopped ("Unable to find printer!", "Running out of
    // memory!"); empty after a job that printed every page.
    const std::string& GetError() const { return error_; }
    // Some photo of the last run could not be prepared and was left blank.
    bool LeftPhotosBlank() const { return leftBlank_; }
    // Sheets sent to the paper by the last job.
    int32_t GetSheetsPrinted() const { return sheets_; }

private:
    void StepPreview();
    void StepStart();
    void StepPrepare();
    void StepPrint();
    void PrintItemPicture(const PrintItem& item);
    void FinishPage();
    void BeginPage(int32_t page);
    void EndJob(bool complete);
    void Report(size_t done, size_t total, const char* text) const;

    PrintPictureSource& pictures_;
    Progress progress_;
    State state_ = State::Idle;
    bool stepping_ = false;
    std::vector<PrintItem> items_;
    PrintPage paper_;
    QSize previewArea_;
    PrintTarget* target_ = nullptr;
    QPainter painter_;
    QImage preview_;
    std::string error_;
    bool leftBlank_ = false;
    int32_t copies_ = 1;
    int32_t sheets_ = 0;
    // The counters of the run: the next item, the items left on the page, the page and
    // its copy.
    size_t next_ = 0;
    int32_t left_ = 0;
    int32_t page_ = 0;
    int32_t copy_ = 0;
};

// The page of the laid-out items drawn at most width × height: a white sheet, each photo
// fitted into its image box (turned left when rotated) and each cell outlined in grey.
QImage ComposePagePreview(const std::vector<PrintItem>& items, int32_t page, const PrintPage& paper,
                          int32_t width, int32_t height, PrintPictureSource& pictures);

// A picture as an image (RGB32, a copy); a null image without pixels.
QImage ImageOfPicture(const Picture& picture);

}  // namespace tarveny
