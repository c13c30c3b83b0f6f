/*
 * Packs MP3 songs into bundles, either a whole source tree at once or one file described in the
 * dialog's fields. Browse fills the fields with guesses from the path, the author corrects them,
 * and OK packs the result. The handlers call Apply before they use or replace the members, so that
 * typed text is not lost.
 */
#include "authoring/dialogs/music_packer_dlg.h"

#include <algorithm>
#include <filesystem>

#include "authoring/dialogs/batch_progress_dialog.h"
#include "authoring/dialogs/file_choosers.h"
#include "authoring/packing/batch_report.h"
#include "authoring/packing/music_packing.h"
#include "core/files/path_names.h"
#include "platform/profile.h"
#include "ui/mfc/data_exchange.h"
#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr std::string_view kMusicPackerSection = "MP3Music";
constexpr std::string_view kMusicPackerPathKey = "Path";
constexpr std::string_view kMusicPackerFolderKey = "Folder";

// For example, "blue_sky.mp3" gives the title "blue sky".
std::string SongTitleOf(const std::string& path) {
    std::string title = RemoveExtension(GetFileName(path));
    std::replace(title.begin(), title.end(), '_', ' ');
    return title;
}

}  // namespace

CMusicPackerDlg::CMusicPackerDlg(QWidget* parent, Start start) : CAppDialog(kTemplateId, parent), start_(start) {
    // A plain dialog: the window system's frame and caption, no skin.
    setWindowFlags(Qt::Dialog);
    setWindowTitle(QStringLiteral("Music Packer"));
}

bool CMusicPackerDlg::OnInitDialog() {
    CAppDialog::OnInitDialog();
    // The controls are brought up to date before the automatic packing, because that opens its
    // chooser and progress window while this dialog is still starting.
    UpdateControls();
    if (start_ == Start::Automate) {
        OnAutomate();
    }
    return true;
}

void CMusicPackerDlg::DoDataExchange(DataExchange& exchange) {
    exchange.Text(kMp3FileId, mp3Path_);
    exchange.Text(kTitleId, title_);
    exchange.Text(kMusicById, musicBy_);
    exchange.Text(kGroupId, group_);
}

void CMusicPackerDlg::UpdateControls() {
    // OK stays disabled until Browse or typed text that was applied has given a path.
    EnableDlgItem(IDOK, !mp3Path_.empty());
    CAppDialog::UpdateControls();
}

void CMusicPackerDlg::OnAutomate() {
    const std::string source =
        ChooseFolder(this, AppProfile().GetString(kMusicPackerSection, kMusicPackerFolderKey));
    if (source.empty() || !std::filesystem::is_directory(source)) {
        return;
    }
    // The folder is stored before the run, so it is remembered however the packing ends.
    AppProfile().SetString(kMusicPackerSection, kMusicPackerFolderKey, source);
    BatchProgressDialog progress(this, QStringLiteral("Music Packer"));
    BatchReport report;
    progress.Run([&source, &report](const ProgressCallback& callback) { PackMusicSourceTree(source, callback, report); });
}

void CMusicPackerDlg::OnBrowse() {
    Apply();
    const std::string mp3 = ChooseFileToOpen(this, "Choose an mp3 file to be used for music",
                                             "MP3 music file (*.mp3)|*.mp3|",
                                             AppProfile().GetString(kMusicPackerSection, kMusicPackerPathKey));
    if (mp3.empty()) {
        return;
    }
    AppProfile().SetString(kMusicPackerSection, kMusicPackerPathKey, GetFolderPath(mp3));
    mp3Path_ = mp3;
    title_ = SongTitleOf(mp3);
    musicBy_ = kUnknownAuthor;
    // The group is the name of the folder holding the song: "Jazz" for "songs/Jazz/blue_sky.mp3".
    group_ = GetFileName(GetFolderPath(mp3));
    UpdateControls();
}

void CMusicPackerDlg::OnOK() {
    Apply();
    BatchReport report;
    // When packing fails the dialog stays open with its fields, so the author can correct them and
    // try again.
    if (PackOneSong(mp3Path_, SongFields{title_, musicBy_, group_}, report)) {
        EndDialog(IDOK);
    }
}

void CMusicPackerDlg::OnCommand(int32_t id, int32_t code) {
    if (code == BN_CLICKED && id == kBrowseId) {
        return OnBrowse();
    }
    if (code == BN_CLICKED && id == kAutomateId) {
        Apply();
        return OnAutomate();
    }
    CAppDialog::OnCommand(id, code);
}

}  // namespace tarveny
