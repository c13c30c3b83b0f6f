#pragma once

class QPrinter;
class QWidget;

namespace tarveny {

// The print page's two dialogs, behind a seam so that tests answer them in place.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // "Print": chooses the printer (or a file) and its settings; false on Cancel.
    virtual bool ChoosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // "Printer settings": the paper and its orientation; false on Cancel.
    virtual bool SetUpPage(QWidget* parent, QPrinter& printer) = 0;
};

// Qt's print dialog (without page range, selection or current page) and page-setup
// dialog.
class QtPrintDialogs final : public PrintDialogs {
public:
    bool ChoosePrinter(QWidget* parent, QPrinter& printer) override;
    bool SetUpPage(QWidget* parent, QPrinter& printer) override;
};

}  // namespace tarveny
