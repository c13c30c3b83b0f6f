/*
 * Offers the authoring tools' batch jobs as buttons. OnCommand turns a click into one handler;
 * three handlers let the author choose an existing folder, starting from the one kept in the
 * profile, and run the packing library's work under a BatchProgressDialog, while clips and music
 * go through their own packer dialogs. The callbacks hold references to the handler's locals, so
 * Run has to finish before the handler returns.
 */
#include "authoring/dialogs/maker_dlg.h"

#include <filesystem>
#include <string>

#include "authoring/dialogs/batch_progress_dialog.h"
#include "authoring/dialogs/clipart_packer_dlg.h"
#include "authoring/dialogs/file_choosers.h"
#include "authoring/dialogs/music_packer_dlg.h"
#include "authoring/packing/artwork_encoding.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/template_making.h"
#include "authoring/packing/website_builder.h"
#include "core/files/path_names.h"
#include "platform/profile.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr std::string_view kMakerSwfSection = "InsertSWF";
constexpr std::string_view kMakerWebSection = "InsertWEB";
constexpr std::string_view kMakerEncodeSection = "EncodeArtwork";
constexpr std::string_view kMakerPathKey = "Path";
constexpr std::string_view kMakerMultiPathKey = "MultiPath";

// The folder chosen from the one stored under the key; empty when the chooser was
// cancelled or the folder does not exist.
std::string ChooseExistingFolder(QWidget* parent, std::string_view section, std::string_view key) {
    const std::string folder = ChooseFolder(parent, AppProfile().GetString(section, key));
    return !folder.empty() && std::filesystem::is_directory(folder) ? folder : std::string();
}

}  // namespace

CMakerDlg::CMakerDlg(QWidget* parent, QuintaloeTemplate& made) : CAppDialog(kTemplateId, parent), made_(made) {
    // A plain dialog: the window system's frame and caption, no skin.
    setWindowFlags(Qt::Dialog);
    setWindowTitle(QStringLiteral("Maker"));
}

// Every movie found under the root is made into the same made_ and saved at once in the callback,
// before the next one replaces it. After the run the template holds the work of the batch, not
// what it held before.
void CMakerDlg::OnMakeTemplates() {
    const std::string root = ChooseExistingFolder(this, kMakerSwfSection, kMakerMultiPathKey);
    if (root.empty()) {
        return;
    }
    BatchProgressDialog progress(this, QStringLiteral("Make template"));
    BatchReport report;
    std::string lastMovie;
    progress.Run([this, &root, &report, &lastMovie](const ProgressCallback& callback) {
        MakeTemplatesFromTree(
            root, made_,
            [&report, &lastMovie](QuintaloeTemplate& made, const std::string& movie) {
                lastMovie = movie;
                SaveTemplateForDownload(made, movie, report);
            },
            callback, report);
    });
    // With no movie made, lastMovie is still empty and the stored movie folder is left alone.
    if (!lastMovie.empty()) {
        AppProfile().SetString(kMakerSwfSection, kMakerPathKey, GetFolderPath(lastMovie));
    }
}

// The packer dialog is not shown here: it lends its folder chooser and its packing, and must
// outlive Run because the callback refers to it.
void CMakerDlg::OnMakeClips() {
    CClipartPackerDlg packer(nullptr);
    const std::string source = packer.ChooseSourceFolder();
    if (source.empty()) {
        return;
    }
    BatchProgressDialog progress(this, QStringLiteral("Make clips/accessories"));
    progress.Run([&packer, &source](const ProgressCallback& callback) { packer.PackSourceFolder(source, callback); });
}

void CMakerDlg::OnMakeMusic() {
    CMusicPackerDlg packer(nullptr);
    packer.DoModal();
}

void CMakerDlg::OnMakeWebsite() {
    const std::string root = ChooseExistingFolder(this, kMakerWebSection, kMakerPathKey);
    if (root.empty()) {
        return;
    }
    AppProfile().SetString(kMakerWebSection, kMakerPathKey, root);
    // Stopping::Refused sets this job apart from the other batches, which use the dialog's
    // default.
    BatchProgressDialog progress(this, QStringLiteral("Make website"), BatchProgressDialog::Stopping::Refused);
    BatchReport report;
    progress.Run([&root, &report](const ProgressCallback& callback) {
        BuildWebsite(root, DiskFileTimes(), callback, report);
    });
}

void CMakerDlg::OnEncodeArtwork() {
    const std::string source = ChooseExistingFolder(this, kMakerEncodeSection, kMakerPathKey);
    if (source.empty()) {
        return;
    }
    BatchProgressDialog progress(this, QStringLiteral("Encode artwork"));
    BatchReport report;
    progress.Run([&source, &report](const ProgressCallback& callback) { EncodeArtwork(source, callback, report); });
    AppProfile().SetString(kMakerEncodeSection, kMakerPathKey, source);
}

// Notifications other than clicks, and clicks on other ids, go to the base class, so the standard
// buttons keep their handling.
void CMakerDlg::OnCommand(int32_t id, int32_t code) {
    if (code != BN_CLICKED) {
        CAppDialog::OnCommand(id, code);
        return;
    }
    switch (id) {
        case kMakeTemplatesId:
            return OnMakeTemplates();
        case kMakeClipsId:
            return OnMakeClips();
        case kMakeMusicId:
            return OnMakeMusic();
        case kMakeWebsiteId:
            return OnMakeWebsite();
        case kEncodeArtworkId:
            return OnEncodeArtwork();
        default:
            CAppDialog::OnCommand(id, code);
    }
}

}  // namespace tarveny
