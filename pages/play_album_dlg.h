#pragma once

#include <memory>
#include <string>

#include "ui/dialogs/page_dialog.h"
#include "ui/services/player_page_services.h"

namespace tarveny {

class CShockwaveFlash;
class OnlineSessionService;

// The player page (page 5): plays the current show's movie from its file, fitted into the
// page at most at its design size, with play, stop and full size; leads to editing, to
// e-mail sending through the online account and to the output features, and back to
// where the user came from. While the player shows, the show lives only in its file: each
// activation empties the document's template, and every way out reloads the show.
class CPlayAlbumDlg final : public CPageDialog, public PlayerPageServices {
public:
    static constexpr int32_t kSignInTimerId = 4;
    static constexpr int32_t kSignInMilliseconds = 100;

    explicit CPlayAlbumDlg(QWidget* mainWindow);
    ~CPlayAlbumDlg() override;

    // PlayerPageServices
    void SetPlayMode(const std::string& showPath) override;
    bool SetPreviewMode(const std::string& moviePath, const std::string& title) override;
    void SetBackPage(int32_t index) override { backPage_ = index; }

    std::string GetTitle() const override { return "Play Show"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnDestroyPage() override;
    void OnCommand(int32_t id, int32_t code) override;
    void OnTimer(int32_t id) override;

    // Loads the show's movie (or the preview's) and plays it; a show whose movie cannot be
    // read is reported and the player is blanked.
    void LoadMovie();
    // After the page was shown (and the show's movie built when it had none): the template
    // emptied, the server settings read and the movie loaded.
    void PlayActivatedShow();
    void OnStop();
    void OnBack();
    void OnEdit();
    void OnPlayFullSize();
    void OnSendByEmail();
    // Ends the e-mail sign-in under way (its Cancel, or the window's close).
    void CancelSignIn();
    // "Make HTML files": the web export of the show playing.
    // Reloads the played show from its file for an output dialog; false, said, when it fails.
    bool ReloadShowForOutput();
    void OnMakeWebFiles();
    // Stops the movie, loads the show from its file and runs the upload dialog.
    void OnUploadOnline();
    // The program (1937) or screen saver (1378) making.
    void OnMakeSelfRunningShow(int32_t buttonId);
    bool IsPlayMode() const { return playMode_; }
    int32_t GetBackPage() const { return backPage_; }
    CShockwaveFlash* GetFlash() const { return flash_; }

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void GoToPage(int32_t index, bool activate);
    void StepSignIn();
    // Gives the e-card page the signed-in account's credits and unlimited flag.
    void HandOverAccount();
    void OpenOutput(int32_t buttonId);
    bool IsButtonOffered(int32_t buttonId) const;
    void UpdateButtons(bool busy);

    CShockwaveFlash* flash_ = nullptr;
    std::unique_ptr<OnlineSessionService> session_;
    bool playMode_ = true;
    std::string showPath_;
    std::string moviePath_;
    std::string movieTitle_;
    int32_t backPage_ = 0;
    int32_t updateCount_ = 0;
    bool inTimer_ = false;
};

}  // namespace tarveny
