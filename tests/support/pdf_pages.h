#pragma once

#include <QImage>

#include <string>
#include <vector>

namespace tarveny::test {

// A PDF file as the tests read it back: its page count and its pages as pictures.
struct PdfPages {
    int pages = 0;
    std::vector<QImage> images;
};

// The PDF's page count (pdfinfo) and its pages rendered at the resolution (pdftoppm) into
// page-N.png files of the folder.
PdfPages ReadPdfPages(const std::string& pdf, const std::string& folder, int dotsPerInch);

}  // namespace tarveny::test
