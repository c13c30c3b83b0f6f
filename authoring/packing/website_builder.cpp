/*
 * Builds the download site from page templates and content folders, and works out what to upload.
 * Build first sets the last build aside as Previous, makes a new Build folder, fills it section by
 * section, and then copies whatever differs from Previous into Update. That order matters, as the
 * comparison needs both builds complete. Files of the new build and the update are written without
 * waiting for the disc, gathered in written_ and flushed once. Failing to keep the previous build
 * stops the run, while later failures are recorded and passed over.
 */
#include "authoring/packing/website_builder.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "authoring/packing/batch_progress.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/packing_files.h"
#include "authoring/packing/web_thumbnail.h"
#include "core/files/file_bytes.h"
#include "core/files/file_comparison.h"
#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kMaxPageTemplateBytes = 16 * 1024 * 1024;

// The files carried into every build: (below Website, below Build).
constexpr std::pair<std::string_view, std::string_view> kStaticFiles[] = {
    {"images/back.gif", "images/back.gif"},
    {"images/downins.gif", "images/downins.gif"},
    {"bundle.html", "bundle.html"},
};

std::string WithBlanksAs(std::string text, char from, char to) {
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Gives full paths that begin with `folder`; callers cut that prefix off by its length to find the
// same place elsewhere.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    ListFolderEntries(folder, "*.*", SubfolderHandling::Recurse, files);
    return files;
}

// The lines of a text, each with its line break (the last one may have none).
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // For "a\nb" the first end is 2 ("a\n"); then no break is found and size - 1 + 1 takes the
        // remaining "b". The loop condition keeps size() - 1 from wrapping on empty text. The
        // pieces are views, valid only while the caller's text lives unchanged.
        const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return lines;
}

// Copies a file to the same place below another folder, creating its folders; with a sync
// batch the copy goes into it rather than to the disc at once.
bool CopyBelow(const std::string& file, const std::string& from, const std::string& to,
               FileSyncBatch* deferredSync = nullptr) {
    // `file` must begin with `from`: "S/Build/images/x.gif" from "S/Build" to "S/Update" becomes
    // "S/Update/images/x.gif".
    const std::string target = to + file.substr(from.size());
    if (!CreateFolderPath(GetFolderPath(target)) ||
        !CopyFileSafely(file, target, deferredSync != nullptr ? FileDurability::CacheOnly : FileDurability::Synced)) {
        return false;
    }
    if (deferredSync != nullptr) {
        deferredSync->Add(target);
    }
    return true;
}

// Replaces a folder by another (both below the site's Website folder).
bool ReplaceFolder(const std::string& folder, const std::string& replacement) {
    std::error_code error;
    // A rename does not replace a folder that still has content, so the old one is emptied and
    // removed first. The result comes from the rename alone, which overwrites any error of the
    // removal.
    if (FolderExists(folder)) {
        EmptyFolder(folder);
        fs::remove(folder, error);
    }
    fs::rename(replacement, folder, error);
    return !error;
}

}  // namespace

// build_ is computed from root_, and images_ from build_. Members are initialised in the order of
// their declaration, so the class must declare them in this order.
WebsiteBuilder::WebsiteBuilder(std::string siteRoot, FileTimeSource fileTime, BatchReport& report)
    : root_(WithoutTrailingSeparator(std::move(siteRoot))),
      build_(WebsiteFolder("Build")),
      images_(JoinPath(build_, "images")),
      fileTime_(std::move(fileTime)),
      report_(report) {}

std::string WebsiteBuilder::WebsiteFolder(std::string_view name) const {
    return ResolvePathNoCase(JoinPath(JoinPath(root_, "Website"), name));
}

