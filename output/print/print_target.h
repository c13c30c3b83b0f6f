#pragma once

#include "output/print/print_layout.h"

class QPagedPaintDevice;

namespace tarveny {

// The paper a print run draws on: a printer or a PDF file. The run paints in device pixels
// of the printable area, starts each page after the first with newPage() and ends with
// Finish.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    // The printable area in device pixels and the resolution.
    virtual PrintPage Page() const = 0;
    // Starts the document named "Tarveny"; nullptr when the job cannot start.
    virtual QPagedPaintDevice* Begin() = 0;
    // Ends the document once the painter has ended. `complete` is false when the run was
    // cut short: a printer still prints the pages it got, a file is not left half written.
    // False when the document could not be finished.
    virtual bool Finish(bool complete) = 0;
};

}  // namespace tarveny
