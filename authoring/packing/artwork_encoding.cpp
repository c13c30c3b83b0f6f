/*
 * Writes a scrambled copy of each file with a known plain extension to the same relative place in
 * a folder beside the source. EncodeArtwork checks the folders before it writes, then filters the
 * listing and takes one progress step per file. A file that fails is recorded in the report and
 * the run goes on with the next.
 */
#include "authoring/packing/artwork_encoding.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "authoring/packing/batch_progress.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/packing_files.h"
#include "core/coders/file_scrambler.h"
#include "core/files/file_operations.h"
#include "core/files/folder_listing.h"
#include "core/files/path_names.h"

namespace tarveny {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kEncodedExtensions{{
    {"aft", "afc"},
    {"ap3", "ac3"},
    {"qvc", "kvc"},
}};

// An empty result means that the file is not to be encoded; EncodeArtwork filters by it.
std::string_view EncodedExtension(const std::string& path) {
    const std::string extension = GetExtension(path);
    for (const auto& [plain, encoded] : kEncodedExtensions) {
        if (extension == plain) {
            return encoded;
        }
    }
    return {};
}

}  // namespace

std::string EncodedArtworkFolder(const std::string& sourceFolder) {
    return JoinPath(GetFolderPath(WithoutTrailingSeparator(sourceFolder)), "Zevudid_EZ_Eraduva");
}

BatchOutcome EncodeArtwork(const std::string& sourceFolder, const ProgressCallback& progress, BatchReport& report) {
    const std::string folder = WithoutTrailingSeparator(sourceFolder);
    const std::string output = EncodedArtworkFolder(folder);
    if (!FolderExists(folder) || FolderHolds(output, folder)) {
        report.Error("Refused to encode " + folder);
        return BatchOutcome::Refused;
    }
    std::vector<std::string> files;
    ListFolderEntries(folder, "*.*", SubfolderHandling::Recurse, files);
    // Filtered before BatchProgress is made, so that the step count covers only files that will be
    // encoded.
    std::erase_if(files, [](const std::string& file) { return EncodedExtension(file).empty(); });
    BatchProgress steps(progress, files.size());
    for (const std::string& file : files) {
        if (!steps.Step("Encoding " + GetFileName(file))) {
            return BatchOutcome::Cancelled;
        }
        // Keeps the leading separator: for folder "C:/art", "C:/art/x/a.aft" leaves "/x/a.aft",
        // which is appended to the output folder and ends in ".afc".
        const std::string below = file.substr(folder.size());
        const std::string target = RemoveExtension(output + below) + "." + std::string(EncodedExtension(file));
        report.NoteWritten(target, file);
        if (!CreateFolderForPacking(GetFolderPath(target), report)) {
            continue;
        }
        if (!ScrambleFile(file, target)) {
            report.Add("Cannot encode " + file + " into " + target);
        }
    }
    steps.Finish("Done");
    if (!report.IsEmpty()) {
        report.ShowDone();
    }
    return BatchOutcome::Done;
}

}  // namespace tarveny
