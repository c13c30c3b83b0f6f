#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "pages/music_main_menu.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/services/content_download.h"
#include "ui/services/editing_side_buttons.h"

class QMenu;

namespace tarveny {

enum class MusicLoadResult : int32_t;

class CBitmapView;
class CLinkLabel;
class CPictureCheck;
class SoundFilePlayer;

// Page 4: the show's title and credits, the seconds each photo stays when the show
// advances by itself, and its music, chosen from the music menu (the template's own music,
// an MP3 file, no music, the recent files and the songs of the music folder) and played on
// the page before the show is saved. Every way off the page stops the music first.
class CCreateQuintaloeTabDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 133;
    static constexpr int32_t kTitleId = 1177;
    static constexpr int32_t kDirectedById = 1508;
    static constexpr int32_t kStarringId = 1510;
    static constexpr int32_t kSecondsId = 1311;
    static constexpr int32_t kAutoAdvanceId = 1310;
    static constexpr int32_t kAutoAdvanceLabelId = 1348;
    static constexpr int32_t kMusicLabelId = 1382;
    static constexpr int32_t kMusicNameId = 1381;
    static constexpr int32_t kPlayMusicId = 1438;
    static constexpr int32_t kCreateId = 1091;
    static constexpr int32_t kPreviewId = 1039;
    static constexpr int32_t kSaveId = 1131;
    static constexpr int32_t kTextLimit = 200;

    // Opens the menu at the screen point and gives the chosen command id (0 for none).
    using MenuRunner = std::function<int32_t(QMenu& menu, QPoint at)>;
    // Asks for an MP3 file starting in the folder; empty on Cancel.
    using Mp3Browser = std::function<std::string(QWidget* parent, const std::string& folder)>;

    explicit CCreateQuintaloeTabDlg(QWidget* mainWindow);
    ~CCreateQuintaloeTabDlg() override;

    // Replace the pop-up menu and the file dialog (tests answer them).
    void SetMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }
    void SetMp3Browser(Mp3Browser browser) { mp3Browser_ = std::move(browser); }

    // Reads the music file into the show on the page's worker; once it was taken the show's
    // own music plays, the file becomes the first recent song and done(true) runs. A
    // failure is reported.
    void SetMusicFile(const std::string& path, std::function<void(bool taken)> done = nullptr);
    void OnChooseMusic();
    // Fetches a category song known only by its descriptor, then takes it as the music.
    void StartMusicDownload(const CMusicMenuItem& item);
    void OnCancelDownload();
    void OnBrowseMP3();
    void PlayMusicPreview();
    void StopMusicPreview();
    bool IsPreviewPlaying() const { return playing_; }
    // Saves the show and plays it; refused with an empty title.
    void OnCreate();

    std::string GetTitle() const override { return "Music and Settings"; }
    void OnActivate() override;
    void UpdateControls() override;
    void Apply() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;
    // Saves a modified show ("Back to menu" turns into "Back to play show"); false when
    // the save failed.
    bool SaveChanges() override;

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void DoDataExchange(DataExchange& exchange) override;
    void OnTimer(int32_t id) override;

private:
    void AttachControls();
    void LoadStrings();
    void UpdatePlayButton();
    void UpdateMusicName();
    void ToggleAutoAdvance();
    void RunMusicCommand(int32_t id);
    void TakeDownloadedSong();
    bool TakeMusicResult(const std::string& path, MusicLoadResult result);
    void GoToPage(int32_t index);
    void OnPreview();
    void OnBackToMenu();
    void PlayShow();
    static int32_t RunMusicMenu(QMenu& menu, QPoint at);
    static std::string BrowseForMp3File(QWidget* parent, const std::string& folder);

    EditingSideButtons sideButtons_;
    MenuRunner menuRunner_;
    Mp3Browser mp3Browser_;
    CMusicMainMenu musicMenu_;
    ContentDownload download_;
    std::unique_ptr<SoundFilePlayer> player_;
    CBitmapView* banner_ = nullptr;
    CPictureCheck* autoAdvance_ = nullptr;
    CLinkLabel* musicName_ = nullptr;
    std::string title_;
    std::string directedBy_;
    std::string starring_;
    int32_t seconds_ = 0;
    bool playing_ = false;
    bool playButtonShowsStop_ = false;
    bool filled_ = false;
};

}  // namespace tarveny
