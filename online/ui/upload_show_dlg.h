#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/package/compression_settings.h"
#include "online/show_upload_flow.h"
#include "platform/msvc_random.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

class CPictureCheck;
class OnlineSessionService;

// "Make show available online": exports the open show into the scratch folder (movie, page,
// picture; reused while the name and compression stay) and sends the three files by FTP to
// the hosted account (after signing in) or to the user's own site, the web player beside
// them when the site has none. Preview plays the exported movie; the compression and FTP
// settings dialogs tune the export and the sites; Organize signs in and starts the
// online-show manager. Timer 23 steps the upload, 144 the Organize sign-in, 442 shows the
// compression tip once.
class CUploadShowDlg final : public CAppDialog {
public:
    static constexpr int32_t kTemplateId = 390;
    static constexpr int32_t kUploadTimer = 23;
    static constexpr int32_t kOrganizeTimer = 144;
    static constexpr int32_t kTipTimer = 442;
    enum class Destination { Hosted = 1, OwnSite };
    enum class State { Idle = 1, Exporting, SigningIn, Uploading, Organizing };

    explicit CUploadShowDlg(QWidget* parent,
                            InternetSessionOptions options = OnlineSessionOptions());
    ~CUploadShowDlg() override;

    const std::string& GetShowName() const { return showName_; }
    Destination GetDestination() const { return destination_; }
    State GetState() const { return state_; }
    // The export files' path without its extension.
    std::string LocalBase() const;
    // The "At:" label's text.
    std::string AtText() const;
    ShowUploadFlow& GetFlow() { return flow_; }

    void OnCommand(int32_t id, int32_t code) override;
    void Apply() override;
    void UpdateControls() override;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnTimer(int32_t id) override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;

private:
    void ReadSettings();
    void WriteSettings() const;
    // The e-card server of the document; "none" when it has none.
    std::string ECardServer() const;
    bool HasECardServer() const;

    void OnStartUpload();
    void OnPreview();
    void OnCompression();
    void OnFtpSettings();
    void OnPassiveSettings();
    void OnOrganize();
    void OnOpenWebPage();
    void OnCancelJob();
    // The start of an upload or a preview: takes the dialog's values, exports on the worker
    // when the files are stale with the progress shown (a failure is reported), and loads
    // the show again for the page. done(true) when the files are ready.
    void ExportForJob(std::function<void(bool exported)> done);
    // After the export: the sign-in of a hosted upload, or the transfer to one's own site.
    void StartJobAfterExport();
    void RemoveExportFiles() const;

    void StepSignIn(bool organizing);
    void StartTransfer();
    void StepTransfer();
    bool AskOverwrite();
    void EndJob();
    void ReportSuccess();
    void UpdateBusyPictures();

    InternetSessionOptions options_;
    ShowUploadFlow flow_;
    std::unique_ptr<OnlineSessionService> session_;
    MsvcRandom random_;
    std::string showName_;
    std::string exportedName_;
    bool exported_ = false;
    bool cancelled_ = false;
    bool inTimer_ = false;
    Destination destination_ = Destination::Hosted;
    State state_ = State::Idle;
    CompressionSettings compression_;
    std::string ownSite_;
    std::string ownUser_;
    std::string ownPassword_;
    std::string ownFolder_;
    bool ownPassive_ = true;
    bool hostedPassive_ = true;
    int32_t signInRefreshes_ = 0;
    int32_t organizeRefreshes_ = 0;
    CPictureCheck* hostedCheck_ = nullptr;
    CPictureCheck* ownSiteCheck_ = nullptr;
};

}  // namespace tarveny
