#pragma once

#include <cstdint>
#include <vector>

#include "platform/drawing/pixel_rect.h"

namespace tarveny {

// The rules of the photo strip that painting, clicks and hovering share, without a window.

// The parts of a cell: the thumbnail (inset on a cell picture, else the whole cell), the
// caption line and the check-box band under the thumbnail.
struct PhotoCellParts {
    PixelRect thumbnail;
    PixelRect caption;
    PixelRect checkBand;
};
PhotoCellParts PhotoCellPartsOf(const PixelRect& cell, bool pictures, int32_t captionHeight);

// The selection flags a click works on.
struct PhotoStripMarks {
    bool selected = false;
    bool marked = false;
    bool operator==(const PhotoStripMarks&) const = default;
};

// What the owner hears of a click: nothing, the clicked photo, or that the current photo
// was let go (null).
enum class PhotoStripActivation { None, Item, Null };

// A click on the photo at `index` with the keys held (MK_CONTROL, MK_SHIFT): changes the
// flags in place and says what to tell the owner.
PhotoStripActivation ApplyPhotoStripClick(std::vector<PhotoStripMarks>& marks, int32_t index, uint32_t keys,
                                          bool multiSelection);

// Where a dragged photo would land: before or after a target cell, with the bar that shows
// it. No target: -1.
enum class PhotoDropSide { Before, After };
struct PhotoDrop {
    int32_t target = -1;
    PhotoDropSide side = PhotoDropSide::Before;
    PixelRect bar;
};

// A cell the user can see, with its index.
struct VisiblePhotoCell {
    int32_t index = 0;
    PixelRect cell;
};

// The drop for a drag point: the first visible cell, other than the pressed one, whose
// zone before (10 px left of it to its middle) or after (its middle to 10 px right of it)
// holds the point.
PhotoDrop FindPhotoDrop(PixelPoint dragPoint, const std::vector<VisiblePhotoCell>& cells, int32_t pressed);

// The index the photo at `from` moves to for that drop among `count` photos, or -1 when
// nothing moves (no target, the photo itself, or beyond the ends).
int32_t PhotoDropDestination(int32_t from, const PhotoDrop& drop, int32_t count);

}  // namespace tarveny
