/*
 * Packs clips chosen by hand into version-1 ".kvc" bundles, and also converts old single clips and
 * extracts a bundle's first thumbnail. Both packing functions make a file name, then find and
 * create the output folder, and only then read clips. PackSingleClip builds its bundle in memory
 * itself, while PackClipFolder fills a ClipBundlePlan and leaves the reading and saving to
 * WriteClipBundle. A helper that fails has already shown its error, so callers simply return
 * false.
 */
#include "authoring/packing/manual_clip_packing.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/packing/batch_report.h"
#include "authoring/packing/clip_bundle_writer.h"
#include "authoring/packing/packing_files.h"
#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "core/files/safe_file_writer.h"
#include "core/text/file_names.h"
#include "platform/ascii_case.h"

namespace tarveny {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kOutputBases{{
    {"Accessories_Source-Bundled", "Accessories-Bundled"},
    {"Accessories_Source-Download", "Accessories-Download"},
    {"Clipart_Source-Bundled", "ClipArt-Bundled"},
    {"Clipart_Source-Download", "ClipArt-Download"},
}};
constexpr std::string_view kManualVoiceFolder = "Record Your Voice";

// Where the bundles of a clip folder go: the output base of its source root, and in it
// the folder named like the clip folder, both created.
std::optional<std::string> OutputFolderFor(const std::string& clipFolder, BatchReport& report) {
    // For the clip folder "D/Clipart_Source-Bundled/Birds" the root is "Clipart_Source-Bundled",
    // the base becomes "D/ClipArt-Bundled" and the result is "D/ClipArt-Bundled/Birds". A root not
    // in the table keeps "D" as its base, giving "D/Birds".
    const std::string sourceRoot = GetFolderPath(clipFolder);
    const std::string above = GetFolderPath(sourceRoot);
    const std::string rootName = GetFileName(sourceRoot);
    std::string base = above;
    for (const auto& [source, output] : kOutputBases) {
        if (EqualsNoCase(rootName, source)) {
            base = ResolvePathNoCase(JoinPath(above, output));
            // The comparison uses the table's spelling, not the folder's own, so it holds in
            // whatever letter case the root was found. Only this base also gets the voice folder.
            if (source == "Clipart_Source-Bundled" &&
                !CreateFolderForPacking(ResolvePathNoCase(JoinPath(base, kManualVoiceFolder)),
                                        report)) {
                return std::nullopt;
            }
        }
    }
    const std::string folder = ResolvePathNoCase(JoinPath(base, GetFileName(clipFolder)));
    if (!CreateFolderForPacking(folder, report)) {
        return std::nullopt;
    }
    return folder;
}

std::optional<std::string> SafeName(const std::string& name, BatchReport& report) {
    std::string safe = MakeWebFileName(name, PageExtensionRule::Replace);
    if (safe.empty()) {
        report.Error("Please give the clip-art a name");
        return std::nullopt;
    }
    return safe;
}

// The bytes of an optional file: empty when it does not exist, nothing (reported) when it
// exists and cannot be read.
std::optional<std::vector<uint8_t>> BytesIfPresent(const std::string& path, BatchReport& report) {
    if (!FileExists(path)) {
        return std::vector<uint8_t>();
    }
    return ReadFileForPacking(path, report);
}

void ReportUnreadable(const std::string& path, const std::string& error, BatchReport& report) {
    report.Error("Cannot read " + path + (error.empty() ? "" : ": " + error));
}

bool SaveBundle(const ClipBundle& bundle, const std::string& path, BatchReport& report) {
    if (bundle.Save(path)) {
        return true;
    }
    report.Error("Failed to save " + path);
    return false;
}

// Movies, source and path are left for the caller to fill. Version 1 means that settings files are
// not used, and the component kind keeps its default, None.
ClipBundlePlan FolderPlan(const ManualClip& clip, const std::string& sourceRoot) {
    ClipBundlePlan plan;
    plan.title = clip.name;
    plan.group = clip.group;
    plan.clipKind = clip.clipKind;
    plan.fallbackThumbnail = JoinPath(sourceRoot, "blank.jpg");
    plan.version = 1;
    return plan;
}

}  // namespace

