/*
 * Packs a whole source tree in two passes that share one report. ClipTreePlanner walks the tree,
 * noting the output folders and one ClipBundlePlan per bundle; PackClipSourceTree then creates
 * those folders and writes the plans in the order they were collected. The kind word in the source
 * folder's name decides which planner method runs, and that same name gives the output root. The
 * root is emptied before the planning starts, so every check that can refuse the job has to come
 * before that. Written bundles gather in one sync batch, which is flushed on cancelling as well as
 * at the normal end.
 */
#include "authoring/packing/clip_source_packing.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "authoring/packing/batch_progress.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/clip_bundle_writer.h"
#include "authoring/packing/packing_files.h"
#include "core/files/file_operations.h"
#include "core/files/file_sync_batch.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"

namespace tarveny {
namespace {

// How an accessories folder is laid out.
enum class AccessoryLayout {
    // Category folders of clip folders and movies; files directly inside are ignored.
    Categories = 1,
    // Category folders of movies, and movies.
    CategoriesAndMovies,
    // Clip folders and movies.
    Flat,
};

struct AccessoryFolder {
    std::string_view name;
    AccessoryLayout layout;
    ComponentKind kind;
};

// Names are compared exactly, letter case included, and a matched name also becomes the folder's
// name under the output root. A new component folder needs a row here; without one PlanAccessories
// reports it and skips it.
constexpr std::array<AccessoryFolder, 7> kAccessoryFolders{{
    {"Backgrounds", AccessoryLayout::Categories, ComponentKind::Background},
    {"Intros", AccessoryLayout::CategoriesAndMovies, ComponentKind::Intro},
    {"Credits", AccessoryLayout::CategoriesAndMovies, ComponentKind::Credits},
    {"Layouts", AccessoryLayout::Flat, ComponentKind::Layout},
    {"Frames", AccessoryLayout::Flat, ComponentKind::PhotoFrame},
    {"Buttons", AccessoryLayout::Flat, ComponentKind::Buttons},
    {"Fonts", AccessoryLayout::Flat, ComponentKind::Font},
}};

// A group listed here is packed as sound clips without a fallback picture, so its clips may have
// an empty thumbnail. A sound group missing from the list would count as clip-art and take the
// blank picture.
constexpr std::array<std::string_view, 5> kSoundGroups{"Animal Sound", "Crowd Sound", "Funny Sound", "Human Sound",
                                                       "Misc Sound"};
constexpr std::string_view kSourceVoiceFolder = "Record Your Voice";

// The parts of the source folder's name: the kind word before its first "_" (empty
// without one), the suffix after its first "-" (the whole name without one).
struct SourceName {
    std::string kindWord;
    std::string suffix;
};

// Both searches take the first match: "Accessories_Source-Download" has "_" at 11 and "-" at 18,
// giving "Accessories" and "Download". "Clipart_A-B-C" gives the suffix "B-C", and
// "Clipart_Birds", which has no dash, keeps the whole name as its suffix.
SourceName SplitSourceName(const std::string& name) {
    const std::size_t underscore = name.find('_');
    const std::size_t dash = name.find('-');
    return {underscore == std::string::npos ? std::string() : name.substr(0, underscore),
            dash == std::string::npos ? name : name.substr(dash + 1)};
}

ClipKind ClipKindOfGroup(const std::string& group) {
    for (std::string_view sound : kSoundGroups) {
        if (group == sound) {
            return ClipKind::SoundClip;
        }
    }
    return group == "Speech Bubble" ? ClipKind::SpeechBubble : ClipKind::ClipArt;
}

// Collects the bundles of a source tree before any is written, so that progress knows
// their number.
class ClipTreePlanner {
public:
    // The report is held by reference and must outlive the planner; the strings are the planner's
    // own.
    ClipTreePlanner(std::string root, std::string title, std::string blankPicture, BatchReport& report)
        : root_(std::move(root)), title_(std::move(title)), blankPicture_(std::move(blankPicture)), report_(report) {}

    void PlanAccessories(const FolderContent& source) {
        for (const std::string& folder : source.subfolders) {
            const std::string name = RemoveExtension(GetFileName(folder));
            const AccessoryFolder* accessory = FindAccessoryFolder(name);
            if (accessory == nullptr) {
                report_.Add("No component kind for the folder " + folder + ": nothing packed");
                continue;
            }
            PlanAccessoryFolder(folder, JoinPath(root_, name), *accessory);
        }
    }

