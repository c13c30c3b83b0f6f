#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/package/compression_settings.h"
#include "core/package/show_output_settings.h"
#include "output/program/self_running_show.h"
#include "ui/dialogs/app_dialog.h"

namespace tarveny {

// What tells the program dialog and the screen saver dialog apart: their layout, profile
// sections and the ids of the controls they share in kind.
struct SelfRunningDialogKind {
    int32_t templateId;
    int32_t helpContext;
    const char* caption;
    // "Exe" or "ScreenSaver": "Path" and "FileName" of the output path.
    const char* pathSection;
    const char* compressionSection;
    const char* settingsSection;
    int32_t pathEditId;
    int32_t browseButtonId;
    int32_t settingsButtonId;
};

// The part the program and screen saver dialogs share: the output path with its Browse
// (".run" files), the compression values with "Here", the branding record with "Settings",
// and the making itself in busy mode with its own Cancel, which stops the export quietly.
// The record and the values are stored however the dialog closes; the path keys by OK and
// Cancel.
class CSelfRunningShowDlg : public CAppDialog {
public:
    static constexpr int32_t kHereButtonId = 1637;

    const std::string& GetOutputPath() const { return outputPath_; }
    void SetOutputPath(std::string path) { outputPath_ = std::move(path); }
    const CompressionSettings& GetCompression() const { return compression_; }
    void SetCompression(const CompressionSettings& values) { compression_ = values; }
    ShowOutputSettings& GetSettings() { return settings_; }

    void OnCommand(int32_t id, int32_t code) override;
    // Typing into the path field, which only Browse changes, shows its tooltip at once.
    bool PreTranslateKey(QKeyEvent& event) override;

protected:
    CSelfRunningShowDlg(QWidget* parent, const SelfRunningDialogKind& kind);

    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(DataExchange& exchange) override;
    // The shared controls: enabled while idle, the export's Cancel only while busy.
    void UpdateSharedControls(bool showExportCancel);

    // Asks before replacing an existing program; false when the user says No.
    bool ConfirmOverwrite(const std::string& path);
    // Makes the package at the path in busy mode, on the dialog's worker, and reports a
    // failure (not a stop); `made` runs once it was made.
    void Make(int32_t packageKind, const std::string& finalPath, std::function<void()> made);
    void WritePathKeys();
    // Stores the record and the values, then ends the dialog.
    void Close(int32_t result);
    std::string ShowTitleFileName() const;
    bool IsMaking() const { return making_; }

private:
    void OnBrowse();
    void OnCompressionSettings();
    void OnSettings();
    void OnStopExport();
    // Reports a failure (not a stop); true when the package was made.
    bool ReportMade(SelfRunningResult result);

    SelfRunningDialogKind kind_;
    std::string outputPath_;
    CompressionSettings compression_;
    ShowOutputSettings settings_;
    bool making_ = false;
    bool stopped_ = false;
};

}  // namespace tarveny
