// The HTML of the group pages and of the groups' cells on their section page, written as
// the site has always been written: tags and values one after the other, unquoted where
// they always were.
#include <algorithm>
#include <string>

#include "authoring/packing/website_builder.h"
#include "authoring/packing/website_html.h"
#include "core/files/path_names.h"

namespace tarveny {
namespace {

// GroupCell indexes the picked files by table row, so this count stays tied to the rows of the
// cell.
constexpr int kNewestInCell = kWebCellRows;

std::string PageBaseName(const WebGroup& group) { return RemoveExtension(std::string(group.pageName)); }

// The number in the file name counts from 0 while the pages show numbers from 1: page 0 of
// background.html is background_p0.html and is shown as "1". The written files, the page numbers
// and the "more" link take their names from here, which keeps links and files in step.
std::string GroupPageName(const WebGroup& group, std::size_t page) {
    return PageBaseName(group) + "_p" + std::to_string(page) + ".html";
}

// Opens the table, its header row and the title cell and leaves the cell, the B and the FONT open,
// so that a caller can go on in the same cell. GroupCell uses this to set a date beside the title.
// Whoever calls it has to write the closing tags.
std::string TitleCellStart(const WebGroup& group) {
    return "<TABLE BORDER=1 BORDERCOLOR=" + std::string(kWebBorderColor) + " CELLPADDING=0 CELLSPACING=0>\n<TR BGCOLOR=" +
           std::string(kWebHeaderColor) + ">\n<TD WIDTH=" + std::string(group.layout->headerWidth) +
           ">\n&nbsp;&nbsp;<B>" + FontTag(kWebTitleColor, 2) + HtmlEscaped(group.title);
}

// The back link leads to the section page that holds the group. The page being written appears in
// bold without a link, and the other pages are linked by their file names.
std::string PageNumbers(const WebSection& section, const WebGroup& group, std::size_t page, std::size_t pageCount) {
    std::string html = "<A HREF=\"" + HtmlLink(section.pageName) + "\">" + FontTag("#333333", 2) +
                       "<< Back</FONT></A>&nbsp;&nbsp;" + FontTag("#333333", 2) + "Page </FONT>";
    for (std::size_t other = 0; other < pageCount; ++other) {
        const std::string number = std::to_string(other + 1);
        if (other == page) {
            html += FontTag("#333333", 2) + "<B>" + number + "</B> </FONT>";
        } else {
            html += "<A HREF=\"" + HtmlLink(GroupPageName(group, other)) + "\">" + FontTag("#333333", 2) + number +
                    " </FONT></A>";
        }
    }
    return html + "<BR>\n";
}

std::string CategoryLine(const std::string& category, bool shown) {
    return shown ? HtmlEscaped(category) + "</FONT>\n" : "";
}

}  // namespace

void WebsiteBuilder::WriteGroupPages(const WebSection& section, const WebGroup& group,
                                     const std::vector<WebFile>& files) {
    const auto perPage = static_cast<std::size_t>(group.itemsPerPage);
    // Rounds up, so that a part-filled last page counts: 11 files at 10 per page give (11 + 9) /
    // 10 = 2 pages. An empty list gives 0 and no page is written. itemsPerPage must be above 0
    // because it is the divisor.
    const std::size_t pageCount = (files.size() + perPage - 1) / perPage;
    for (std::size_t page = 0; page < pageCount; ++page) {
        WriteTextFile(JoinPath(build_, GroupPageName(group, page)), GroupPage(section, group, files, page, pageCount),
                      std::string(group.title));
    }
}

// Wraps one page of entries in the section's own template, which must already be loaded into
// templateLines_. Only the first marker line counts here; later ones are copied like other lines.
std::string WebsiteBuilder::GroupPage(const WebSection& section, const WebGroup& group,
                                      const std::vector<WebFile>& files, std::size_t page, std::size_t pageCount) {
    const auto marker = std::find_if(templateLines_.begin(), templateLines_.end(),
                                     [](std::string_view line) { return line.starts_with(kWebMarker); });
    std::string html;
    // The marker line itself is copied too. Without a marker the iterator is the end, so the whole
    // template is copied here, the list follows it and the second loop below adds nothing.
    for (auto line = templateLines_.begin(); line != templateLines_.end() && line <= marker; ++line) {
        html += *line;
    }
    html += PageNumbers(section, group, page, pageCount);
    html += TitleCellStart(group) + "</FONT>\n</TD>\n</TR>\n<TR>\n<TD BGCOLOR=" + std::string(kWebBodyColor) +
            ">\n<TABLE BORDER=0 BORDERCOLOR=" + std::string(kWebBorderColor) +
            " CELLPADDING=0 CELLSPACING=0 BGCOLOR=" + std::string(kWebBodyColor) + ">\n";
    const auto perPage = static_cast<std::size_t>(group.itemsPerPage);
    // The last page may be short: with 12 files at 10 per page, page 1 runs from index 10 up to
    // min(12, 20) = 12.
    const std::size_t end = std::min(files.size(), (page + 1) * perPage);
    for (std::size_t index = page * perPage; index < end; ++index) {
        html += GroupPageEntry(group, files[index]);
    }
    html += "</TABLE>\n</TD>\n</TR>\n</TABLE>\n";
    // Stepping past the marker is allowed only when one was found; the end iterator must not be
    // advanced.
    for (auto line = marker == templateLines_.end() ? marker : marker + 1; line != templateLines_.end(); ++line) {
        html += *line;
    }
    return html;
}

// One table row: the name with its date and, in groups that show it, the category, then a second
// cell with the linked picture if the group shows thumbnails. The picture is asked for only in
// that case, unlike in GroupCellEntry.
std::string WebsiteBuilder::GroupPageEntry(const WebGroup& group, const WebFile& file) {
    const std::string link = HtmlLink(file.link);
    std::string html = "<TR HEIGHT=" + std::string(group.layout->rowHeight) + " BGCOLOR=" +
                       std::string(kWebBodyColor) + ">\n<TD WIDTH = " + std::string(group.layout->nameWidth) +
                       ">\n<A HREF=\"" + link + "\">\n" + FontTag("#333333", 2) + "&nbsp;&nbsp;" +
                       HtmlEscaped(file.displayName) + "\n</FONT></A>\n" + FontTag("#999999", 1) + "(" + file.date +
                       ")\n<BR>\n&nbsp;&nbsp;" + FontTag("#FF0000", 1) + CategoryLine(file.category, group.showsCategory) +
                       "</TD>\n";
    if (group.showsThumbnail) {
        html += "<TD>\n<A HREF=\"" + link + "\"><IMG SRC=\"" + HtmlLink("images/" + Thumbnail(file, group, true)) +
                "\" BORDER=0></A>\n</TD>\n";
    }
    return html + "</TR>\n";
}

// Writes a fixed number of rows whatever the group holds, so that a group with one file keeps the
// same table structure as a full one. The result is a single TD, ready to be set into a row of the
// section page.
std::string WebsiteBuilder::GroupCell(const WebGroup& group, const std::vector<WebFile>& files) {
    std::vector<std::string> paths;
    for (const WebFile& file : files) {
        paths.push_back(file.path);
    }
    std::vector<std::string> newest;
    std::vector<std::string> dates;
    // newest and dates are read side by side below: dates needs an entry for each picked path, at
    // the same index.
    PickNewestFiles(paths, newest, kNewestInCell, dates, fileTime_);

    std::string html = "<TD>\n" + TitleCellStart(group);
    if (!newest.empty()) {
        html += "</FONT></B> " + FontTag("#999999", 1) + "(" + dates.front() + ")</FONT>\n";
    }
    html += "</TD>\n</TR>\n<TR BGCOLOR=" + std::string(kWebBodyColor) + " HEIGHT=" +
            std::string(group.layout->bodyHeight) + ">\n<TD VALIGN=\"TOP\">\n<TABLE>\n";
    for (int row = 0; row < kWebCellRows; ++row) {
        html += "<TR HEIGHT=" + std::string(group.layout->rowHeight) + ">\n<TD WIDTH=" +
                std::string(group.layout->nameWidth) + ">\n";
        if (newest.empty() && row == 0) {
            html += "<CENTER>\n</FONT></B> " + FontTag("#2233FF", 1) + "Not yet available</FONT>\n</CENTER>\n";
        }
        // Rows beyond the picked files still get both cells. With two files, rows 2 and 3 come out
        // empty.
        if (static_cast<std::size_t>(row) >= newest.size()) {
            html += "</TD>\n<TD>\n</TD>\n";
        } else {
            // Leads from the path back to the listed values. The iterator is used unchecked, so
            // the picked paths must be the very strings taken from files; a changed spelling would
            // find nothing.
            const auto file = std::find_if(files.begin(), files.end(),
                                           [&](const WebFile& listed) { return listed.path == newest[row]; });
            // A copy, because the list is const and the date shown in the cell is the one that
            // came with the pick.
            WebFile entry = *file;
            entry.date = dates[row];
            html += GroupCellEntry(group, entry);
        }
        html += "</TR>\n";
    }
    html += "</TABLE>\n";
    // The link appears only when the group has more files than the cell has rows: 5 files get it,
    // 4 do not.
    if (files.size() > static_cast<std::size_t>(kWebCellRows)) {
        html += "&nbsp;<A HREF=" + GroupPageName(group, 0) + ">" + FontTag("#885511", 1) + "more >></FONT></A>\n";
    } else {
        // White text on the white cell body: the line keeps its place in the layout but is not
        // seen, and it carries no link.
        html += "&nbsp;" + FontTag("#FFFFFF", 1) + "more >></FONT>\n";
    }
    return html + "</TD>\n</TR>\n</TABLE>\n</TD>\n";
}

// Closes the name cell and opens the picture cell halfway through, so it fits only inside the row
// that GroupCell has begun; GroupCell writes the closing TR.
std::string WebsiteBuilder::GroupCellEntry(const WebGroup& group, const WebFile& file) {
    const std::string link = HtmlLink(file.link);
    std::string html = "&nbsp;&nbsp;<A HREF=\"" + link + "\">" + FontTag("#222222", 2) + HtmlEscaped(file.displayName) +
                       "</FONT></A>\n" + FontTag("#999999", 1) + "(" + file.date + ")\n<BR>\n&nbsp;&nbsp;&nbsp;" +
                       FontTag("#FF0000", 1) + CategoryLine(file.category, group.showsCategory) +
                       "<BR>\n</TD>\n<TD>\n";
    // Asked for in either case, with the flag telling Thumbnail which kind of group it is. Groups
    // without thumbnails still show the returned picture, just without a link around it.
    const std::string picture = HtmlLink("images/" + Thumbnail(file, group, group.showsThumbnail));
    if (group.showsThumbnail) {
        html += "<A HREF=\"" + link + "\"><IMG SRC=\"" + picture + "\" BORDER=0></A>\n";
    } else {
        html += "<IMG SRC=\"" + picture + "\" BORDER=0>\n";
    }
    return html + "</TD>\n";
}

}  // namespace tarveny