    void PlanClipArt(const FolderContent& source) {
        // This folder is created in the output whether or not the source has one; this line plans
        // no bundle for it.
        folders_.push_back(JoinPath(root_, kSourceVoiceFolder));
        for (const std::string& folder : source.subfolders) {
            const std::string group = RemoveExtension(GetFileName(folder));
            const ClipKind kind = ClipKindOfGroup(group);
            // With no fallback a sound clip lacking a ".jpg" gets an empty thumbnail. For the
            // other kinds the blank picture is named, so WriteClipBundle reports a missing
            // thumbnail if that file is absent too.
            const std::optional<std::string> fallback =
                kind == ClipKind::SoundClip ? std::nullopt : std::optional<std::string>(blankPicture_);
            const std::string output = JoinPath(root_, group);
            folders_.push_back(output);
            PlanClipsAndMovies(ReadFolderContent(folder), output, {group, kind, ComponentKind::None, fallback});
        }
    }

    const std::vector<std::string>& Folders() const { return folders_; }
    const std::vector<ClipBundlePlan>& Bundles() const { return bundles_; }

private:
    // What the bundles of one folder share.
    struct Shared {
        std::string group;
        ClipKind clipKind;
        ComponentKind componentKind;
        std::optional<std::string> fallback;
    };

    // The pointer refers to the constant table, so it stays valid for the whole run; null means
    // that no row has this name.
    static const AccessoryFolder* FindAccessoryFolder(const std::string& name) {
        for (const AccessoryFolder& folder : kAccessoryFolders) {
            if (name == folder.name) {
                return &folder;
            }
        }
        return nullptr;
    }

    // The layout decides how deep the walk goes. In "Backgrounds", the clip folder "Nature/Lake"
    // becomes "Backgrounds/Nature/Lake.qvc" with the group "Nature"; in "Layouts", the clip folder
    // "Sky" becomes "Layouts/Sky.qvc" with an empty group, as there is no category to name it.
    void PlanAccessoryFolder(const std::string& folder, const std::string& output, const AccessoryFolder& accessory) {
        folders_.push_back(output);
        const FolderContent content = ReadFolderContent(folder);
        const Shared flat{"", ClipKind::ClipArt, accessory.kind, blankPicture_};
        if (accessory.layout == AccessoryLayout::Flat) {
            PlanClipsAndMovies(content, output, flat);
            return;
        }
        for (const std::string& category : content.subfolders) {
            const std::string name = GetFileName(category);
            const std::string categoryOutput = JoinPath(output, name);
            // Added after its parent, so the list can be created from front to back.
            folders_.push_back(categoryOutput);
            const FolderContent categoryContent = ReadFolderContent(category);
            const Shared shared{name, ClipKind::ClipArt, accessory.kind, blankPicture_};
            if (accessory.layout == AccessoryLayout::Categories) {
                PlanClipsAndMovies(categoryContent, categoryOutput, shared);
            } else {
                // Only the category's movies are used for this layout; folders inside the category
                // are passed over.
                PlanMovies(categoryContent.movies, categoryOutput, shared);
            }
        }
        if (accessory.layout == AccessoryLayout::CategoriesAndMovies) {
            PlanMovies(content.movies, output, flat);
        }
    }

    // Clip folders are planned before loose movies, which fixes the order of the progress steps
    // and of the writing. A clip folder without movies still gets a plan and a step, though
    // WriteClipBundle makes no bundle from it.
    void PlanClipsAndMovies(const FolderContent& content, const std::string& output, const Shared& shared) {
        for (const std::string& clipFolder : content.subfolders) {
            Plan(ReadFolderContent(clipFolder).movies, clipFolder, output, shared);
        }
        PlanMovies(content.movies, output, shared);
    }

    void PlanMovies(const std::vector<std::string>& movies, const std::string& output, const Shared& shared) {
        for (const std::string& movie : movies) {
            Plan({movie}, movie, output, shared);
        }
    }

