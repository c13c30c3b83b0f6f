#pragma once

#include <QImage>

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/drawing/pixel_rect.h"

class QPainter;

namespace tarveny {

class CThumbItemBase;

// What a load job hands back to the interface thread: the picture at device pixels (its
// device pixel ratio set), whether the source could not be read, and what else the kind
// read beside the picture (a show's title and figures, a bundle's entry count).
struct ThumbResult {
    QImage image;
    bool failed = false;
    // The source was read (an offered template's preview, an empty cell: not failed, yet
    // nothing read).
    bool read = true;
    std::any details;
};

// The work that reads an item's picture on a loader thread. It holds copies of what it
// needs, never the item; it may stop early (with any result) once `cancelled` is set.
using ThumbJob = std::function<ThumbResult(const std::atomic<bool>& cancelled)>;

// Who hears that an item's mark or picture changed: the list that holds it.
class ThumbItemObserver {
public:
    virtual void OnItemChanged(CThumbItemBase& item) = 0;

protected:
    ~ThumbItemObserver() = default;
};

// One cell of a thumbnail list: something that reads a small picture of itself off the
// interface thread (MakeLoadJob, TakeLoadResult), paints it into a cell, gives a caption
// and carries the mark of the photo strips (the selection is the list's). An item lives
// on the interface thread only: its load job works on copies, so nothing of the item is
// shared with a loader thread.
class CThumbItemBase {
public:
    // The box the item's picture is fitted into when it loads, in logical pixels.
    CThumbItemBase(int32_t width, int32_t height);
    virtual ~CThumbItemBase();
    CThumbItemBase(const CThumbItemBase&) = delete;
    CThumbItemBase& operator=(const CThumbItemBase&) = delete;

    // Paints the item into the cell on the background colour, at the painter's device
    // pixels.
    virtual void Draw(QPainter& painter, const PixelRect& cell, uint32_t back) = 0;
    virtual std::string GetPath() const = 0;
    // Frees the picture; a job under way for the old one no longer counts. True when done.
    virtual bool Unload() = 0;
    virtual bool IsLoaded() const = 0;
    // The job that reads the picture for a screen of that scale; empty when there is
    // nothing to read (the item holds its picture from the start, or never has one).
    virtual ThumbJob MakeLoadJob(double devicePixelRatio) = 0;
    // A job's result, taken on the interface thread.
    virtual void TakeLoadResult(ThumbResult result) = 0;
    // The line under the cell.
    virtual std::string GetCaption() const = 0;
    // The picture shown is out of date: the loader reads it again, and the old one shows
    // until the new one comes.
    virtual bool IsStale() const { return false; }
    // Whether Unload leaves the picture in place: a failed item shows its placeholder for
    // good, and an item given its picture has no source to read it again from.
    virtual bool KeepsPicture() const { return false; }

    // Reads the picture at once on the calling thread, as a loader would, for the screen's
    // scale (the main screen's by default): for a page that reads one file through an item.
    // True when the source was read.
    bool Load();
    bool Load(double devicePixelRatio);
    // Changes whenever the item's source or picture is dropped: a job made before is stale.
    uint64_t GetLoadGeneration() const { return generation_; }

    // The photo strips' second highlight, apart from the list's selection.
    bool IsMarked() const { return marked_; }
    void Mark();
    void Unmark();

    int32_t GetThumbWidth() const { return thumbWidth_; }
    int32_t GetThumbHeight() const { return thumbHeight_; }

    // The list that holds the item; null outside a list.
    void SetObserver(ThumbItemObserver* observer) { observer_ = observer; }

protected:
    // Tells the list that the item looks different now.
    void NotifyChanged();
    // A job made before now is stale.
    void NewGeneration() { ++generation_; }

private:
    bool marked_ = false;
    int32_t thumbWidth_;
    int32_t thumbHeight_;
    uint64_t generation_ = 0;
    ThumbItemObserver* observer_ = nullptr;
};

}  // namespace tarveny
