/*
 * Turns designers' movies into templates and saves them for installation and download.
 * MakeTemplatesFromTree collects the movies, makes them one after another in a single reused
 * template object, and hands each success to a callback. SaveTemplateForDownload can follow: it
 * relies on the path that MakeTemplateFromMovie set in the template to find the place below the
 * root's twin.
 */
#include "authoring/packing/template_making.h"

#include <vector>

#include "authoring/packing/batch_progress.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/packing_files.h"
#include "authoring/packing/template_maker_steps.h"
#include "core/coders/file_compression.h"
#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"
#include "show/template/quintaloe_template.h"

namespace tarveny {
namespace {

// The root's twin beside it: its own name with "_Source-" as "-". Folders above it keep
// their names, so a template is never written into the source tree above the root.
std::string InstalledRootOf(const std::string& sourceRoot) {
    std::string name = GetFileName(sourceRoot);
    static const std::string kSourceMark = "_Source-";
    // For "Templates_Source-Download" the mark is found at 9 and the name becomes
    // "Templates-Download"; the search resumes behind the inserted "-". A name without the mark
    // comes back unchanged, so the twin is then the source root itself.
    for (std::size_t at = name.find(kSourceMark); at != std::string::npos; at = name.find(kSourceMark, at + 1)) {
        name.replace(at, kSourceMark.size(), "-");
    }
    return JoinPath(GetFolderPath(sourceRoot), name);
}

}  // namespace

std::string MakeTemplateFromMovie(QuintaloeTemplate& made, const std::string& moviePath) {
    std::string error = made.CreateFromMovie(moviePath);
    if (error.empty()) {
        ApplyAutomaticMakerSettings(made, moviePath);
    }
    return error;
}

bool SaveInstalledTemplate(QuintaloeTemplate& made, const std::string& path) {
    return SaveScrambledTemplate(made, path);
}

bool MaySaveTemplate(const QuintaloeTemplate& made, BatchReport& report) {
    // A card without photos has no slots to replace, so the count matters only for the other card
    // types.
    if (made.GetCardType() != kCardWithoutPhotos && made.CountActivePhotoSlots() == 0) {
        report.Error("Face card and photo card needs to have at least one replaceable image");
        return false;
    }
    return true;
}

bool SaveTemplateForDownload(QuintaloeTemplate& made, const std::string& moviePath, BatchReport& report) {
    if (!MaySaveTemplate(made, report)) {
        return false;
    }
    // Two steps up from the movie, past its category folder: "Root/Birthday/Balloons.swf" gives
    // "Root". GetPath then supplies "Birthday/Balloons.afc" below the twin.
    const std::string sourceRoot = GetFolderPath(GetFolderPath(moviePath));
    const std::string output = JoinPath(InstalledRootOf(sourceRoot), made.GetPath());
    const std::string downloadCopy = WithExtension(output, "jpg");
    // Can happen when the root's name has no "_Source-": the output then lands beside the movie,
    // and its ".jpg" copy would have the name of the preview picture that the maker reads.
    if (downloadCopy == WithExtension(moviePath, "jpg")) {
        report.Error("The template would replace its own preview picture " + downloadCopy);
        return false;
    }
    if (!CreateFolderForPacking(GetFolderPath(output), report)) {
        return false;
    }
    report.NoteWritten(output, moviePath);
    if (!SaveInstalledTemplate(made, output)) {
        report.Error("Failed to save your template " + output);
        return false;
    }
    // Reads the file just saved, so it must follow the save. When it fails, the installed template
    // stays on the disc although the result is false.
    if (!CompressFile(output, downloadCopy, kTemplateArchiveCapacity)) {
        report.Error("Failed to save compressed version.");
        return false;
    }
    return true;
}

BatchOutcome MakeTemplatesFromTree(const std::string& sourceRoot, QuintaloeTemplate& made,
                                   const AfterEachMovie& afterEachMovie, const ProgressCallback& progress,
                                   BatchReport& report) {
    const std::string root = WithoutTrailingSeparator(sourceRoot);
    if (!FolderExists(root)) {
        report.Error("The folder " + root + " does not exist");
        return BatchOutcome::Refused;
    }
    // All movies are gathered before the first is made: the progress needs their number, and files
    // written by the callback cannot change the list.
    std::vector<std::string> movies;
    for (const std::string& category : ReadFolderContent(root).subfolders) {
        const std::vector<std::string> found = ReadFolderContent(category).movies;
        movies.insert(movies.end(), found.begin(), found.end());
    }
    BatchProgress steps(progress, movies.size());
    for (const std::string& movie : movies) {
        if (!steps.Step("Making " + GetFileName(movie))) {
            return BatchOutcome::Cancelled;
        }
        // The same object is filled again for each movie, so the callback has to save or show it
        // before returning.
        const std::string error = MakeTemplateFromMovie(made, movie);
        if (!error.empty()) {
            ShowPackingError(error);
            report.Add(movie + ": " + error);
            continue;
        }
        // The callback may be left empty; calling an empty std::function would throw.
        if (afterEachMovie) {
            afterEachMovie(made, movie);
        }
    }
    steps.Finish("Done");
    report.ShowDone();
    return BatchOutcome::Done;
}

}  // namespace tarveny
