/*
 * Paints a print run into a PDF through a QSaveFile. Page and Begin both take their geometry from
 * Layout, so the pixel area that pages are planned for matches the one painted on. Each Begin is
 * to be closed by Finish, which decides whether the file is kept.
 */
#include "output/print/pdf_print_target.h"

#include <QMarginsF>
#include <QPdfWriter>
#include <QSaveFile>

namespace tarveny {

PdfPrintTarget::PdfPrintTarget(std::string path, const QPageSize& pageSize, int32_t resolution,
                               QPageLayout::Orientation orientation)
    : path_(std::move(path)), pageSize_(pageSize), resolution_(resolution), orientation_(orientation) {}

PdfPrintTarget::~PdfPrintTarget() = default;

QPageLayout PdfPrintTarget::Layout() const {
    return QPageLayout(pageSize_, orientation_, QMarginsF(0, 0, 0, 0));
}

PrintPage PdfPrintTarget::Page() const {
    // Letter paper in landscape at 300 dots per inch gives 3300 × 2550.
    const QRect area = Layout().paintRectPixels(resolution_);
    return {area.width(), area.height(), resolution_, resolution_};
}

QPagedPaintDevice* PdfPrintTarget::Begin() {
    writer_.reset();
    file_ = std::make_unique<QSaveFile>(QString::fromStdString(path_));
    if (!file_->open(QIODevice::WriteOnly)) {
        // With no file held, a Finish after this failure returns false.
        file_.reset();
        return nullptr;
    }
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setResolution(resolution_);
    writer_->setPageLayout(Layout());
    writer_->setTitle(QStringLiteral("Tarveny"));
    writer_->setCreator(QStringLiteral("Tarveny"));
    return writer_.get();
}

bool PdfPrintTarget::Finish(bool complete) {
    if (file_ == nullptr) {
        return false;
    }
    // The writer points to the file without owning it, so it goes before the commit and the file's
    // release.
    writer_.reset();
    const bool written = complete && file_->commit();
    if (!written) {
        file_->cancelWriting();
    }
    file_.reset();
    return written;
}

}  // namespace tarveny
