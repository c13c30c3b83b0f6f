/*
 * Runs two external programs one after the other, the first making a disc image and the second
 * burning it, then decides which files outlive the burn folder. Both programs work inside that
 * folder and share bare file names, so the names below tie the steps together. A failed step ends
 * the sequence and moves what exists to the output folder.
 */
#include "output/video/video_cd_writer.h"

#include <filesystem>
#include <system_error>

#include "core/files/file_operations.h"
#include "platform/process.h"

namespace tarveny {
namespace {

constexpr const char* kMovie = "movie.mpg";
// No output names are passed to vcdimager, so these two must match the names it uses by default.
constexpr const char* kCue = "videocd.cue";
constexpr const char* kBin = "videocd.bin";

constexpr const char* kDone = "Your Video CD is successfully created.";
constexpr const char* kNoImage = "Creating Video CD failed!\nFailed to create BIN/CUE files.";

// Blocks until the program ends. Success needs a start, a normal exit and code 0.
bool RunInFolder(const std::string& program, std::vector<std::string> arguments,
                 const std::string& folder) {
    ProcessRequest request;
    request.program = program;
    request.arguments = std::move(arguments);
    request.workingFolder = folder;
    request.wait = ProcessWait::UntilFinished;
    const ProcessResult result = RunProcess(request);
    return result.started && result.exitedNormally && result.exitCode == 0;
}

// A rename does not copy, so both paths must lie on one file system; the error code overload
// reports failure instead of throwing.
bool MoveReplacing(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

}  // namespace

// The folder is taken from the member, since the parameter has been moved from by then;
// outputPath_ must therefore stay declared before outputFolder_.
VideoCdWriter::VideoCdWriter(std::string burnFolder, std::string outputPath)
    : burnFolder_(std::move(burnFolder)),
      outputPath_(std::move(outputPath)),
      outputFolder_(std::filesystem::path(outputPath_).parent_path().string()) {}

VideoCdResult VideoCdWriter::Write(const std::string& volumeLabel, bool superVideoCd,
                                   bool keepTemporaryFiles, const std::string& device,
                                   bool imageChosen) const {
    if (!MakeImage(volumeLabel, superVideoCd)) {
        KeepFiles();
        return VideoCdResult{false, kNoImage};
    }
    // No writer counts as success, because the image is the result then; only the message differs.
    if (imageChosen || device.empty()) {
        KeepFiles();
        return VideoCdResult{true, std::string(imageChosen ? "" : "No disc writer was found.\n") +
                                       "The Video CD's disc image (videocd.cue and videocd.bin) and the "
                                       "video file are in " + outputFolder_ +
                                       ": a disc burning program can write the image to a disc."};
    }
    if (!Burn(device)) {
        KeepFiles();
        return VideoCdResult{false, "Writing the Video CD failed.\nThe video file and the disc "
                                    "image are kept in " + outputFolder_ + "."};
    }
    if (keepTemporaryFiles) {
        KeepFiles();
    }
    return VideoCdResult{true, kDone};
}

bool VideoCdWriter::MakeImage(const std::string& volumeLabel, bool superVideoCd) const {
    const std::string type = superVideoCd ? "svcd" : "vcd2";
    return RunInFolder("vcdimager",
                       {"--iso-volume-label=" + volumeLabel, "--type=" + type, kMovie},
                       burnFolder_) &&
           FileExists(burnFolder_ + "/" + kCue) && FileExists(burnFolder_ + "/" + kBin);
}

bool VideoCdWriter::Burn(const std::string& device) const {
    return RunInFolder("cdrdao", {"write", "--device", device, kCue}, burnFolder_);
}

bool VideoCdWriter::KeepFiles() const {
    bool kept = MoveReplacing(burnFolder_ + "/" + kMovie, outputPath_);
    for (const char* image : {kCue, kBin}) {
        const std::string from = burnFolder_ + "/" + image;
        if (FileExists(from)) {
            // The move stands left of "&& kept" so that it is tried even after an earlier one
            // failed. An image file that was not made is skipped and does not count as a failure.
            kept = MoveReplacing(from, outputFolder_ + "/" + image) && kept;
        }
    }
    return kept;
}

}  // namespace tarveny
