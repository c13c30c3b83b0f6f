#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing/log_font.h"
#include "ui/lists/thumb_image.h"
#include "ui/lists/thumb_item_base.h"

namespace tarveny {

class Picture;

// The placeholder bitmap of a source that cannot be read (100 × 80).
inline constexpr int32_t kPlaceholderBitmapId = 387;

// An item with a path and a picture: the picture file is read fitted into the item's box
// at the screen's device pixels, and drawn fitted into its cell.
//
// A source that cannot be read leaves the item failed: it shows the placeholder bitmap,
// counts as loaded and keeps that look through Unload, so an unreadable file is tried once
// and never holds back the items after it.
class CThumbItem : public CThumbItemBase {
public:
    CThumbItem(std::string path, int32_t width, int32_t height);
    ~CThumbItem() override;

    void Draw(QPainter& painter, const PixelRect& cell, uint32_t back) override;
    std::string GetPath() const override { return path_; }
    bool Unload() override;
    bool IsLoaded() const override { return loaded_; }
    ThumbJob MakeLoadJob(double devicePixelRatio) override;
    void TakeLoadResult(ThumbResult result) override;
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
    // What a cell shows while the item is not loaded.
    virtual std::string StatusText() const { return "Reading..."; }
    // The picture a failed item shows: the placeholder bitmap.
    virtual QImage FailedImage() const;

    // Takes the picture, loaded, with the failed flag; the next draw shows it.
    void ShowImage(QImage image, bool failed);
    // Loaded and failed cleared, the picture freed, a job under way made stale.
    void ClearPicture();
    void SetPath(std::string path) { path_ = std::move(path); }
    CellPicture& MutablePicture() { return picture_; }

private:
    std::string path_;
    CellPicture picture_;
    bool loaded_ = false;
    bool failed_ = false;
    bool stale_ = false;
};

// The placeholder bitmap as an image.
QImage PlaceholderImage();

}  // namespace tarveny
