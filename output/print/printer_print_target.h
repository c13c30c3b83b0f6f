#pragma once

#include <memory>

#include "output/print/print_target.h"

class QPrinter;

namespace tarveny {

// Prints on a printer of the print system (CUPS). The printer stays the caller's.
class PrinterPrintTarget final : public PrintTarget {
public:
    explicit PrinterPrintTarget(QPrinter& printer) : printer_(printer) {}

    PrintPage Page() const override;
    QPagedPaintDevice* Begin() override;
    bool Finish(bool complete) override;

private:
    QPrinter& printer_;
};

// The paper and resolution a printer prints on: the paint rectangle in device pixels.
PrintPage PrinterPage(const QPrinter& printer);
// The target of a printer: the printer itself, or a PDF file written safely when the
// printer prints to a PDF file.
std::unique_ptr<PrintTarget> MakePrintTarget(QPrinter& printer);

}  // namespace tarveny
