#pragma once

#include <QCursor>

#include <memory>
#include <string>

#include "core/picture/picture.h"
#include "platform/drawing/log_font.h"
#include "platform/drawing/pixel_rect.h"
#include "resources/art/bitmap_art.h"
#include "ui/dialogs/skin_geometry.h"
#include "ui/mfc/cdialog.h"

namespace tarveny {

class CMemDC;

// The frameless, skinned dialog on which every dialog of the program builds. It paints a
// skin bitmap as a nine-slice frame with the caption in it, rounds its window's corners,
// and does its own hit-testing: the close box, in main-window mode the minimise and
// maximise boxes, edge sizing and dragging by the client area. Closing a main window asks
// whether to save the show.
class CSkinDialog : public CDialog {
public:
    CSkinDialog(int32_t templateId, QWidget* parent,
                uint32_t backgroundColor = art::kDialogBackground);
    ~CSkinDialog() override;

    // Skins: loaded from a bitmap resource, a picture file, copied from a picture, or a
    // picture the caller keeps alive. The loaders give false and leave no skin when the
    // bitmap cannot be read.
    bool SetSkinBitmap(int32_t resourceId);
    bool SetSkinBitmapFile(const std::string& path);
    void SetSkinBitmapCopy(const Picture& skin);
    void SetSkinBitmapRef(const Picture* skin);
    void FreeSkinBitmap();
    bool HasSkin() const { return skin_ != nullptr; }
    void SetSkinMode(int32_t mode) { skinMode_ = mode; }
    void SetSkinKeyColor(uint32_t color) { skinKeyColor_ = color; }

    void SetCaption(const std::string& caption);
    const std::string& GetCaption() const { return caption_; }
    void SetMainWindowMode(bool on) { state_.mainWindowMode = on; }
    bool IsMainWindowMode() const { return state_.mainWindowMode; }
    void SetResizable(bool on) { state_.resizable = on; }
    void SetCloseLocked(bool on) { state_.closeLocked = on; }
    void SetSkinHitTesting(bool on) { hitTesting_ = on; }
    void SetMinimumSize(int32_t width, int32_t height);
    int32_t GetMinimumWidth() const { return minimumWidth_; }
    int32_t GetMinimumHeight() const { return minimumHeight_; }
    void SetClosePromptText(std::string text) { closePromptText_ = std::move(text); }
    const std::string& GetClosePromptText() const { return closePromptText_; }
    uint32_t GetBackgroundColor() const { return backgroundColor_; }
    bool IsMaximized() const { return state_.maximized; }
    bool IsBusy() const { return busy_; }

    // The dialogs' large (Verdana 18) and small (Verdana 15) thin fonts.
    const LogFont& LargeFont() const { return largeFont_; }
    const LogFont& SmallFont() const { return smallFont_; }

    // Cursors: a system shape, or one of the program's cursors by resource id.
    void SetCursorShape(Qt::CursorShape shape);
    void SetCursorFromResource(int32_t resourceId);

    // Rounds the window's corners for a window of the rectangle's size; a main window keeps
    // its bottom-right corner square.
    void SetRoundRegion(const PixelRect& rect);
    // Fills the screen's available area less the taskbar allowance at the bottom, remembering where the
    // window was; Restore goes back there, kept on the screen.
    void Maximize();
    void Restore();
    // Keeps the window and the remembered rectangle on the screen.
    void FitToDesktop();
    // Moves the edges of the current sizing kind to the point (client coordinates).
    void TrackResize(int32_t x, int32_t y);
    const PixelRect& GetRestoreRect() const { return restoreRect_; }
    void SetRestoreRect(const PixelRect& rect) { restoreRect_ = rect; }

    // Saves the user's work when the close prompt is answered Yes; true when nothing was
    // lost. The main window forwards it to its current page.
    virtual bool SaveChanges() { return true; }

protected:
    bool OnInitDialog() override;
    void OnEraseBkgnd(CDC& dc) override;
    void OnLButtonDown(uint32_t flags, PixelPoint point) override;
    void OnLButtonUp(uint32_t flags, PixelPoint point) override;
    void OnLButtonDblClk(uint32_t flags, PixelPoint point) override;
    void OnMouseMove(uint32_t flags, PixelPoint point) override;
    void OnSize(int32_t width, int32_t height) override;
    // A click on the close box: a main window asks about the show, others cancel.
    virtual void OnCloseBox();

    // Set by the pages: no window region.
    void SetChildPage(bool on) { childPage_ = on; }
    bool IsChildPage() const { return childPage_; }
    // Set by the progress protocol.
    void SetBusy(bool busy) { busy_ = busy; }
    // The available area of the window's screen (without the desktop's panels).
    PixelRect AvailableScreenRect() const;

private:
    void SetOwnedSkin(std::unique_ptr<Picture> skin);
    void DrawSkin(CDC& dc);
    void MoveToScreenRect(const PixelRect& rect);
    void ApplyCursor(SizingCursor cursor);

    std::unique_ptr<Picture> ownedSkin_;
    const Picture* skin_ = nullptr;
    // The skin's pixels in a context, made on first paint.
    std::unique_ptr<CMemDC> skinContext_;
    std::string caption_;
    std::string closePromptText_ = "Save changes to your show?";
    SkinWindowState state_;
    bool hitTesting_ = false;
    bool childPage_ = false;
    bool busy_ = false;
    bool sizing_ = false;
    int32_t sizingKind_ = -1;
    int32_t minimumWidth_ = 785;
    int32_t minimumHeight_ = 570;
    PixelRect restoreRect_;
    uint32_t backgroundColor_;
    int32_t skinMode_ = 0;
    uint32_t skinKeyColor_ = 0;
    LogFont largeFont_ = LogFont::Of("Verdana", 18, FW_THIN);
    LogFont smallFont_ = LogFont::Of("Verdana", 15, FW_THIN);
};

}  // namespace tarveny
