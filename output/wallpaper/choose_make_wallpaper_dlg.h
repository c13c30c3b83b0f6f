#pragma once

#include <cstdint>

#include "platform/desktop/desktop_wallpaper.h"
#include "ui/dialogs/page_dialog.h"

namespace tarveny {

class CBitmapView;
class CPhotoLView;
class CPictureCheck;
class CPrintLayoutPreviewWnd;

// Page 14: one photo of the show, as it plays with its decorations, becomes the desktop's
// wallpaper. Choosing a photo in the strip takes its still into the preview (timer 124,
// one step); "Set as wallpaper" writes the still as a new picture file and hands it to the
// desktop's setter with the chosen position (centred at first).
class CChooseMakeWallpaperDlg final : public CPageDialog {
public:
    static constexpr int32_t kTemplateId = 382;
    static constexpr int32_t kHelpContext = 12;
    static constexpr int32_t kStillTimerId = 124;
    static constexpr int32_t kStillMilliseconds = 100;
    static constexpr int32_t kStripId = 1450;
    static constexpr int32_t kSetWallpaperId = 1091;

    explicit CChooseMakeWallpaperDlg(QWidget* mainWindow);

    WallpaperPosition GetPosition() const { return position_; }
    CPhotoLView* GetStrip() const { return strip_; }
    CPrintLayoutPreviewWnd* GetPreview() const { return preview_; }
    bool HasStill() const { return hasStill_; }
    // The photo whose still is wanted or shown.
    int32_t GetStillPhoto() const { return stillPhoto_; }

    void OnActivate() override;
    void OnCommand(int32_t id, int32_t code) override;
    void UpdateControls() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnItemDoubleClicked(CThumbItemBase* item) override;
    void OnShowClosed() override;

protected:
    bool OnInitDialog() override;
    void OnTimer(int32_t id) override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    void AttachControls();
    void ReloadPhotos();
    void StartStill(int32_t photo);
    void TakeStill();
    void ShowNoStill(const char* message);
    void OnSetWallpaper();
    void SetPosition(WallpaperPosition position);
    void LeavePage(int32_t page);

    WallpaperPosition position_ = WallpaperPosition::Centered;
    int32_t stillPhoto_ = 0;
    bool hasStill_ = false;
    bool takingStill_ = false;
    CBitmapView* banner_ = nullptr;
    CPhotoLView* strip_ = nullptr;
    CPrintLayoutPreviewWnd* preview_ = nullptr;
    CPictureCheck* stretchedCheck_ = nullptr;
    CPictureCheck* tiledCheck_ = nullptr;
    CPictureCheck* centeredCheck_ = nullptr;
};

}  // namespace tarveny
