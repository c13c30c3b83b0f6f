// A print job's steps: state 2 starts the document, state 3 makes every photo's picture
// ready (all of them before the first page), state 4 prints one photo a step. A job that
// stops early still ends its document, so a printer prints the pages it got.
#include "output/print/print_run.h"

#include <QPagedPaintDevice>
#include <QTransform>

#include <algorithm>
#include <span>
#include <vector>

#include "core/picture/picture.h"
#include "output/print/print_picture_source.h"
#include "output/print/print_target.h"

namespace tarveny {
namespace {

constexpr const char* kPrinterMissingText = "Unable to find printer!";
constexpr const char* kOutOfMemoryText = "Running out of memory!";
constexpr const char* kFileNotWrittenText = "Unable to save the printed file.";

// Marks a step as running for its scope.
class StepScope {
public:
    explicit StepScope(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag however the step is left; if it stayed set, every later Step would return
    // without working.
    ~StepScope() { flag_ = false; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    bool& flag_;
};

// The y axis points down, so a negative angle turns counterclockwise. Width and height change
// places, which matches the exchange in PaperBox.
QImage TurnedLeft(const QImage& image) {
    return image.transformed(QTransform().rotate(-90));
}

// The item's image box on the paper, scaled; exchanged when the picture is turned.
QRectF PaperBox(const PrintItem& item, double scale) {
    const int32_t width = item.rotated != 0 ? item.imageHeight : item.imageWidth;
    const int32_t height = item.rotated != 0 ? item.imageWidth : item.imageHeight;
    return QRectF((item.x + item.imageX) * scale, (item.y + item.imageY) * scale, width * scale,
                  height * scale);
}

}  // namespace

QImage ImageOfPicture(const Picture& picture) {
    // Declared outside the branch because the span may point into it until the conversion is done.
    std::vector<uint8_t> unpacked;
    std::span<const uint8_t> pixels;
    if (picture.IsPacked()) {
        unpacked = picture.GetUnpackedPixels();
        pixels = unpacked;
    } else if (picture.HasPixels()) {
        pixels = std::span(picture.GetPixels(), picture.GetPixelsSize());
    }
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // Three bytes a pixel are read below, so a shorter buffer is refused. The product is formed in
    // 64 bits to keep large sizes from overflowing.
    if (pixels.empty() || pixels.size() < static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3) {
        return {};
    }
    // Converted straight from the picture's own rows: RGB32 is what the PDF and raster
    // engines draw from without converting the image again.
    const QImage rows(pixels.data(), width, height, static_cast<qsizetype>(width) * 3,
                      QImage::Format_RGB888);
    // The rows only wrap the picture's memory; the conversion makes an image with its own pixels,
    // which can outlive the picture and the unpacked buffer.
    return rows.convertToFormat(QImage::Format_RGB32);
}

QImage ComposePagePreview(const std::vector<PrintItem>& items, int32_t page, const PrintPage& paper,
                          int32_t width, int32_t height, PrintPictureSource& pictures) {
    if (paper.width <= 0 || paper.height <= 0 || width <= 0 || height <= 0) {
        return {};
    }
    // The smaller ratio keeps the whole sheet inside the area: paper of 2400 × 3150 in 600 × 900
    // takes 0.25 and gives a sheet of 600 × 787.
    const double scale = std::min(static_cast<double>(width) / paper.width,
                                  static_cast<double>(height) / paper.height);
    QImage sheet(std::max(1, static_cast<int>(paper.width * scale)),
                 std::max(1, static_cast<int>(paper.height * scale)), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PrintItem& item : items) {
        if (item.page != page) {
            continue;
        }
        QImage image;
        // Any other result leaves the box white, but the cell outline is still drawn.
        if (pictures.TakeImage(item.photoIndex, image) == PrintPictureResult::Ready) {
            painter.drawImage(PaperBox(item, scale), item.rotated != 0 ? TurnedLeft(image) : image);
        }
        painter.setPen(QColor(QRgb{PrintRun::kCellOutline}));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(item.x * scale, item.y * scale, item.cellWidth * scale,
                                item.cellHeight * scale));
    }
    return sheet;
}

PrintRun::PrintRun(PrintPictureSource& pictures, Progress progress)
    : pictures_(pictures), progress_(std::move(progress)) {}

PrintRun::~PrintRun() {
    // Only in these two states has the document been started and not yet ended. The target is used
    // here, so it must still exist.
    if (state_ == State::Preparing || state_ == State::Printing) {
        EndJob(false);
    }
}

void PrintRun::StartPreview(const std::vector<PrintItem>& items, int32_t page, const PrintPage& paper,
                            QSize area) {
    items_ = items;
    paper_ = paper;
    previewArea_ = area;
    page_ = page;
    preview_ = QImage();
    const int32_t first = FindFirstItemOfPage(items_, page);
    // For a page without items left_ is 0 too, so the first step goes straight to composing an
    // empty sheet.
    next_ = first < 0 ? items_.size() : static_cast<size_t>(first);
    left_ = CountItemsOnPage(items_, page);
    state_ = State::Preview;
}

// Only records the job; the target is first used by the next Step. A copy count below 1 prints one
// copy.
void PrintRun::StartPrint(const std::vector<PrintItem>& items, int32_t copies, PrintTarget& target) {
    items_ = items;
    copies_ = std::max(copies, 1);
    target_ = &target;
    error_.clear();
    leftBlank_ = false;
    sheets_ = 0;
    state_ = State::Starting;
}

PrintRun::State PrintRun::Step() {
    // Catches a call made from inside a step, for instance by the progress callback, which would
    // otherwise advance the counters in mid-step.
    if (stepping_) {
        return state_;
    }
    const StepScope scope(stepping_);
    switch (state_) {
        case State::Idle:
            break;
        case State::Preview:
            StepPreview();
            break;
        case State::Starting:
            StepStart();
            break;
        case State::Preparing:
            StepPrepare();
            break;
        case State::Printing:
            StepPrint();
            break;
    }
    return state_;
}

void PrintRun::Report(size_t done, size_t total, const char* text) const {
    if (progress_) {
        progress_(total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total), text);
    }
}

// Prepares one photo a step and composes in a step of its own, so a page of three photos takes
// four steps.
void PrintRun::StepPreview() {
    const int32_t onPage = CountItemsOnPage(items_, page_);
    if (left_ > 0) {
        Report(static_cast<size_t>(onPage - left_), static_cast<size_t>(onPage), "Building photo...");
        // The result is not needed here: a photo that does not come out Ready when the page is
        // composed leaves its box empty.
        pictures_.Prepare(items_[next_].photoIndex);
        ++next_;
        --left_;
        return;
    }
    preview_ = ComposePagePreview(items_, page_, paper_, previewArea_.width(), previewArea_.height(), pictures_);
    state_ = State::Idle;
}

void PrintRun::StepStart() {
    Report(0, 1, "Setting up printer...");
    paper_ = target_->Page();
    QPagedPaintDevice* device = target_->Begin();
    if (device == nullptr || !painter_.begin(device)) {
        // If the document was started but the painter could not begin, it still has to be
        // finished; with no device there is nothing to end.
        if (device != nullptr) {
            target_->Finish(false);
        }
        error_ = kPrinterMissingText;
        state_ = State::Idle;
        return;
    }
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    next_ = 0;
    state_ = State::Preparing;
}

void PrintRun::StepPrepare() {
    if (next_ < items_.size()) {
        Report(next_, items_.size(), "Building photos...");
        // Prepare stands first in the expression so that it runs for every photo, even after an
        // earlier one has already set leftBlank_.
        leftBlank_ = !pictures_.Prepare(items_[next_].photoIndex) || leftBlank_;
        ++next_;
        return;
    }
    state_ = State::Printing;
    copy_ = 0;
    BeginPage(0);
    // With no items the job ends here, before StepPrint could index an empty list.
    if (left_ == 0) {
        EndJob(true);
    }
}

// Sets the counters for one page. A page number past the last gives left_ 0, which the callers
// take as the end of the job.
void PrintRun::BeginPage(int32_t page) {
    page_ = page;
    left_ = CountItemsOnPage(items_, page);
    const int32_t first = FindFirstItemOfPage(items_, page);
    next_ = first < 0 ? items_.size() : static_cast<size_t>(first);
}

void PrintRun::StepPrint() {
    Report(next_, items_.size(), "Printing...");
    PrintItemPicture(items_[next_]);
    // A failed picture has already ended the job and the painter, so the counters must not run on
    // into FinishPage.
    if (state_ != State::Printing) {
        return;
    }
    ++next_;
    if (--left_ == 0) {
        FinishPage();
    }
}

void PrintRun::PrintItemPicture(const PrintItem& item) {
    QImage image;
    const PrintPictureResult result = pictures_.TakeImage(item.photoIndex, image);
    // Ready with a null image means memory ran out, and that stops the job. Blank only skips the
    // photo and lets the page continue.
    if (result == PrintPictureResult::Failed || (result == PrintPictureResult::Ready && image.isNull())) {
        error_ = kOutOfMemoryText;
        EndJob(false);
        return;
    }
    if (result == PrintPictureResult::Blank) {
        leftBlank_ = true;
        return;
    }
    painter_.drawImage(PaperBox(item, 1.0), item.rotated != 0 ? TurnedLeft(image) : image);
}

// Repeats a page before moving on: two pages in two copies come out as 0, 0, 1, 1, which makes
// four sheets.
void PrintRun::FinishPage() {
    ++sheets_;
    if (++copy_ < copies_) {
        BeginPage(page_);
    } else {
        copy_ = 0;
        BeginPage(page_ + 1);
    }
    if (left_ == 0) {
        EndJob(true);
        return;
    }
    // Reached only when another page has items, so no empty sheet follows the last one. The cast
    // holds because the painter was begun on a QPagedPaintDevice.
    static_cast<QPagedPaintDevice*>(painter_.device())->newPage();
}

// The painter has to end before the target finishes the document. A failing Finish sets the error
// only for a complete job, so the reason for an early stop is not overwritten.
void PrintRun::EndJob(bool complete) {
    if (painter_.isActive()) {
        painter_.end();
    }
    if (!target_->Finish(complete) && complete) {
        error_ = kFileNotWrittenText;
    }
    state_ = State::Idle;
}

}  // namespace tarveny