bool PackSingleClip(const std::string& movie, const std::string& thumbnail, const ManualClip& clip,
                    BatchReport& report) {
    if (movie.empty()) {
        report.Error("Please choose the clip's movie");
        return false;
    }
    const std::optional<std::string> name = SafeName(clip.name, report);
    // The output folder is looked up only once the name is accepted, so a refused name creates no
    // folders.
    const std::optional<std::string> folder = name ? OutputFolderFor(GetFolderPath(movie), report) : std::nullopt;
    if (!folder) {
        return false;
    }
    // Both files are read before either result is tested, so that two unreadable files are both
    // reported in one go.
    std::optional<std::vector<uint8_t>> movieBytes = BytesIfPresent(movie, report);
    std::optional<std::vector<uint8_t>> thumbnailBytes = BytesIfPresent(thumbnail, report);
    if (!movieBytes || !thumbnailBytes) {
        return false;
    }
    ClipBundle bundle;
    // The header keeps the title as entered; only the file name uses the file-safe form.
    bundle.header = {1, clip.name, clip.group, clip.clipKind, ComponentKind::None};
    ClipEntry entry;
    entry.entryKind = clip.clipKind;
    entry.thumbnail = std::move(*thumbnailBytes);
    entry.movie = std::move(*movieBytes);
    bundle.entries.push_back(std::move(entry));
    return SaveBundle(bundle, JoinPath(*folder, *name + ".kvc"), report);
}

bool PackClipFolder(const std::string& folder, const ManualClip& clip, BatchReport& report) {
    if (!FolderExists(folder)) {
        report.Error("Please choose a folder of clips");
        return false;
    }
    const std::string clipFolder = WithoutTrailingSeparator(folder);
    const std::optional<std::string> name = SafeName(GetFileName(clipFolder), report);
    // The output folder is named after the folder above the clip folder:
    // "Clipart_Source-Bundled/Birds/Owls" goes to "ClipArt-Bundled/Birds/Owls.kvc". The source
    // root is therefore two levels above the clip folder, and its "blank.jpg" is the fallback.
    const std::optional<std::string> output = name ? OutputFolderFor(GetFolderPath(clipFolder), report) : std::nullopt;
    if (!output) {
        return false;
    }
    const std::vector<std::string> movies = ReadFolderContent(clipFolder).movies;
    ClipBundlePlan plan = FolderPlan(clip, GetFolderPath(GetFolderPath(clipFolder)));
    // The group is compared exactly, so "credits" in small letters still gives one bundle for the
    // whole folder.
    if (clip.group != "Credits" && clip.group != "Intros") {
        plan.movies = movies;
        plan.source = clipFolder;
        plan.path = JoinPath(*output, *name + ".kvc");
        return WriteClipBundle(plan, report);
    }
    const std::string perMovieFolder = JoinPath(*output, *name);
    if (!CreateFolderForPacking(perMovieFolder, report)) {
        return false;
    }
    // Clearing a fallback that does not exist lets a movie without a ".jpg" take an empty
    // thumbnail; left set, WriteClipBundle would refuse that bundle. The dereference relies on
    // FolderPlan having set the value.
    if (!FileExists(*plan.fallbackThumbnail)) {
        plan.fallbackThumbnail.reset();
    }
    bool written = true;
    // One plan is reused, so all these bundles share the title and group, and only the movie,
    // source and path change.
    for (const std::string& movie : movies) {
        plan.movies = {movie};
        plan.source = movie;
        plan.path = JoinPath(perMovieFolder, RemoveExtension(GetFileName(movie)) + ".kvc");
        // The call stands left of "&&" so that it runs even after an earlier failure; one failed
        // bundle makes the final result false without stopping the rest. A folder without movies
        // returns true.
        written = WriteClipBundle(plan, report) && written;
    }
    return written;
}

bool ConvertOldClip(const std::string& path, BatchReport& report) {
    std::string error;
    const std::optional<ClipBundle> bundle = ClipBundle::LoadSingleClip(path, &error);
    if (!bundle) {
        ReportUnreadable(path, error, report);
        return false;
    }
    // The old clip is fully loaded before its own path is written, and a failed load returns
    // earlier without touching the file.
    return SaveBundle(*bundle, path, report);
}

bool SaveFirstThumbnail(const std::string& bundlePath, BatchReport& report) {
    std::string error;
    const std::optional<ClipBundleSummary> summary = ClipBundleSummary::Load(bundlePath, &error);
    if (!summary) {
        ReportUnreadable(bundlePath, error, report);
        return false;
    }
    // A bundle without clips has no first entry, which counts as success, and an existing ".jpg"
    // is left alone.
    if (!summary->firstEntry) {
        return true;
    }
    const std::string target = WithExtension(bundlePath, "jpg");
    if (!WriteFileSafely(target, summary->firstEntry->thumbnail)) {
        report.Error("Failed to save " + target);
        return false;
    }
    return true;
}

}  // namespace tarveny
