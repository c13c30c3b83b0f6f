#pragma once

#include <cstdint>

namespace tarveny {

// How a photo strip looks and behaves; each owner of a strip takes one of the presets.
struct PhotoStripOptions {
    // A check box under each photo; captions and dragging are off.
    bool checkBoxes = false;
    int32_t cellWidth = 100;
    int32_t cellHeight = 95;
    // From the list's edges to the first cell.
    int32_t marginX = 10;
    int32_t marginY = 10;
    int32_t rowGap = 5;
    int32_t columnGap = 5;
    // Bitmap resources of the cell: normal, not loaded yet, checked; used with `pictures`.
    int32_t normalPictureId = 0;
    int32_t notLoadedPictureId = 0;
    int32_t checkedPictureId = 0;
    // Cells drawn on their picture, the thumbnail inset.
    bool pictures = false;
    bool captions = false;
    // Corner brackets on the selected photo, frames on the marked ones.
    bool selectionMarks = false;
    // Reordering by drag and drop.
    bool drag = false;
    // Ctrl and Shift clicks extend the marked set.
    bool multiSelection = false;

    static PhotoStripOptions CollectPhotos();
    static PhotoStripOptions Wallpaper();
    static PhotoStripOptions Print();
    static PhotoStripOptions Transitions();
    static PhotoStripOptions Decorate();
};

}  // namespace tarveny
