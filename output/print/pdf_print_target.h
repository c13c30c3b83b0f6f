#pragma once

#include <QPageLayout>
#include <QPageSize>

#include <memory>
#include <string>

#include "output/print/print_target.h"

class QPdfWriter;
class QSaveFile;

namespace tarveny {

// Prints into a PDF file without margins, landscape unless told otherwise. The file is written to a temporary
// file beside it and takes its name only when the run is complete, so a failed or cut run
// leaves an older file as it was.
class PdfPrintTarget final : public PrintTarget {
public:
    static constexpr int32_t kDefaultResolution = 300;

    PdfPrintTarget(std::string path, const QPageSize& pageSize, int32_t resolution = kDefaultResolution,
                   QPageLayout::Orientation orientation = QPageLayout::Landscape);
    ~PdfPrintTarget() override;

    PrintPage Page() const override;
    QPagedPaintDevice* Begin() override;
    bool Finish(bool complete) override;

    const std::string& GetPath() const { return path_; }

private:
    QPageLayout Layout() const;

    std::string path_;
    QPageSize pageSize_;
    int32_t resolution_;
    QPageLayout::Orientation orientation_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace tarveny
