#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/ftp_job_runner.h"

namespace tarveny {

// What one upload sends and where.
struct ShowUploadPlan {
    FtpLogin login;
    // Entered after the login; empty: the login folder.
    std::string folder;
    // The export files are this path with ".swf", ".html" and ".jpg".
    std::string localBase;
    // The remote names are this name with the same extensions.
    std::string remoteName;
    // The web player's local folder, sent as "ruffle/" beside the page when the site
    // lacks "ruffle/ruffle.js"; empty: none is sent.
    std::string webPlayerFolder;
    // The hosted account (its name in the quota message), else the user's own site.
    bool hosted = false;
};

// The FTP part of the upload dialog, stepped once per tick of its timer: log in, enter the
// folder, ask before replacing a show of the same name, send the movie and check that the
// server lists it (else the quota message, and nothing more is sent), send the page and
// the picture, then the web player when the site has none. Every transfer runs on the
// FtpJobRunner's worker; the question comes between jobs, through the owner's question
// (the prompt service by default). A failure keeps its message for the owner to show once
// its job has ended; a declined overwrite ends silently.
class ShowUploadFlow {
public:
    enum class Step { Working = 1, Uploaded, Failed, Declined };
    static constexpr const char* kOverwriteQuestion = "Show with the same name already exist.\nOverwrite?";
    // Asked before a show of the same name is replaced; true replaces it.
    using OverwriteQuestion = std::function<bool()>;

    explicit ShowUploadFlow(InternetSessionOptions options = OnlineSessionOptions());
    ~ShowUploadFlow();
    ShowUploadFlow(const ShowUploadFlow&) = delete;
    ShowUploadFlow& operator=(const ShowUploadFlow&) = delete;

    bool Start(ShowUploadPlan plan);
    Step Tick();
    void SetOverwriteQuestion(OverwriteQuestion question) { overwriteQuestion_ = std::move(question); }
    // What the last Failed step failed on; empty after any other end.
    const std::string& GetErrorText() const { return errorText_; }
    bool IsBusy() const { return state_ != State::Idle; }
    // Ends the upload under way; the worker is aborted and joined.
    void Cancel();

    // Of the file under way: 0 to 1, and what is sent.
    float GetFraction() const;
    const std::string& GetProgressText() const { return progressText_; }

    // Waits at most the limit for the job under way; for tests.
    void WaitForActivity(std::chrono::milliseconds limit) const;

private:
    enum class State {
        Idle = 1,
        Connect,
        ChangeFolder,
        CheckExisting,
        UploadMovie,
        CheckMovieListed,
        UploadPage,
        UploadPicture,
        EnterPlayerFolder,
        MakePlayerFolder,
        EnterNewPlayerFolder,
        CheckPlayer,
        UploadPlayer,
    };

    Step Advance(bool succeeded);
    Step AfterLogin(bool succeeded);
    Step AfterExistingChecked();
    Step AfterPicture();
    Step AfterPlayerFolder(bool entered);
    Step StartUpload(State state, const std::string& extension, const char* text);
    Step StartNextPlayerFile();
    Step Next(State state, bool started);
    bool AskOverwrite() const;
    Step Fail(const std::string& text);
    Step End(Step step);

    InternetSessionOptions options_;
    std::unique_ptr<FtpJobRunner> runner_;
    ShowUploadPlan plan_;
    State state_ = State::Idle;
    std::string progressText_;
    std::string errorText_;
    OverwriteQuestion overwriteQuestion_;
    std::vector<std::string> playerFiles_;
    size_t nextPlayerFile_ = 0;
};

}  // namespace tarveny
