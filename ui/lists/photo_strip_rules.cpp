/*
 * Decides from plain coordinates and flags what a click or a drag on the strip does. A click
 * changes the marks in place and returns what the owner is to hear. A drag goes through two steps:
 * FindPhotoDrop picks the target cell and side, and PhotoDropDestination turns these into a list
 * index.
 */
#include "ui/lists/photo_strip_rules.h"

#include <algorithm>

#include "ui/mfc/mfc_constants.h"

namespace tarveny {
namespace {

constexpr int32_t kPhotoDropReach = 10;

void DeselectAllMarks(std::vector<PhotoStripMarks>& marks) {
    for (PhotoStripMarks& item : marks) {
        item.selected = false;
    }
}

int32_t FirstSelected(const std::vector<PhotoStripMarks>& marks) {
    const auto found = std::find_if(marks.begin(), marks.end(), [](const PhotoStripMarks& m) { return m.selected; });
    return found == marks.end() ? -1 : static_cast<int32_t>(found - marks.begin());
}

PhotoStripActivation ApplyControlClick(std::vector<PhotoStripMarks>& marks, size_t index) {
    PhotoStripMarks& clicked = marks[index];
    if (clicked.selected) {
        // Both flags go, so the current photo also leaves the marked set; the marks of the others
        // stay.
        clicked = {};
        return PhotoStripActivation::Null;
    }
    if (clicked.marked) {
        clicked.marked = false;
        return PhotoStripActivation::None;
    }
    // Only the selected flags are cleared, so the photos marked earlier stay marked and the set
    // grows by this one.
    DeselectAllMarks(marks);
    clicked.marked = true;
    return PhotoStripActivation::Item;
}

PhotoStripActivation ApplyShiftClick(std::vector<PhotoStripMarks>& marks, int32_t index) {
    // Without a current photo the range runs from the first photo.
    const int32_t anchor = FirstSelected(marks);
    // With no photo selected the anchor is -1: a click on 3 gives the range 0 to 3. With anchor 4,
    // a click on 2 gives 2 to 4.
    const int32_t first = std::max(0, std::min(index, anchor));
    const int32_t last = std::max(index, anchor);
    for (int32_t i = first; i <= last; ++i) {
        PhotoStripMarks& item = marks[static_cast<size_t>(i)];
        // Marks in the range are toggled, except that a photo both marked and selected keeps its
        // mark.
        if (!(item.marked && item.selected)) {
            item.marked = !item.marked;
        }
    }
    // This must follow the loop, which still reads the selected flags.
    DeselectAllMarks(marks);
    // The toggling may have unmarked the clicked photo, so its mark is set again.
    marks[static_cast<size_t>(index)].marked = true;
    return PhotoStripActivation::Item;
}

bool InRows(PixelPoint point, const PixelRect& cell) {
    return point.y >= cell.top && point.y < cell.bottom;
}

}  // namespace

PhotoCellParts PhotoCellPartsOf(const PixelRect& cell, bool pictures, int32_t captionHeight) {
    PhotoCellParts parts;
    // The inset thumbnail is 84 by 63 pixels whatever the cell's size; in a cell 100 wide it
    // leaves 8 pixels on either side.
    parts.thumbnail = pictures ? PixelRect{cell.left + 8, cell.top + 7, cell.left + 92, cell.top + 70} : cell;
    parts.caption = {cell.left + 7, cell.top + 75, cell.right - 10, cell.top + 75 + captionHeight};
    parts.checkBand = {cell.left + 7, cell.top + 80, cell.right - 10, cell.top + 80 + captionHeight};
    return parts;
}

PhotoStripActivation ApplyPhotoStripClick(std::vector<PhotoStripMarks>& marks, int32_t index, uint32_t keys,
                                          bool multiSelection) {
    if (index < 0 || static_cast<size_t>(index) >= marks.size()) {
        return PhotoStripActivation::None;
    }
    // Ctrl is tested first, so it wins when Shift is held too.
    if (multiSelection && (keys & MK_CONTROL) != 0) {
        return ApplyControlClick(marks, static_cast<size_t>(index));
    }
    if (multiSelection && (keys & MK_SHIFT) != 0) {
        return ApplyShiftClick(marks, index);
    }
    for (PhotoStripMarks& item : marks) {
        item = {};
    }
    marks[static_cast<size_t>(index)].marked = true;
    return PhotoStripActivation::Item;
}

PhotoDrop FindPhotoDrop(PixelPoint dragPoint, const std::vector<VisiblePhotoCell>& cells, int32_t pressed) {
    for (const VisiblePhotoCell& visible : cells) {
        const PixelRect& cell = visible.cell;
        if (visible.index == pressed || !InRows(dragPoint, cell)) {
            continue;
        }
        // A cell from x 100 to 200 has its middle at 150: 90 to 149 means before, 150 to 209
        // after. Zones of neighbouring cells can overlap in the gap, where the cell listed first
        // wins.
        const int32_t middle = cell.left + cell.Width() / 2;
        if (dragPoint.x >= cell.left - kPhotoDropReach && dragPoint.x < middle) {
            return {visible.index, PhotoDropSide::Before, {cell.left - 3, cell.top, cell.left - 2, cell.bottom}};
        }
        if (dragPoint.x >= middle && dragPoint.x < cell.right + kPhotoDropReach) {
            return {visible.index, PhotoDropSide::After, {cell.right + 2, cell.top, cell.right + 3, cell.bottom}};
        }
    }
    return {};
}

int32_t PhotoDropDestination(int32_t from, const PhotoDrop& drop, int32_t count) {
    const int32_t target = drop.target;
    if (target < 0 || target == from) {
        return -1;
    }
    // Taking the photo out shifts those behind it down by one. From 5, after 2 gives 3; from 2,
    // before 5 gives 4; from 3, after 2 gives 3 again, so nothing moves.
    const bool after = drop.side == PhotoDropSide::After;
    int32_t destination = target;
    if (target < from && after) {
        destination = target + 1;
    } else if (target > from && !after) {
        destination = target - 1;
    }
    return destination >= 0 && destination < count && destination != from ? destination : -1;
}

}  // namespace tarveny
