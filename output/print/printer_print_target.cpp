/*
 * Adapts a printer to the print target interface and picks the target a printer gets. PDF output
 * goes to a file target built from the printer's file name, page size, resolution and orientation.
 * Other output is painted on the printer itself, which is held by reference and so must outlive
 * the target.
 */
#include "output/print/printer_print_target.h"

#include <QPrinter>

#include "output/print/pdf_print_target.h"

namespace tarveny {

PrintPage PrinterPage(const QPrinter& printer) {
    // The casts drop fractions, so a width of 1240.7 device pixels gives 1240 and the page stays
    // inside the paint rectangle.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    return {static_cast<int32_t>(area.width()), static_cast<int32_t>(area.height()), printer.resolution(),
            printer.resolution()};
}

PrintPage PrinterPrintTarget::Page() const {
    return PrinterPage(printer_);
}

QPagedPaintDevice* PrinterPrintTarget::Begin() {
    printer_.setDocName(QStringLiteral("Tarveny"));
    return printer_.isValid() ? &printer_ : nullptr;
}

// The pages already sent stay printed, also after a run cut short.
bool PrinterPrintTarget::Finish(bool /*complete*/) {
    return printer_.printerState() != QPrinter::Error;
}

std::unique_ptr<PrintTarget> MakePrintTarget(QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return std::make_unique<PdfPrintTarget>(printer.outputFileName().toStdString(),
                                                printer.pageLayout().pageSize(), printer.resolution(),
                                                printer.pageLayout().orientation());
    }
    return std::make_unique<PrinterPrintTarget>(printer);
}

}  // namespace tarveny
