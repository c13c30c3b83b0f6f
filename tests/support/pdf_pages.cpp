/*
 * Reads a PDF back through two command-line tools, first for the page count and then for the
 * pictures, which are loaded from the files the second tool wrote.
 */
#include "tests/support/pdf_pages.h"

#include <gtest/gtest.h>

#include <QString>

#include "platform/process.h"

namespace tarveny::test {

PdfPages ReadPdfPages(const std::string& pdf, const std::string& folder, int dotsPerInch) {
    PdfPages read;
    ProcessRequest info;
    info.program = "pdfinfo";
    info.arguments = {pdf};
    info.output = ProcessOutput::Capture;
    const ProcessResult result = RunProcess(info);
    EXPECT_TRUE(result.started && result.exitCode == 0) << "pdfinfo (poppler-utils) is needed";
    const auto at = result.standardOutput.find("Pages:");
    if (at != std::string::npos) {
        // Skips the 6 characters of "Pages:"; stoi passes over the blanks that follow and stops
        // after the digits.
        read.pages = std::stoi(result.standardOutput.substr(at + 6));
    }
    const std::string prefix = folder + "/page";
    ProcessRequest render;
    render.program = "pdftoppm";
    render.arguments = {"-r", std::to_string(dotsPerInch), "-png", pdf, prefix};
    RunProcess(render);
    for (int page = 1; page <= read.pages; ++page) {
        // QImage is null when its file cannot be loaded, so the list still has one entry per
        // counted page.
        read.images.emplace_back(QString::fromStdString(prefix + "-" + std::to_string(page) + ".png"));
    }
    return read;
}

}  // namespace tarveny::test
