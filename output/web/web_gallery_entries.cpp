// The gallery entries of the web export and the FTP settings: the export dialog idle and
// exporting, the FTP account and the passive mode dialogs, with sample values. Linked as an
// object library, so that its registration always runs.
#include <memory>

#include "output/web/ftp_account_dlg.h"
#include "output/web/ftp_passive_mode_dlg.h"
#include "output/web/make_html_dlg.h"
#include "ui/gallery/gallery_entries.h"

namespace tarveny {
namespace {

constexpr const char* kSampleWebFolder = "/home/anna/Documents/My Tarveny Shows/Web";

std::unique_ptr<QWidget> MakeHtmlEntry(bool exporting) {
    auto dialog =
        std::make_unique<CMakeHtmlDlg>(nullptr, "Summer_at_the_lake.html", kSampleWebFolder);
    dialog->EnsureInitialized();
    // The compression tip waits for the dialog to show; the gallery shows the dialog alone.
    dialog->KillTimer(CMakeHtmlDlg::kCompressionTipTimer);
    if (exporting) {
        dialog->BeginProgress(false);
        dialog->SetProgress(0.4f, "Compressing music file");
    }
    return dialog;
}

std::unique_ptr<QWidget> FtpAccountEntry() {
    auto dialog = std::make_unique<CFtpAccountDlg>(nullptr);
    dialog->SetFtpSite("ftp.example.org");
    dialog->SetUserName("anna");
    dialog->SetPassword("sample password");
    dialog->SetUploadFolder("/public_html/shows");
    dialog->SetPassiveMode(true);
    return Initialized(std::move(dialog));
}

std::unique_ptr<QWidget> FtpPassiveModeEntry() {
    auto dialog = std::make_unique<CFtpPassiveModeDlg>(nullptr);
    dialog->SetPassiveMode(false);
    return Initialized(std::move(dialog));
}

const bool kWebGalleryRegistered = AddGalleryEntries({
    {"make-html", [] { return MakeHtmlEntry(false); }},
    {"make-html-exporting", [] { return MakeHtmlEntry(true); }},
    {"ftp-account", FtpAccountEntry},
    {"ftp-passive-mode", FtpPassiveModeEntry},
});

}  // namespace
}  // namespace tarveny
