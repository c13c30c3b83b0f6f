#pragma once

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editing/decorate/decorate_page_context.h"
#include "editing/decorate/decorate_photo_strip.h"
#include "editing/decorate/decorate_voices.h"
#include "editing/decorate/decoration_gallery_panel.h"
#include "editing/decorate/decoration_names.h"
#include "editing/decorate/decoration_text_editor.h"
#include "editing/decoration_gallery.h"
#include "ui/dialogs/page_dialog.h"
#include "ui/services/editing_side_buttons.h"

class QMenu;

namespace tarveny {

class CBitmapView;
class CFramedEdit;
class CPhotoLView;
class CPictureCheck;
class CShockwaveFlash;
class CSkinLabel;
class CSkinSlider;
class DecorationItem;
class EditorPreview;
class PhotoSlot;
class PlayerClock;
class QuintaloeDoc;

// Page 13: decorations on the show's photos. The strip picks the photo whose decoration
// movie plays in the Flash control; the movie owns the decorations' positions and the
// selection ("_root.kvcsel"), the page everything else, which it writes into the show's
// decoration items and pushes into the movie as scale and rotation variables. New
// decorations are dragged from the gallery onto the movie.
//
// The page holds the movie, the selected decoration's controls and the layout; its parts
// are the photo strip (DecoratePhotoStrip), the gallery with dropping and inserting
// (DecorationGalleryPanel), a bubble's text (DecorationTextEditor) and the sounds and
// voices (DecorateVoices), each on the DecoratePageContext the page gives them. The
// page's own buttons are connected to their slots; the labels' clicks and the side row
// shared with the other editing pages come through OnCommand.
//
// Timers: 10 polls the movie (positions and selection, every 200 ms after the first
// tick, which fills the strip); 124 waits for a loaded movie to be ready and sends it to
// "SpriteInsert"; 12 rebuilds the movie once a bubble's text has not changed for 300 ms.
// A tick does nothing while another is handled or a pop-up of the page is open.
class CDecorateAlbumTab final : public CPageDialog, public DecorationGalleryOwner, private DecoratePageContext {
public:
    static constexpr int32_t kTemplateId = 345;
    static constexpr int32_t kHelpContext = 4;
    static constexpr int32_t kPollTimerId = 10;
    static constexpr int32_t kTextTimerId = 12;
    static constexpr int32_t kMovieReadyTimerId = 124;
    static constexpr int32_t kFlashId = 1052;
    static constexpr int32_t kStripId = 1450;
    static constexpr int32_t kStripBarId = 1581;
    static constexpr int32_t kNextPhotoId = 1451;
    static constexpr int32_t kPreviousPhotoId = 1181;
    static constexpr int32_t kGalleryId = 1454;
    static constexpr int32_t kGalleryBarId = 1455;
    static constexpr int32_t kCategoryLabelId = 1463;
    static constexpr int32_t kClipArtModeId = 1556;
    static constexpr int32_t kSoundModeId = 1558;
    static constexpr int32_t kBubbleModeId = 1557;
    static constexpr int32_t kVoiceModeId = 1559;
    static constexpr int32_t kRecordNewVoiceId = 1566;
    static constexpr int32_t kImportId = 1768;
    static constexpr int32_t kObjectLabelId = 1700;
    static constexpr int32_t kForwardId = 1053;
    static constexpr int32_t kBehindId = 1056;
    static constexpr int32_t kDeleteId = 1460;
    static constexpr int32_t kHintId = 1457;
    static constexpr int32_t kScaleLabelId = 1459;
    static constexpr int32_t kScaleSliderId = 1458;
    static constexpr int32_t kRotateLabelId = 1524;
    static constexpr int32_t kRotateSliderId = 1525;
    static constexpr int32_t kFlipLabelId = 1534;
    static constexpr int32_t kFlipCheckId = 1682;
    static constexpr int32_t kLoopLabelId = 1578;
    static constexpr int32_t kLoopCheckId = 1683;
    static constexpr int32_t kTextLabelId = 1536;
    static constexpr int32_t kTextEditId = 1535;
    static constexpr int32_t kColor1Id = 1903;
    static constexpr int32_t kColor2Id = 1904;
    static constexpr int32_t kAlignLeftId = 1900;
    static constexpr int32_t kAlignCentreId = 1901;
    static constexpr int32_t kAlignRightId = 1902;
    static constexpr int32_t kMoreSettingsId = 1695;
    static constexpr int32_t kPlayId = 1541;
    static constexpr int32_t kRecordId = 1542;
    static constexpr int32_t kZoomInId = 1551;
    static constexpr int32_t kZoomOutId = 1552;
    static constexpr int32_t kZoomResetId = 1553;
    static constexpr int32_t kBannerId = 1461;
    static constexpr int32_t kSaveId = 1129;
    static constexpr int32_t kMaxTextCharacters = 182;

