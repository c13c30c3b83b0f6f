#include "ui/lists/photo_strip_options.h"

namespace tarveny {

PhotoStripOptions PhotoStripOptions::CollectPhotos() {
    PhotoStripOptions options;
    options.normalPictureId = 298;
    options.notLoadedPictureId = 299;
    options.checkedPictureId = 299;
    options.pictures = true;
    options.captions = true;
    options.selectionMarks = true;
    options.drag = true;
    options.multiSelection = true;
    return options;
}

PhotoStripOptions PhotoStripOptions::Wallpaper() {
    PhotoStripOptions options = CollectPhotos();
    options.drag = false;
    options.multiSelection = false;
    return options;
}

PhotoStripOptions PhotoStripOptions::Print() {
    PhotoStripOptions options;
    options.checkBoxes = true;
    options.marginX = 15;
    options.rowGap = 10;
    options.normalPictureId = 307;
    options.notLoadedPictureId = 308;
    options.checkedPictureId = 309;
    options.pictures = true;
    options.captions = true;
    return options;
}

PhotoStripOptions PhotoStripOptions::Transitions() {
    PhotoStripOptions options;
    options.cellWidth = 94;
    options.cellHeight = 65;
    options.marginX = 6;
    options.marginY = 20;
    options.rowGap = 2;
    options.selectionMarks = true;
    return options;
}

PhotoStripOptions PhotoStripOptions::Decorate() {
    PhotoStripOptions options = Transitions();
    options.cellWidth = 70;
    options.cellHeight = 60;
    return options;
}

}  // namespace tarveny