    // One bundle named after its source, the clip folder or the movie.
    void Plan(std::vector<std::string> movies, const std::string& source, const std::string& output,
              const Shared& shared) {
        // The version is left at the plan's default, the newest one, so the clips' settings files
        // are used. Only the last part of the source path names the bundle, and its extension is
        // replaced by ".qvc".
        ClipBundlePlan plan;
        plan.movies = std::move(movies);
        plan.source = source;
        plan.path = JoinPath(output, RemoveExtension(GetFileName(source)) + ".qvc");
        plan.title = title_;
        plan.group = shared.group;
        plan.clipKind = shared.clipKind;
        plan.componentKind = shared.componentKind;
        plan.fallbackThumbnail = shared.fallback;
        bundles_.push_back(std::move(plan));
    }

    std::string root_;
    std::string title_;
    std::string blankPicture_;
    BatchReport& report_;
    std::vector<std::string> folders_;
    std::vector<ClipBundlePlan> bundles_;
};

}  // namespace

std::string ClipPackingOutputRoot(const std::string& sourceFolder) {
    // A trailing separator is removed first, so that the last part of the path is the folder's
    // name.
    const std::string folder = WithoutTrailingSeparator(sourceFolder);
    const SourceName name = SplitSourceName(GetFileName(folder));
    return ResolvePathNoCase(JoinPath(GetFolderPath(folder), name.kindWord + "-" + name.suffix));
}

BatchOutcome PackClipSourceTree(const std::string& sourceFolder, const std::string& title,
                                const ProgressCallback& progress, BatchReport& report) {
    const std::string folder = WithoutTrailingSeparator(sourceFolder);
    if (!FolderExists(folder)) {
        report.Error("The folder " + folder + " does not exist");
        return BatchOutcome::Refused;
    }
    const std::string kindWord = SplitSourceName(GetFileName(folder)).kindWord;
    const bool accessories = kindWord == "Accessories";
    // This test stands before the root is worked out and emptied, so a folder with another kind
    // word costs no existing output. The outcome is Done, not Refused, and the report carries the
    // reason.
    if (!accessories && kindWord != "Clipart") {
        report.Add("The folder name " + GetFileName(folder) +
                   " names no kind to pack (\"Accessories_...\" or \"Clipart_...\"): nothing packed");
        report.ShowDone();
        return BatchOutcome::Done;
    }
    const std::string root = ClipPackingOutputRoot(folder);
    // The order of the tests matters: when the root holds the source, EmptyFolder must not run, as
    // it would delete the clips about to be packed. A root that does not exist yet needs no
    // emptying and is created below.
    if (FolderHolds(root, folder) || (FolderExists(root) && !EmptyFolder(root))) {
        report.Error("Refused: cannot empty " + root + " safely");
        return BatchOutcome::Refused;
    }
    // The blank picture lies beside the source folder, not inside it.
    ClipTreePlanner planner(root, title, JoinPath(GetFolderPath(folder), "blank.jpg"), report);
    const FolderContent source = ReadFolderContent(folder);
    if (accessories) {
        planner.PlanAccessories(source);
    } else {
        planner.PlanClipArt(source);
    }
    CreateFolderForPacking(root, report);
    for (const std::string& output : planner.Folders()) {
        CreateFolderForPacking(output, report);
    }
    // The output was emptied: no earlier bundle needs keeping whole, so the bundles reach
    // the disc together at the end.
    FileSyncBatch written;
    // The step total is the number of plans, which is why planning has to be finished before the
    // first bundle is written.
    BatchProgress steps(progress, planner.Bundles().size());
    for (const ClipBundlePlan& plan : planner.Bundles()) {
        // On cancelling, the bundles written so far stay. They were written without waiting for
        // the disc, so they still have to be synced before returning.
        if (!steps.Step("Packing " + GetFileName(plan.path))) {
            SyncPackedFiles(written, report);
            return BatchOutcome::Cancelled;
        }
        report.NoteWritten(plan.path, plan.source);
        // A bundle that fails is reported by WriteClipBundle itself, and the loop goes on with the
        // next plan.
        WriteClipBundle(plan, report, &written);
    }
    // Syncing comes before "Done" is shown, so that the message does not run ahead of the disc.
    SyncPackedFiles(written, report);
    steps.Finish("Done");
    report.ShowDone();
    return BatchOutcome::Done;
}

}  // namespace tarveny
