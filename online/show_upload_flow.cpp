/*
 * Drives one show upload as a state machine over an FtpJobRunner, one job at a time. Start keeps
 * the plan and begins the connection; the owner then calls Tick until it returns something other
 * than Step::Working. Tick polls the job and hands its result to Advance, which picks the next job
 * by the current state and records it through Next. Each end drops the runner and returns to
 * State::Idle, so the next Start is accepted and gets a fresh runner.
 */
#include "online/show_upload_flow.h"

#include <algorithm>
#include <filesystem>

#include "platform/prompt_service.h"

namespace tarveny {
namespace {

constexpr char kUploadTransferFailure[] = "Failed to transfer file to host server";
constexpr char kUploadPlayerFolder[] = "ruffle";
constexpr char kUploadPlayerScript[] = "ruffle.js";

// The web player's files, the script last: a listed script means a whole player.
std::vector<std::string> PlayerFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // The script is left out here because it is appended after the sort; taken here as well,
        // it would be sent twice and too early. A folder with b.wasm, ruffle.js and a.js gives
        // a.js, b.wasm, ruffle.js. Subfolders are not entered.
        if (entry.is_regular_file(error) && entry.path().filename() != kUploadPlayerScript) {
            files.push_back(entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    files.push_back(kUploadPlayerScript);
    return files;
}

}  // namespace

ShowUploadFlow::ShowUploadFlow(InternetSessionOptions options) : options_(std::move(options)) {}

ShowUploadFlow::~ShowUploadFlow() = default;

bool ShowUploadFlow::Start(ShowUploadPlan plan) {
    if (IsBusy()) {
        return false;
    }
    plan_ = std::move(plan);
    errorText_.clear();
    runner_ = std::make_unique<FtpJobRunner>(options_);
    progressText_ = "Uploading show file";
    // The login is the first job. If it cannot even be started, Next has already put the flow back
    // to idle with an error text, and Start returns false.
    return Next(State::Connect, runner_->StartConnect(plan_.login)) == Step::Working;
}

ShowUploadFlow::Step ShowUploadFlow::Tick() {
    if (state_ == State::Idle) {
        return Step::Failed;
    }
    switch (runner_->Poll()) {
        case FtpJobRunner::Status::Succeeded:
            return Advance(true);
        case FtpJobRunner::Status::Failed:
            return Advance(false);
        default:
            return Step::Working;
    }
}

ShowUploadFlow::Step ShowUploadFlow::Advance(bool succeeded) {
    switch (state_) {
        case State::Connect:
        case State::ChangeFolder:
            return AfterLogin(succeeded);
        case State::CheckExisting:
            return succeeded ? AfterExistingChecked() : Fail(kUploadTransferFailure);
        case State::UploadMovie:
            return succeeded ? Next(State::CheckMovieListed,
                                    runner_->StartEntryExists(plan_.remoteName + ".swf"))
                             : Fail(kUploadTransferFailure);
        case State::CheckMovieListed:
            // The listing decides, not the transfer's own result: an upload reported as successful
            // whose name is missing from the folder ends here, and so does a listing that failed.
            if (!succeeded || !runner_->EntryFound()) {
                return Fail(std::string(kUploadTransferFailure) + ". Check your " +
                            (plan_.hosted ? "Tarveny Online" : "FTP site") + " disk quota");
            }
            return StartUpload(State::UploadPage, ".html", "Uploading html file");
        case State::UploadPage:
            return succeeded
                       ? StartUpload(State::UploadPicture, ".jpg", "Uploading preview file")
                       : Fail(kUploadTransferFailure);
        case State::UploadPicture:
            return succeeded ? AfterPicture() : Fail(kUploadTransferFailure);
        case State::EnterPlayerFolder:
            return AfterPlayerFolder(succeeded);
        case State::MakePlayerFolder:
            return succeeded ? Next(State::EnterNewPlayerFolder,
                                    runner_->StartChangeDirectory(kUploadPlayerFolder))
                             : Fail(kUploadTransferFailure);
        case State::EnterNewPlayerFolder:
            return succeeded ? StartNextPlayerFile() : Fail(kUploadTransferFailure);
        case State::CheckPlayer:
            // A failed check is not fatal here: it counts as a missing player, and the files are
            // sent.
            if (succeeded && runner_->EntryFound()) {
                return End(Step::Uploaded);
            }
            return StartNextPlayerFile();
        case State::UploadPlayer:
            return succeeded ? StartNextPlayerFile() : Fail(kUploadTransferFailure);
        case State::Idle:
            break;
    }
    return Step::Failed;
}

// Serves both Connect and ChangeFolder, so state_ tells which job ended. With the folder "shows"
// the first call starts the folder change and the second the check for an existing show; with an
// empty folder the first call goes straight to the check.
ShowUploadFlow::Step ShowUploadFlow::AfterLogin(bool succeeded) {
    if (!succeeded) {
        return Fail(state_ == State::Connect ? "Failed to connect to host server"
                                             : "Failed to change directory to " + plan_.folder);
    }
    if (state_ == State::Connect && !plan_.folder.empty()) {
        return Next(State::ChangeFolder, runner_->StartChangeDirectory(plan_.folder));
    }
    return Next(State::CheckExisting, runner_->StartEntryExists(plan_.remoteName + ".swf"));
}

ShowUploadFlow::Step ShowUploadFlow::AfterExistingChecked() {
    if (runner_->EntryFound() && !AskOverwrite()) {
        return End(Step::Declined);
    }
    return StartUpload(State::UploadMovie, ".swf", "Uploading show file");
}

ShowUploadFlow::Step ShowUploadFlow::AfterPicture() {
    if (plan_.webPlayerFolder.empty()) {
        return End(Step::Uploaded);
    }
    progressText_ = "Uploading web player";
    return Next(State::EnterPlayerFolder, runner_->StartChangeDirectory(kUploadPlayerFolder));
}

// A failed folder change is taken to mean that the folder is missing, so it is created and then
// entered. A new folder has no script to look for, so that path skips the check and starts
// sending.
ShowUploadFlow::Step ShowUploadFlow::AfterPlayerFolder(bool entered) {
    if (!entered) {
        return Next(State::MakePlayerFolder, runner_->StartMakeDirectory(kUploadPlayerFolder));
    }
    return Next(State::CheckPlayer, runner_->StartEntryExists(kUploadPlayerScript));
}

ShowUploadFlow::Step ShowUploadFlow::StartUpload(State state, const std::string& extension,
                                                 const char* text) {
    progressText_ = text;
    return Next(state, runner_->StartUpload(plan_.localBase + extension,
                                            plan_.remoteName + extension));
}

// Called to begin the player and again after each of its files; the state tells the two apart. Any
// state but UploadPlayer builds the list and starts at 0, and Next then sets UploadPlayer, so
// later calls carry on. With 3 files the fourth call finds the index 3 equal to the size and ends
// as uploaded.
ShowUploadFlow::Step ShowUploadFlow::StartNextPlayerFile() {
    if (state_ != State::UploadPlayer) {
        playerFiles_ = PlayerFiles(plan_.webPlayerFolder);
        nextPlayerFile_ = 0;
    }
    if (nextPlayerFile_ == playerFiles_.size()) {
        return End(Step::Uploaded);
    }
    const std::string& name = playerFiles_[nextPlayerFile_++];
    return Next(State::UploadPlayer,
                runner_->StartUpload(plan_.webPlayerFolder + "/" + name, name));
}

ShowUploadFlow::Step ShowUploadFlow::Next(State state, bool started) {
    state_ = state;
    return started ? Step::Working : Fail(kUploadTransferFailure);
}

bool ShowUploadFlow::AskOverwrite() const {
    if (overwriteQuestion_) {
        return overwriteQuestion_();
    }
    return Prompt({PromptKind::Question, kOverwriteQuestion, PromptButtons::YesNo}) == PromptAnswer::Yes;
}

ShowUploadFlow::Step ShowUploadFlow::Fail(const std::string& text) {
    End(Step::Failed);
    errorText_ = text;
    return Step::Failed;
}

ShowUploadFlow::Step ShowUploadFlow::End(Step step) {
    runner_.reset();
    state_ = State::Idle;
    return step;
}

// Cancelling a running upload leaves the error text empty, since Start cleared it. On an idle flow
// there is no runner to abort, and nothing changes.
void ShowUploadFlow::Cancel() {
    if (runner_ != nullptr) {
        runner_->RequestAbort();
    }
    End(Step::Failed);
}

// A Percent() of 45 gives 0.45; without a runner the result is 0.
float ShowUploadFlow::GetFraction() const {
    return runner_ != nullptr ? static_cast<float>(runner_->Percent()) / 100.0f : 0.0f;
}

void ShowUploadFlow::WaitForActivity(std::chrono::milliseconds limit) const {
    if (runner_ != nullptr) {
        runner_->WaitForEnd(limit);
    }
}

}  // namespace tarveny
