// The music of the create-and-share page: the music menu, reading a music file into the
// show, and the preview. The preview always stops the player before its file changes, so
// the scratch "play.mp3" is never rewritten or deleted while it plays. Starting and
// stopping apply the page first, so that text typed just before is kept.
#include "pages/create_quintaloe_tab_dlg.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

#include <filesystem>
#include <system_error>

#include "core/files/path_names.h"
#include "core/files/program_folders.h"
#include "media/sound_file_player.h"
#include "platform/profile.h"
#include "platform/prompt_service.h"
#include "show/document/quintaloe_doc.h"
#include "ui/dialogs/busy_work.h"
#include "ui/services/edited_show.h"

namespace tarveny {
namespace {

// Shares OnTimer with the download's timer, so the two ids have to differ.
constexpr int32_t kPreviewWatchTimer = 20;
constexpr int32_t kPreviewWatchMilliseconds = 250;
constexpr int32_t kTemplateMusicSource = 0;
constexpr int32_t kMusicPageOwnMusicSource = 1;
// Groups from here up are song categories: group 4 is category 0, the recent songs, and group 5 is
// category 1.
constexpr int32_t kRecentGroup = 4;
constexpr int32_t kChooseKind = 2;
constexpr std::string_view kMp3Section = "MP3Music";
constexpr std::string_view kMp3Key = "Path";

std::string PreviewFile() {
    return JoinPath(GetScratchFolder(), "play.mp3");
}

// The message of a music file that could not be taken; empty for one that was.
std::string MusicFailureText(MusicLoadResult result) {
    switch (result) {
        case MusicLoadResult::CannotOpen:
            return "Cannot find the MP3 file!";
        case MusicLoadResult::NoFrames:
            return "MP3 file contain no music data!";
        case MusicLoadResult::UnusableRate:
            return "The MP3 file is not compatible!";
        case MusicLoadResult::NotMp3:
            return "The MP3 file cannot be read properly! Some MP3 settings is not supported by "
                   "Tarveny.Convert it into standard setting for example 192kbps 44.1KH and "
                   "try again.";
        case MusicLoadResult::Loaded:
            return {};
    }
    // Empty text means success to TakeMusicResult, so a new failure value needs a case with its
    // own text.
    return {};
}

}  // namespace

int32_t CCreateQuintaloeTabDlg::RunMusicMenu(QMenu& menu, QPoint at) {
    const QAction* chosen = menu.exec(at);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

std::string CCreateQuintaloeTabDlg::BrowseForMp3File(QWidget* parent, const std::string& folder) {
    QFileDialog dialog(parent, QStringLiteral("Choose an mp3 file to be used for music"),
                       QString::fromStdString(folder), QStringLiteral("MP3 music file (*.mp3)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().front().toStdString();
}

void CCreateQuintaloeTabDlg::OnChooseMusic() {
    Apply();
    // Rebuilt at each opening, so the menu shows the current recent songs and folder contents. The
    // chosen id is decoded against these same categories, so musicMenu_ must not change between
    // here and RunMusicCommand.
    musicMenu_.Build(AppProfile(), GetMusicFolder(), ContentDownload::IsOffered());
    QMenu menu(this);
    musicMenu_.BuildPopup(menu);
    QWidget* label = GetDlgItem(kMusicLabelId);
    const QPoint at = label != nullptr ? label->mapToGlobal(QPoint(0, label->height() + 3))
                                       : mapToGlobal(QPoint(0, 0));
    RunMusicCommand(menuRunner_(menu, at));
    UpdateControls();
}

void CCreateQuintaloeTabDlg::RunMusicCommand(int32_t id) {
    QuintaloeDoc* document = GetEditedShow();
    const MusicMenuCommand command = DecodeMusicMenuCommand(id);
    if (document == nullptr) {
        return;
    }
    if (id == CMusicMainMenu::kTemplateMusicId) {
        document->SetMusicSource(kTemplateMusicSource);
    } else if (id == CMusicMainMenu::kOwnMp3Id) {
        OnBrowseMP3();
    } else if (id == CMusicMainMenu::kNoMusicId) {
        SetMusicFile(JoinPath(GetCDToolsFolder(), "no music.dat"));
    } else if (command.item >= 0 && command.group >= kRecentGroup) {
        const CMusicMenu* category = musicMenu_.GetCategory(command.group - kRecentGroup);
        const CMusicMenuItem* item = category != nullptr ? category->GetAt(command.item) : nullptr;
        if (item == nullptr) {
            return;
        }
        // A recent song is taken straight from its path, and so is an item of the choose kind in
        // another group; what remains has to be downloaded first.
        if (command.group == kRecentGroup || command.kind == kChooseKind) {
            SetMusicFile(item->path);
        } else {
            StartMusicDownload(*item);
        }
    }
}

void CCreateQuintaloeTabDlg::OnBrowseMP3() {
    const std::string path = mp3Browser_(this, AppProfile().GetString(kMp3Section, kMp3Key));
    if (path.empty()) {
        return;
    }
    // The folder is stored before the file is read, so the next browse starts there even if this
    // file is refused.
    AppProfile().SetString(kMp3Section, kMp3Key, GetFolderPath(path));
    SetMusicFile(path);
    UpdateControls();
}

// The music is read (and re-encoded at an unusable rate) on the page's worker; the show takes
// it here when the worker is done, so the page may show the show meanwhile.
void CCreateQuintaloeTabDlg::SetMusicFile(const std::string& path, std::function<void(bool)> done) {
    // With no show, or with the worker already taken, nothing starts; done still hears false, so
    // the caller's clean-up runs.
    if (GetEditedShow() == nullptr || IsBusyWorkRunning()) {
        if (done) {
            done(false);
        }
        return;
    }
    StopMusicPreview();
    using PreparedMusic = std::shared_ptr<QuintaloeDoc::PreparedMusic>;
    // Both lambdas keep their own copy of path, because OnBrowseMP3's string can be gone before
    // the worker ends. The first one touches nothing of the page, as it runs on the worker.
    GetBusyWork().Start<PreparedMusic>(
        [path](const ProgressCallback& progress) { return QuintaloeDoc::PrepareMusicFile(path, progress); },
        [this, path, done = std::move(done)](PreparedMusic prepared) {
            // The show is fetched again, since the one edited at the start may be gone by now;
            // without one the result counts as CannotOpen.
            QuintaloeDoc* document = GetEditedShow();
            const MusicLoadResult result = document != nullptr
                                               ? document->TakePreparedMusic(prepared, path, true)
                                               : MusicLoadResult::CannotOpen;
            const bool taken = TakeMusicResult(path, result);
            if (done) {
                done(taken);
            }
        });
    UpdateControls();
}

bool CCreateQuintaloeTabDlg::TakeMusicResult(const std::string& path, MusicLoadResult result) {
    QuintaloeDoc* document = GetEditedShow();
    const std::string failure = MusicFailureText(result);
    if (document == nullptr || !failure.empty()) {
        if (!failure.empty()) {
            Prompt({PromptKind::Error, failure});
        }
        UpdateControls();
        return false;
    }
    // The source is set first, because UpdateControls, which PlayMusicPreview reaches through
    // Apply, picks the displayed music name by it.
    document->SetMusicSource(kMusicPageOwnMusicSource);
    musicMenu_.AddRecent(path, AppProfile());
    PlayMusicPreview();
    UpdateControls();
    return true;
}

void CCreateQuintaloeTabDlg::PlayMusicPreview() {
    const QuintaloeDoc* document = GetEditedShow();
    player_->Stop();
    const std::string file = PreviewFile();
    // Each step needs the one before: the music is written out, then played, and playing_ is true
    // only if both worked. It is settled before Apply, whose refresh picks the Play or Stop look
    // from it.
    playing_ = document != nullptr && document->WriteMusicFile(file) && player_->Play(file);
    if (playing_) {
        SetTimer(kPreviewWatchTimer, kPreviewWatchMilliseconds);
    }
    Apply();
}

// Also runs when nothing plays, so a missing scratch file must not stop it; the error code keeps
// remove from throwing. The flag is cleared before Apply so that the button returns to Play.
void CCreateQuintaloeTabDlg::StopMusicPreview() {
    player_->Stop();
    std::error_code ignored;
    std::filesystem::remove(PreviewFile(), ignored);
    playing_ = false;
    KillTimer(kPreviewWatchTimer);
    Apply();
}

void CCreateQuintaloeTabDlg::StartMusicDownload(const CMusicMenuItem& item) {
    // The name becomes part of a web address and is therefore percent-encoded. From here the
    // transfer is moved on by the ticks in OnTimer.
    if (download_.Begin(item.path, "/Music/" + PercentEncodePath(item.name), item.size,
                        "Downloading MP3...")) {
        UpdateControls();
    }
}

void CCreateQuintaloeTabDlg::OnCancelDownload() {
    download_.Cancel();
    UpdateControls();
}

// A downloaded song that cannot be used is deleted; one that can no longer needs its
// descriptor, since the menu now finds its bundle.
void CCreateQuintaloeTabDlg::TakeDownloadedSong() {
    const std::string bundle = download_.GetTarget();
    SetMusicFile(bundle, [bundle](bool taken) {
        std::error_code ignored;
        // For a bundle "a.dat", success removes "a.tp3" and failure removes "a.dat". The lambda
        // holds a copy of the name because it can run after this method has returned.
        std::filesystem::remove(taken ? RemoveExtension(bundle) + ".tp3" : bundle, ignored);
    });
}

void CCreateQuintaloeTabDlg::OnTimer(int32_t id) {
    if (id == ContentDownload::kTimerId) {
        const QuintaloeDoc* document = GetEditedShow();
        const ContentDownload::Step step =
            download_.Tick(document != nullptr ? document->GetDownloadBaseUrl() : "");
        // Done hands the file on to be read as music. A refresh follows as soon as the step is no
        // longer Going, so that Cancel can go away.
        if (step == ContentDownload::Step::Done) {
            TakeDownloadedSong();
        }
        if (step != ContentDownload::Step::Going) {
            UpdateControls();
        }
    } else if (id == kPreviewWatchTimer) {
        // UpdateControls has to come first, as it is what clears playing_ when the song has ended.
        UpdateControls();
        if (!playing_) {
            KillTimer(kPreviewWatchTimer);
        }
    }
    CPageDialog::OnTimer(id);
}

}  // namespace tarveny