bool WebsiteBuilder::Build(const ProgressCallback& progress) {
    // Nothing in Build is touched unless the old build was kept, since the next step empties that
    // folder.
    if (!KeepPreviousBuild()) {
        return false;
    }
    RenewBuildFolder();
    // One progress step per group, matching the Step call in GroupBlock.
    std::size_t groupCount = 0;
    for (const WebSection& section : WebSections()) {
        groupCount += section.groups.size();
    }
    // The site has no Cancel: the previous build, the new one and the update belong
    // together, so progress is only shown.
    BatchProgress steps([progress](double fraction, const std::string& text) {
        if (progress) {
            progress(fraction, text);
        }
        return true;
    }, groupCount);
    for (const WebSection& section : WebSections()) {
        BuildSection(section, steps);
    }
    // Comes before the flush because the update copies join the same batch.
    RenewUpdateFolder();
    SyncPackedFiles(written_, report_);
    steps.Finish("Done");
    return true;
}

// Fills a staging folder beside Previous and swaps it in only once complete, so a copy that fails
// halfway leaves the earlier Previous alone.
bool WebsiteBuilder::KeepPreviousBuild() {
    const std::string previous = WebsiteFolder("Previous");
    const std::string staging = previous + ".part";
    std::error_code error;
    // Clears what an interrupted run may have left, which would otherwise mix with this build.
    fs::remove_all(staging, error);
    // The build folder is made anew, so the last build moves aside whole, nothing read or
    // written. One reached through a link is copied instead, so that the link keeps
    // pointing where it did, as is one that cannot move.
    if (fs::is_directory(fs::symlink_status(build_, error))) {
        fs::rename(build_, staging, error);
        if (!error) {
            if (!ReplaceFolder(previous, staging)) {
                // The build has already moved away by now, so it is moved back before giving up.
                fs::rename(staging, build_, error);
                report_.Error("Failed to keep a copy of the previous build: " + previous);
                return false;
            }
            return true;
        }
    }
    // No batch is passed, so each copy is synced at once rather than with the new build's files.
    for (const std::string& file : FilesBelow(build_)) {
        if (!CopyBelow(file, build_, staging)) {
            fs::remove_all(staging, error);
            report_.Error("Failed to keep a copy of the previous build: " + file);
            return false;
        }
    }
    // With no file to copy, the staging folder does not exist yet; creating it lets a first build
    // leave an empty Previous.
    if (!CreateFolderPath(staging) || !ReplaceFolder(previous, staging)) {
        fs::remove_all(staging, error);
        report_.Error("Failed to keep a copy of the previous build: " + previous);
        return false;
    }
    return true;
}

void WebsiteBuilder::RenewBuildFolder() {
    // After a move there is nothing left to empty, but after a copy the old files are still here.
    // Creating the images folder also brings back Build itself, as its parent.
    EmptyFolder(build_);
    CreateFolderForPacking(images_, report_);
    for (const auto& [source, target] : kStaticFiles) {
        const std::string from = ResolvePathNoCase(JoinPath(JoinPath(root_, "Website"), source));
        const std::string to = JoinPath(build_, target);
        if (FileExists(to)) {
            continue;
        }
        if (CopyFileSafely(from, to, FileDurability::CacheOnly)) {
            written_.Add(to);
        } else {
            report_.Add("Cannot copy " + from + " into the site");
        }
    }
}

void WebsiteBuilder::BuildSection(const WebSection& section, BatchProgress& steps) {
    const std::string templatePath = ResolvePathNoCase(JoinPath(JoinPath(root_, "Website"), section.pageName));
    const std::optional<std::vector<uint8_t>> text = ReadFileBytes(templatePath, kMaxPageTemplateBytes);
    if (!text) {
        report_.Add("Cannot read the page template " + templatePath + ": its section was skipped");
        return;
    }
    templateText_.assign(text->begin(), text->end());
    // The lines are views into templateText_, so the text must be assigned first, and
    // templateLines_ is stale as soon as the text changes again.
    templateLines_ = SplitLines(templateText_);
    std::string page;
    for (std::string_view line : templateLines_) {
        page += line;
        // The marker line stays in the page and the table follows it; the other lines pass through
        // with their own line breaks.
        if (line.starts_with(kWebMarker)) {
            page += GroupBlock(section, steps);
        }
    }
    WriteTextFile(JoinPath(build_, section.pageName), page, templatePath);
}

