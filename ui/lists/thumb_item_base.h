#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

class CDC;

// One cell of a thumbnail list: something that loads a small picture of itself on the
// list's loader thread, draws it into a cell on the interface thread, gives a caption and
// carries the selection flags.
//
// Load, Unload and IsLoaded run on the loader thread (under the list lock); Draw,
// SetVisible and GetCaption on the interface thread. The item's own lock guards its
// picture and load state; the selection flags and the visible flag are atomic, so the
// loader can read them while the interface changes them.
class CThumbItemBase {
public:
    // The box the item's picture is fitted into when it loads.
    CThumbItemBase(int32_t width, int32_t height);
    virtual ~CThumbItemBase();
    CThumbItemBase(const CThumbItemBase&) = delete;
    CThumbItemBase& operator=(const CThumbItemBase&) = delete;

    // Paints the item into the cell on the background colour.
    virtual void Draw(CDC& dc, const PixelRect& cell, uint32_t back) = 0;
    virtual std::string GetPath() const = 0;
    // Frees the picture to stay within the list's budget; true when done.
    virtual bool Unload() = 0;
    virtual bool IsLoaded() const = 0;
    // Reads the picture; true when the source was read.
    virtual bool Load() = 0;
    // The line under the cell.
    virtual std::string GetCaption() const = 0;
    // Whether Unload leaves the picture in place: a failed item shows its placeholder for
    // good, and an item given its picture has no source to read it again from.
    virtual bool KeepsPicture() const { return false; }

    bool IsSelected() const { return selected_; }
    // Selects and makes the item the anchor of range selections.
    void Select();
    // Deselects and clears the anchor.
    void Deselect();
    bool IsMarked() const { return marked_; }
    void Mark() { marked_ = true; }
    void Unmark() { marked_ = false; }
    bool IsAnchor() const { return anchor_; }
    void SetAnchor(bool anchor) { anchor_ = anchor; }
    bool IsVisible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The item's lock, for a caller that reads or changes several values at once.
    void Lock() const { mutex_.lock(); }
    void Unlock() const { mutex_.unlock(); }

    int32_t GetThumbWidth() const { return thumbWidth_; }
    int32_t GetThumbHeight() const { return thumbHeight_; }

protected:
    std::recursive_mutex& Mutex() const { return mutex_; }

private:
    std::atomic<bool> visible_ = false;
    std::atomic<bool> selected_ = false;
    std::atomic<bool> marked_ = false;
    std::atomic<bool> anchor_ = false;
    mutable std::recursive_mutex mutex_;
    int32_t thumbWidth_;
    int32_t thumbHeight_;
};

}  // namespace tarveny
