/*
 * Builds the content that download tests serve or compare: a section page as HTML, a PNG of one
 * colour and the plain bytes of a shipped template. The first two depend on their arguments alone.
 * The last reads the shipped content folder and gives an empty string when the file can't be read
 * or unscrambled.
 */
#include "tests/online/ui/download_page_fixtures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <filesystem>
#include <optional>

#include "core/coders/file_scrambler.h"
#include "core/files/file_bytes.h"
#include "platform/folders.h"

namespace tarveny::test {

std::string DownloadSectionPage(const std::string& title,
                                const std::vector<DownloadPageEntry>& entries) {
    std::string html =
        "<HTML><BODY BGCOLOR=#FFFFFF>\n"
        "<TABLE BORDER=1 BORDERCOLOR=#999999 CELLPADDING=0 CELLSPACING=0>\n"
        "<TR BGCOLOR=#DDFFDD>\n<TD WIDTH=400>\n"
        "&nbsp;&nbsp;<B><FONT FACE='Arial, Helvetica, sans-serif' COLOR=#333333 SIZE=2>" +
        title +
        "</FONT>\n</TD>\n</TR>\n<TR>\n<TD BGCOLOR=#FFFFFF>\n"
        "<TABLE BORDER=0 BORDERCOLOR=#999999 CELLPADDING=0 CELLSPACING=0 BGCOLOR=#FFFFFF>\n";
    for (const DownloadPageEntry& entry : entries) {
        // Link, name and thumbnail go into the markup as they are, without escaping, so callers
        // pass text that is already valid HTML.
        html += "<TR HEIGHT=20 BGCOLOR=#FFFFFF>\n<TD WIDTH = 150>\n<A HREF=\"" + entry.link +
                "\">\n<FONT FACE='Arial, Helvetica, sans-serif' COLOR=#222222 SIZE=2>" +
                entry.name + "</FONT></A>\n</TD>\n";
        // An entry without a thumbnail gets a row of one cell, not an image with an empty source.
        if (!entry.thumbnail.empty()) {
            html += "<TD>\n<A HREF=\"" + entry.link + "\"><IMG SRC=\"" + entry.thumbnail +
                    "\" BORDER=0></A>\n</TD>\n";
        }
        html += "</TR>\n";
    }
    html += "</TABLE>\n</TD>\n</TR>\n</TABLE>\n</BODY></HTML>\n";
    return html;
}

std::string SolidPngBytes(int32_t width, int32_t height, uint32_t rgb) {
    QImage image(width, height, QImage::Format_RGB32);
    // The top byte of rgb has no effect, since fromRgb ignores alpha: 0x2080E0 gives red 0x20,
    // green 0x80 and blue 0xE0.
    image.fill(QColor::fromRgb(static_cast<QRgb>(rgb)));
    QByteArray bytes;
    // The buffer writes straight into bytes, which is declared first and so outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string ShippedTemplatePlainBytes(const std::string& name) {
    const std::filesystem::path path =
        std::filesystem::path(ShippedContentFolder()) / "Templates" / (name + ".afc");
    const std::optional<std::vector<uint8_t>> scrambled = ReadFileBytes(path.string(), 64u << 20);
    if (!scrambled) {
        return {};
    }
    const std::optional<std::vector<uint8_t>> plain = UnscrambleBytes(*scrambled);
    return plain ? std::string(plain->begin(), plain->end()) : std::string();
}

}  // namespace tarveny::test