// Produces the table for a section and, along the way, everything its groups need: component
// copies, group pages and cells. Calling it therefore writes files as well as returning text.
std::string WebsiteBuilder::GroupBlock(const WebSection& section, BatchProgress& steps) {
    static constexpr std::string_view kSpacerCell = "<TD WIDTH=10>\n</TD>\n";
    std::string block = "<TABLE>\n<TR>\n" + std::string(kSpacerCell);
    int inRow = 0;
    bool rowEnded = false;
    for (std::size_t index = 0; index < section.groups.size(); ++index) {
        const WebGroup& group = section.groups[index];
        // The result can be ignored, because the callback that Build wraps around the progress
        // returns true.
        steps.Step("Listing " + std::string(group.title));
        std::vector<WebFile> files;
        for (const std::string& path : GroupFileList(group)) {
            files.push_back(FileValues(path, group));
        }
        CopyComponents(files);
        WriteGroupPages(section, group, files);
        block += GroupCell(group, files);
        // A new row starts only if another group follows. With two per row, five groups break
        // after the second and the fourth; four groups break only after the second, so no empty
        // row is left at the end.
        if (++inRow == section.groupsPerRow && index + 1 < section.groups.size()) {
            block += std::string(kSpacerCell) + "</TR>\n<TR>\n" + std::string(kSpacerCell);
            inRow = 0;
            rowEnded = true;
        }
    }
    // Only a table that stayed in one row gets this closing spacer.
    if (!rowEnded) {
        block += kSpacerCell;
    }
    return block + "</TR>\n</TABLE>\n";
}

std::vector<std::string> WebsiteBuilder::GroupFileList(const WebGroup& group) const {
    const std::string content = ResolvePathNoCase(JoinPath(root_, group.contentFolder));
    std::vector<std::string> files;
    // Clips, sounds and speech bubbles are told apart by the names of subfolders, so only these
    // kinds go through the selection below; for them, files lying directly in the content folder
    // are not listed.
    if (group.kind != WebGroupKind::Clip && group.kind != WebGroupKind::Sound &&
        group.kind != WebGroupKind::SpeechBubble) {
        ListFolderFilesByExtension(content, group.extension, SubfolderHandling::Recurse, files);
        return files;
    }
    for (const std::string& folder : ReadFolderContent(content).subfolders) {
        const std::string name = GetFileName(folder);
        const bool speechBubble = EqualsNoCase(name, "Speech Bubble");
        const bool sound = name.find("Sound") != std::string::npos;
        // "Speech Bubble" must match as a whole, in any letter case, while "Sound" may stand
        // anywhere but only in this case. "Funny Sounds" goes to the sounds, "Birthday" to the
        // clips.
        const bool taken = group.kind == WebGroupKind::SpeechBubble ? speechBubble
                           : group.kind == WebGroupKind::Sound      ? sound
                                                                    : !speechBubble && !sound;
        if (taken) {
            ListFolderFilesByExtension(folder, group.extension, SubfolderHandling::Recurse, files);
        }
    }
    return files;
}

WebsiteBuilder::WebFile WebsiteBuilder::FileValues(const std::string& path, const WebGroup& group) const {
    WebFile file;
    file.path = path;
    file.displayName = WithBlanksAs(RemoveExtension(GetFileName(path)), '_', ' ');
    if (group.showsCategory) {
        file.category = WithBlanksAs(GetFileName(GetFolderPath(path)), '_', ' ');
    }
    // Keeps the leading separator, so it can be appended directly. "<root>/Music/My
    // Songs/Blue_Sky.ap3" gives the link "Component/Music/My_Songs/Blue_Sky.ap3" and the display
    // name "Blue Sky". The path has to begin with root_.
    const std::string sitePath = path.substr(root_.size());
    file.link = "Component" + WithBlanksAs(sitePath, ' ', '_');
    file.componentCopy = JoinPath(build_, "Component") + WithBlanksAs(sitePath, ' ', '_');
    const std::string thumbnailName =
        std::string(group.thumbnailPrefix) + file.category + file.displayName + ".jpg";
    file.thumbnailPath = JoinPath(images_, WithBlanksAs(thumbnailName, ' ', '_'));
    file.date = FileCreationDateText(path, fileTime_);
    return file;
}

