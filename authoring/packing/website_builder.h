#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/packing/batch_outcome.h"
#include "authoring/packing/file_dates.h"
#include "authoring/packing/website_tables.h"
#include "core/files/file_sync_batch.h"
#include "platform/progress_callback.h"

namespace tarveny {

class BatchProgress;
class BatchReport;

// Builds the static download site from the content folders of a site root R:
//   R/Website/{themetemplate,customtemplate,clipmusic}.html  the page templates
//   R/Website/images/{back,downins}.gif, R/Website/bundle.html  copied into every build
//   R/Website/Build     the new site: section pages, paged group pages, "images" (the
//                       thumbnails), "Component" (copies of the listed files)
//   R/Website/Previous  the build before it
//   R/Website/Update    every built file that is new or changed against Previous
// The order matters: the old build goes aside whole before the new one is made (it moves
// to Previous; where it cannot move it is copied, and a copy that fails stops the run with
// Build and Previous untouched); the sections are written in their fixed order, each page
// template copied line by line with the generated lists after every marker line; Update
// is worked out last. The files of the new build and of Update are written without waiting
// for the disc each time and flushed together at the end.
class WebsiteBuilder {
public:
    WebsiteBuilder(std::string siteRoot, FileTimeSource fileTime, BatchReport& report);

    // False when the build stopped before the new site was written.
    bool Build(const ProgressCallback& progress);

private:
    // The values of one listed file.
    struct WebFile {
        std::string path;
        std::string displayName;
        std::string category;  // empty for groups that show none
        std::string link;
        std::string componentCopy;
        std::string thumbnailPath;
        std::string date;
    };
    using Lines = std::vector<std::string_view>;

    std::string WebsiteFolder(std::string_view name) const;
    bool KeepPreviousBuild();
    void RenewBuildFolder();
    void BuildSection(const WebSection& section, BatchProgress& steps);
    std::string GroupBlock(const WebSection& section, BatchProgress& steps);
    std::vector<std::string> GroupFileList(const WebGroup& group) const;
    WebFile FileValues(const std::string& path, const WebGroup& group) const;
    void CopyComponents(const std::vector<WebFile>& files);
    void RenewUpdateFolder();
    // The picture of a listed file, each made once per build; the name for its IMG tag.
    std::string Thumbnail(const WebFile& file, const WebGroup& group, bool thumbnailFlag);

    // website_builder_pages.cpp: the HTML.
    void WriteGroupPages(const WebSection& section, const WebGroup& group, const std::vector<WebFile>& files);
    std::string GroupPage(const WebSection& section, const WebGroup& group, const std::vector<WebFile>& files,
                          std::size_t page, std::size_t pageCount);
    std::string GroupPageEntry(const WebGroup& group, const WebFile& file);
    std::string GroupCell(const WebGroup& group, const std::vector<WebFile>& files);
    std::string GroupCellEntry(const WebGroup& group, const WebFile& file);
    void WriteTextFile(const std::string& path, const std::string& text, const std::string& source);

    std::string root_;
    std::string build_;
    std::string images_;
    FileTimeSource fileTime_;
    BatchReport& report_;
    std::string templateText_;  // the page template of the section being built
    Lines templateLines_;       // its lines, each with its line break
    std::map<std::string, std::string> thumbnails_;  // picture made -> its name in IMG tags
    FileSyncBatch written_;
};

// Builds the site of the root (see WebsiteBuilder) and shows "Done" with the report.
// Refused when the root does not exist or the build stopped.
BatchOutcome BuildWebsite(const std::string& siteRoot, const FileTimeSource& fileTime,
                          const ProgressCallback& progress, BatchReport& report);

}  // namespace tarveny
