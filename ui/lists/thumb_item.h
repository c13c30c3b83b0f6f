#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/picture/picture.h"
#include "platform/drawing/log_font.h"
#include "ui/lists/thumb_item_base.h"

namespace tarveny {

class CMemDC;

// The placeholder bitmap of a source that cannot be read (100 × 80).
inline constexpr int32_t kPlaceholderBitmapId = 387;

// Where a picture of w × h lands in a cell: scaled to the cell's smaller ratio (small
// pictures grow), centred, one pixel short on the right and at the bottom, as the lists
// always drew it. Empty for a picture without size.
PixelRect FitPictureIntoCell(const PixelRect& cell, int32_t width, int32_t height);

// An item with a path and a picture: the picture file is loaded fitted into the item's
// box, rendered once into a cached context when it changes and stretched into its cell.
//
// A source that cannot be read leaves the item failed: it shows the placeholder bitmap,
// counts as loaded and keeps that look through Unload, so an unreadable file is tried once
// and never holds back the items after it.
class CThumbItem : public CThumbItemBase {
public:
    CThumbItem(std::string path, int32_t width, int32_t height);
    ~CThumbItem() override;

    void Draw(CDC& dc, const PixelRect& cell, uint32_t back) override;
    std::string GetPath() const override;
    bool Unload() override;
    bool IsLoaded() const override;
    bool Load() override;
    std::string GetCaption() const override;
    bool KeepsPicture() const override { return IsFailed(); }

    bool IsFailed() const;
    // The picture; read it under Lock() while the loader may run.
    const Picture& GetPicture() const { return picture_; }

    // Verdana 12, thin: the "Reading..." text and the texts the items draw.
    static LogFont GetNormalFont();

protected:
    // Reads the source into the picture, on the loader thread outside the item's lock;
    // false when the source cannot be read. The default loads the path as a picture file
    // fitted into the item's box, with all frames.
    virtual bool ReadPicture(Picture& picture);
    // Draws the picture into the new cached rendering (picture-sized, filled with the
    // background). The default draws it whole.
    virtual void RenderPicture(CDC& cache, const Picture& picture, uint32_t back);
    // The colour a new cached rendering is filled with.
    virtual uint32_t CacheBackground(uint32_t back) const { return back; }
    // The size of the cached rendering for the picture.
    virtual PixelRect CacheRect(const Picture& picture) const;
    // What a cell shows while the item is not loaded.
    virtual std::string StatusText() const { return "Reading..."; }
    // The picture a failed item shows: the placeholder bitmap.
    virtual void MakeFailedPicture(Picture& picture) const;

    // Under the lock: the picture becomes a copy of `picture`, loaded and dirty are set and
    // failed takes the value.
    void Publish(const Picture& picture, bool failed, FrameCopy frames = FrameCopy::AllFrames);
    // Under the lock: loaded and failed cleared, the picture freed.
    void ClearPicture();
    // Under the lock: the next draw renders the picture anew.
    void MarkDirty();
    void SetPathLocked(std::string path);
    bool IsLoadedLocked() const { return loaded_; }
    Picture& MutablePicture() { return picture_; }
    // Fills the cell and writes the text centred, hanging from the middle line.
    static void DrawCentredText(CDC& dc, const PixelRect& cell, uint32_t back, const std::string& text);

private:
    std::string path_;
    std::unique_ptr<CMemDC> cache_;
    Picture picture_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool failed_ = false;
};

}  // namespace tarveny
