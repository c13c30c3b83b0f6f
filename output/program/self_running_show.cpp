/*
 * Turns a show into one program file in steps: a compressed export to a movie, its conversion into
 * a package folder, and a build that puts the package behind the viewer program. The steps hand
 * their results on through fixed names in the scratch folder, so two runs must not overlap. A step
 * runs only if the one before it succeeded, and the result tells the caller which stage failed.
 */
#include "output/program/self_running_show.h"

#include <filesystem>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "core/files/safe_file_writer.h"
#include "core/package/movie_packager.h"
#include "core/package/show_output_settings.h"
#include "output/settings/compressed_export_options.h"
#include "platform/folders.h"
#include "show/document/quintaloe_doc.h"

namespace tarveny {
namespace {

// Replaces the file's permissions with 755: the owner may also write, everyone may read and run.
// The error code overload turns a failure into false instead of an exception.
bool MakeExecutable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(path,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    return !error;
}

SelfRunningResult PackageExportedMovie(QuintaloeDoc& show, int32_t kind,
                                       ShowOutputSettings& settings, const std::string& finalPath) {
    const std::string scratch = GetScratchFolder();
    const std::string packageFolder = JoinPath(scratch, "arc");
    std::error_code error;
    std::filesystem::create_directories(packageFolder, error);
    if (error || !show.WriteExportedAnimFromSwf(JoinPath(scratch, "qvmovie.swf"),
                                                JoinPath(packageFolder, "qvmovie.eam"))) {
        return SelfRunningResult::MovieFileFailed;
    }
    // The id must be set before the build, which packs these settings. It changes the caller's
    // record.
    settings.MakeShowId(show.GetRandom());
    const std::string built = JoinPath(scratch, GetFileName(finalPath));
    MoviePackager packager;
    // Built in the scratch folder first and copied afterwards, so a failed build leaves an
    // existing program at the final path untouched.
    const bool made = packager.Build(SelfRunningViewerPath(), packageFolder, built, kind, scratch,
                                     "", "", settings) &&
                      CopyFileSafely(built, finalPath) && MakeExecutable(finalPath);
    return made ? SelfRunningResult::Made : SelfRunningResult::BuildFailed;
}

}  // namespace

std::string SelfRunningPath(const std::string& outputPath) {
    return RemoveExtension(outputPath) + ".run";
}

std::string SelfRunningViewerPath() {
    return JoinPath(JoinPath(ShippedContentFolder(), "CDTools"), "tarveny-viewer.run");
}

SelfRunningResult MakeSelfRunningShow(QuintaloeDoc& show, int32_t kind,
                                      const CompressionSettings& values,
                                      ShowOutputSettings& settings, const std::string& finalPath,
                                      const ProgressCallback& progress) {
    ClearScratchFolder();
    const std::string movie = JoinPath(GetScratchFolder(), "qvmovie.swf");
    SelfRunningResult result = SelfRunningResult::ExportFailed;
    // A failed or stopped export skips the packaging and keeps the initial ExportFailed.
    if (show.ExportMovie(movie, CompressedExportOptions(values), progress)) {
        result = PackageExportedMovie(show, kind, settings, finalPath);
    }
    ClearScratchFolder();
    return result;
}

}  // namespace tarveny