    // Shows the menu at the point and gives the number of the chosen entry (0: none);
    // tests choose for the user.
    using MenuRunner = std::function<int32_t(QMenu& menu, QPoint at)>;

    explicit CDecorateAlbumTab(QWidget* mainWindow);
    ~CDecorateAlbumTab() override;

    void SetMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }
    // The Flash control's play time, given before the page is created (tests and the
    // gallery step a hand-set clock); a steady clock otherwise.
    void UseFlashClock(std::shared_ptr<const PlayerClock> clock) { flashClock_ = std::move(clock); }
    // The voice dialog's clock (tests set it by hand); the monotonic clock otherwise.
    void UseRecordingClock(std::function<int64_t()> clock) { voices_.UseRecordingClock(std::move(clock)); }

    std::string GetTitle() const override { return "Decorate Show"; }
    void OnActivate() override;
    void OnTimer(int32_t id) override;
    void UpdateControls() override;
    void Apply() override;
    bool SaveChanges() override;
    void Layout(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
    void OnCommand(int32_t id, int32_t code) override;
    bool PreTranslateKey(QKeyEvent& event) override;
    void OnItemDoubleClicked(CThumbItemBase* item) override;
    void OnSliderChanged(int32_t position, CSkinSlider* slider, int32_t final) override;
    void OnPhotoChanged(PhotoSlot* photo) override;
    void OnShowClosed() override;
    void OnDestroyPage() override;
    // Stops the timers, the movie and the sound, then shows the page.
    void GoToPage(int32_t page, bool activate);

    // The gallery's requests.
    void FillGallery() override;
    void DropDecoration(int32_t screenX, int32_t screenY, CThumbItemBase* item, int32_t entryIndex) override;
    void OnZoomReset() override;
    void InsertDecorationAt(CThumbItemBase* item, const PixelRect& flashRect, int32_t entryIndex,
                            double stageX, double stageY) override;

    // The movie exchange.
    void CheckMovieReady();
    // Reads the positions the movie reports and writes the scales and turns; true when a
    // position changed.
    bool ReadItemGeometry();
    // The number in "_root.kvcsel"; -1 without a selected photo or while saving.
    int32_t GetSelectedIndex() const;
    DecorationItem* GetSelectedDecoration() const override;
    int32_t GetSelectedPhotoIndex() const override;
    bool AddDecorationToPhoto(const std::string& file, int32_t variant, double stageX, double stageY,
                              bool refresh) override;

    const std::string& GetCategory() const { return gallery_.Category(); }
    bool IsInitialised() const { return initialised_; }
    CShockwaveFlash* GetFlash() const { return flash_; }
    CPhotoLView* GetStrip() const { return strip_.Strip(); }
    CDecorationGallery* GetGallery() const { return gallery_.Gallery(); }
    CSkinSlider* GetScaleSlider() const { return scaleSlider_; }
    CSkinSlider* GetRotationSlider() const { return rotationSlider_; }
    CFramedEdit* GetTextEdit() const { return text_.Edit(); }
    // The number of movies loaded so far (each a rebuild of the photo's movie).
    int32_t GetMovieLoadCount() const { return movieLoads_; }

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;

private:
    // The page's repaint guard for a scope: the outermost scope repaints the page once.
    class RepaintGuard {
    public:
        explicit RepaintGuard(CDecorateAlbumTab& page) : page_(page), entered_(!page.EnterRepaintGuard()) {}
        ~RepaintGuard() { page_.LeaveRepaintGuard(entered_); }
        RepaintGuard(const RepaintGuard&) = delete;
        RepaintGuard& operator=(const RepaintGuard&) = delete;

    private:
        CDecorateAlbumTab& page_;
        bool entered_;
    };

    // DecoratePageContext
    CAppDialog& PageDialog() override { return *this; }
    QuintaloeDoc* Document() const override;
    PhotoSlot* SelectedSlot() const override;
    int32_t UsedPlaces(int32_t photo) const override;
    DecorationItem* DecorationAt(int32_t photo, int32_t place) const override;
    std::string SelectionText() const override;
    void SetSelectionText(const std::string& text) override;
    void LoadPhotoMovie(PhotoSlot* slot, bool selectFirst) override;
    bool IsWorking() const override;
    void PausePolling() override;
    void ResumePolling() override;
    void WaitForTextToSettle() override;
    void RefreshControls() override { UpdateControls(); }
    void WithOneRepaint(const std::function<void()>& change) override;
    void ShowError(const std::string& text) override;
    int32_t RunMenu(QMenu& menu, QPoint at) override { return menuRunner_(menu, at); }
    bool OpenPopup() override;
    void ClosePopup(bool wasOpen) override;

    // decorate_album_tab_dlg.cpp: creation, timers, commands, saving and leaving
    void AttachControls();
    void ConnectButtons();
    void ShowTipOnce();
    void OnPollTick();
    void OnTextSettled();
    void SaveShow();
    void BackToMenu();
    void StopMovieAndSound();
    // decorate_album_tab_movie.cpp: the movie exchange, the control refresh and painting
    void HideDecorationControls();
    bool EnterRepaintGuard();
    void LeaveRepaintGuard(bool wasEntered);
    void InvalidateAll();
    void ShowDecorationControls(const DecorationItem* decoration);
    void ShowDecorationValues(const DecorationItem& decoration);
    void LayOutAfterSelectionChange(const DecorationItem* decoration, int32_t index);
    // decorate_album_tab_editing.cpp: the selected decoration's editing and the layout
    PixelRect FlashScreenRect() const;
    void OnDeleteItem();
    void SwapWithPlace(int32_t offset);
    void OnObjectMenu();
    void ToggleFlip();
    void ToggleLoop();
    void LayoutObjectColumn(int32_t objectLeft, int32_t top);
    void LayoutMovieRows(int32_t left, int32_t top);

    EditingSideButtons sideButtons_;
    MenuRunner menuRunner_;
    std::shared_ptr<const PlayerClock> flashClock_;
    std::unique_ptr<EditorPreview> preview_;
    DecoratePhotoStrip strip_;
    DecorationGalleryPanel gallery_;
    DecorationTextEditor text_;
    DecorateVoices voices_;
    bool initialised_ = false;
    int32_t lastSelection_ = -1;
    int32_t loadedPhoto_ = -1;
    bool selectFirst_ = false;
    bool repaintGuard_ = false;
    bool erasePending_ = false;
    bool flashReady_ = true;
    bool inTimer_ = false;
    int32_t lastSubKind_ = -1;
    int32_t lastLayoutIndex_ = -2;
    int32_t movieLoads_ = 0;
    // The decoration whose values the controls show; Apply writes only into it.
    const DecorationItem* shownDecoration_ = nullptr;
    CShockwaveFlash* flash_ = nullptr;
    CSkinLabel* objectLabel_ = nullptr;
    CSkinSlider* scaleSlider_ = nullptr;
    CSkinSlider* rotationSlider_ = nullptr;
    CPictureCheck* flipCheck_ = nullptr;
    CPictureCheck* loopCheck_ = nullptr;
    CBitmapView* banner_ = nullptr;
};

}  // namespace tarveny
