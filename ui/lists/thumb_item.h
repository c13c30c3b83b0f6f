#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/drawing/log_font.h"
#include "ui/lists/thumb_image.h"
#include "ui/lists/thumb_item_base.h"

namespace tarveny {

class Picture;

// The placeholder bitmap of a source that cannot be read (100 × 80).
inline constexpr int32_t kPlaceholderBitmapId = 387;

// What a reader is asked for: the item's path, the box to fit the picture into in device
// pixels, and the screen's scale.
struct ThumbRequest {
    std::string path;
    QSize box;
    double devicePixelRatio = 1.0;
};

// Reads an item's picture on a loader thread; it holds copies only, never the item, and may
// stop early once `cancelled` is set.
using ThumbReader = std::function<ThumbResult(const ThumbRequest& request, const std::atomic<bool>& cancelled)>;

// The readers of the kinds that differ only in their source.
// A picture file fitted into the box: the default.
ThumbResult ReadPictureFile(const ThumbRequest& request, const std::atomic<bool>& cancelled);
// A photo file of the photo browser: its thumbnail from the desktop's shared cache, or its
// first frame decoded fast, upright by its EXIF orientation (LoadPhotoThumbnail).
ThumbResult ReadPhotoFile(const ThumbRequest& request, const std::atomic<bool>& cancelled);
// Nothing: a cell without a picture becomes loaded at its first load, not failed, and draws
// only the background.
ThumbResult ReadNothing(const ThumbRequest& request, const std::atomic<bool>& cancelled);
// JPEG bytes (a package entry's stored preview), copied, decoded at their own size.
ThumbReader ReadJpegBytes(std::span<const uint8_t> jpegBytes);

// What a failed item shows: the placeholder bitmap, or only the background (for the lists
// that mark such items in their own way).
enum class FailedLook { Placeholder = 1, Background };

// An item with a path and a picture: the reader reads the picture fitted into the item's
// box at the screen's device pixels, and it is drawn fitted into its cell. An item without
// a reader has nothing to read: a name never holds a picture.
//
// A source that cannot be read leaves the item failed: it shows its failed look, counts as
// loaded and keeps that look through Unload, so an unreadable file is tried once and never
// holds back the items after it.
class CThumbItem : public CThumbItemBase {
public:
    CThumbItem(std::string path, int32_t width, int32_t height, ThumbReader reader = ReadPictureFile,
               FailedLook failedLook = FailedLook::Placeholder);

    void Draw(QPainter& painter, const PixelRect& cell, uint32_t back) override;
    std::string GetPath() const override { return path_; }
    bool Unload() override;
    bool IsLoaded() const override { return loaded_; }
    ThumbJob MakeLoadJob(double devicePixelRatio) override;
    void TakeLoadResult(ThumbResult result) override;
    // The file name.
    std::string GetCaption() const override;
    bool KeepsPicture() const override { return failed_; }

    bool IsStale() const override { return stale_; }
    // The source changed: the picture is read again while the old one still shows.
    void Refresh();

    bool IsFailed() const { return failed_; }
    // The picture as read (at device pixels); null while not loaded.
    const QImage& GetImage() const { return picture_.GetImage(); }

    // Verdana 12, thin: the "Reading..." text and the texts the items draw.
    static LogFont GetNormalFont();
    // Fills the cell and writes the text centred, hanging from the middle line.
    static void DrawCentredText(QPainter& painter, const PixelRect& cell, uint32_t back, const std::string& text);

protected:
    // The box to read the picture into, in device pixels.
    QSize PixelBox(double devicePixelRatio) const;
    // Takes the picture, loaded, with the failed flag; the next draw shows it.
    void ShowImage(QImage image, bool failed);
    // Loaded and failed cleared, the picture freed, a job under way made stale.
    void ClearPicture();
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
    ThumbReader reader_;
    FailedLook failedLook_;
    CellPicture picture_;
    bool loaded_ = false;
    bool failed_ = false;
    bool stale_ = false;
};

}  // namespace tarveny
