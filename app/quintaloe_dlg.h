#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing/pixel_rect.h"
#include "platform/msvc_random.h"
#include "ui/dialogs/app_dialog.h"
#include "ui/services/main_window_services.h"

namespace tarveny {

class CPageContainer;

// The main window: the page container with the sixteen pages, one shown at a time, and
// the banner strip below them. Its first timer tick does the deferred start-up work
// (maximise, the welcome box or the tip of the day, the container enabled, the show of the
// command line played). Every close (close box, keyboard, taskbar, window menu) takes the
// close box's road: nothing while a page runs a job, the save question when the show
// changed. Escape never closes it.
class CQuintaloeDlg final : public CAppDialog, public MainWindowServices {
public:
    static constexpr int32_t kStartupTimerId = 45;
    static constexpr int32_t kStartupTimerMilliseconds = 10;
    static constexpr int32_t kContainerId = 1000;
    static constexpr int32_t kBannerId = 1323;

    CQuintaloeDlg();
    ~CQuintaloeDlg() override;

    // MainWindowServices
    bool IsCloseAllowed() const override;
    void SetPromptOpen(bool open) override { promptOpen_ = open; }
    bool IsPromptOpen() const override { return promptOpen_; }
    void ShowAboutBox(QWidget* parent) override;
    void BroadcastPhotoChanged(PhotoSlot* photo) override;
    void CloseShow() override;
    void BroadcastShowClosed() override;
    void ShowPage(int32_t index, bool activate) override;
    void PlayAlbum(const std::string& path) override;
    void OpenShow(const std::string& path) override;
    bool DeleteShow(const std::string& path) override;
    PlayerPageServices* GetPlayAlbumPage() override;
    ECardPageServices* GetInsertMessagesPage() override;
    CPageDialog* GetPage(int32_t index) const override;
    void ForwardToCaptureSWF(float captureRate, float secondsPerFrame,
                             const std::string& frameCountList, int32_t showCount,
                             std::span<const int32_t> secondsPerPhoto) override;
    void SaveWindowRect() override;
    void RestoreWindowRect() override;

    bool SaveChanges() override;
    bool PreTranslateKey(QKeyEvent& event) override;
    void OnTimer(int32_t id) override;
    CPageContainer* GetPageContainer() const { return container_; }
    // The window's rectangle before full-size playback.
    const PixelRect& GetSavedWindowRect() const { return savedWindowRect_; }
    // Asks the window to close as the desktop does (Alt+F4, the taskbar).
    void RequestClose();

protected:
    bool OnInitDialog() override;
    void OnSize(int32_t width, int32_t height) override;
    void OnCloseBox() override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void AddPages();
    void PlaceWindow();
    void LayoutWindow();
    void RunStartupTick();
    void MaximizeAtStart();
    void ShowWelcomeOrTip();
    void ShowTipOfTheDay();
    void PlayStartupShow();
    void WarnAboutSeeding();
    void StoreGeometryAndHide();

    CPageContainer* container_ = nullptr;
    QWidget* banner_ = nullptr;
    MsvcRandom random_;
    PixelRect savedWindowRect_;
    bool promptOpen_ = false;
    bool inTimer_ = false;
    bool closeApproved_ = false;
};

// Tells the first tick that the program folder could not be seeded fully, and from where.
void SetSeedingFailure(const std::string& folder);

}  // namespace tarveny
