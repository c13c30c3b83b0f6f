#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/package/compression_settings.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// "Make HTML files": exports the open show as files for a web site into a folder the user
// chooses: the compressed movie (<name>.swf), the page that plays it (<name>.html), a
// thumbnail (<name>.jpg) and the web player the page loads (ruffle/). The name is cleaned
// for a web server when its editing ends; "Here" tunes the compression, whose values (the
// profile section "CompressShowMakeHTML") are stored when the dialog closes, however it
// closes.
//
// The export runs in the dialog's busy mode with its own Cancel, which stops it quietly.
// Success asks whether to open the folder and closes the dialog with OK; a failure says so
// and keeps the dialog open with its values.
class CMakeHtmlDlg final : public CAppDialog {
  public:
    // Shows the compression tip once the dialog is on the screen.
    static constexpr int32_t kCompressionTipTimer = 213;

    CMakeHtmlDlg(QWidget* parent, const std::string& fileName, const std::string& targetFolder);

    const std::string& GetFileName() const { return fileName_; }
    const std::string& GetTargetFolder() const { return targetFolder_; }
    const CompressionSettings& GetCompression() const { return compression_; }

    // Reads the controls and cleans the file name for a web server.
    void Apply() override;
    void UpdateControls() override;
    void OnCommand(int32_t id, int32_t code) override;
    void OnTimer(int32_t id) override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;

  private:
    void UpdateOkButton();
    void OnBrowse();
    void OnModifyCompression();
    void OnCancelExport();
    void ShowCompressionTip();
    // The export into the target folder; true when every file was written.
    // done(true) once the files were written, not cancelled.
    void Export(const std::string& moviePath, std::function<void(bool exported)> done);
    void Close(int32_t result);

    std::string fileName_;
    std::string targetFolder_;
    CompressionSettings compression_;
    bool exporting_ = false;
    bool cancelled_ = false;
};

}  // namespace tarveny