void WebsiteBuilder::CopyComponents(const std::vector<WebFile>& files) {
    for (const WebFile& file : files) {
        report_.NoteWritten(file.componentCopy, file.path);
        if (!CreateFolderPath(GetFolderPath(file.componentCopy)) ||
            !CopyFileSafely(file.path, file.componentCopy, FileDurability::CacheOnly)) {
            // A failed copy is recorded and kept out of the batch, and the remaining files still
            // follow.
            report_.Add("Cannot copy " + file.path + " into the site");
            continue;
        }
        written_.Add(file.componentCopy);
    }
}

std::string WebsiteBuilder::Thumbnail(const WebFile& file, const WebGroup& group, bool thumbnailFlag) {
    // Has to match the condition in MakeWebThumbnail for the white picture, as must the name
    // below; otherwise the key would stand for a different file than the one written.
    const bool blank = !thumbnailFlag || GetExtension(file.path) == "ap3";
    const std::string key = blank ? JoinPath(images_, "blankWhite.jpg") : file.thumbnailPath;
    // Each key is made once. A failed attempt is remembered too, so it is neither repeated nor
    // recorded again.
    if (const auto made = thumbnails_.find(key); made != thumbnails_.end()) {
        return made->second;
    }
    if (!blank) {
        report_.NoteWritten(key, file.path);
    }
    bool written = false;
    const std::string picture = MakeWebThumbnail(file.path, file.thumbnailPath, group.layout->thumbnailWidth,
                                                 group.layout->thumbnailHeight, thumbnailFlag, &written,
                                                 FileDurability::CacheOnly);
    if (written) {
        written_.Add(picture);
    } else {
        report_.Add("No picture for " + file.path);
    }
    return thumbnails_[key] = WithBlanksAs(GetFileName(picture), ' ', '_');
}

void WebsiteBuilder::RenewUpdateFolder() {
    const std::string previous = WebsiteFolder("Previous");
    const std::string update = WebsiteFolder("Update");
    if (!(FolderExists(update) ? EmptyFolder(update) : CreateFolderPath(update))) {
        report_.Add("Cannot empty " + update);
        return;
    }
    for (const std::string& file : FilesBelow(build_)) {
        // The same relative place in the previous build; a file equal to its counterpart there is
        // left out of Update.
        const std::string before = previous + file.substr(build_.size());
        if (!FilesEqual(file, before) && !CopyBelow(file, build_, update, &written_)) {
            report_.Add("Cannot copy " + file + " into " + update);
        }
    }
}

void WebsiteBuilder::WriteTextFile(const std::string& path, const std::string& text, const std::string& source) {
    report_.NoteWritten(path, source);
    if (WriteFileSafely(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                        FileDurability::CacheOnly)) {
        written_.Add(path);
    } else {
        report_.Add("Cannot write " + path);
    }
}

// Refused covers both a missing site folder and a previous build that could not be kept. Once the
// build has gone through, the outcome is Done even if single files failed; those are found in the
// report.
BatchOutcome BuildWebsite(const std::string& siteRoot, const FileTimeSource& fileTime,
                          const ProgressCallback& progress, BatchReport& report) {
    if (!FolderExists(siteRoot)) {
        report.Error("The folder " + siteRoot + " does not exist");
        return BatchOutcome::Refused;
    }
    WebsiteBuilder builder(siteRoot, fileTime, report);
    if (!builder.Build(progress)) {
        return BatchOutcome::Refused;
    }
    report.ShowDone("Tarveny");
    return BatchOutcome::Done;
}

}  // namespace tarveny
