/*
 * Each preset starts from the struct's defaults and names only what differs, so a changed default
 * reaches the presets that leave it out. Two presets copy another and adjust it: an edit to
 * CollectPhotos also changes Wallpaper, and one to Transitions also changes Decorate.
 */
#include "ui/lists/photo_strip_options.h"

namespace tarveny {

PhotoStripOptions PhotoStripOptions::CollectPhotos() {
    return {.normalPictureId = 298,
            .notLoadedPictureId = 299,
            .checkedPictureId = 299,
            .pictures = true,
            .captions = true,
            .selectionMarks = true,
            .drag = true,
            .multiSelection = true};
}

PhotoStripOptions PhotoStripOptions::Wallpaper() {
    PhotoStripOptions options = CollectPhotos();
    options.drag = false;
    options.multiSelection = false;
    return options;
}

PhotoStripOptions PhotoStripOptions::Print() {
    // Designators must keep the order in which the struct declares its fields.
    return {.checkBoxes = true,
            .marginX = 15,
            .rowGap = 10,
            .normalPictureId = 307,
            .notLoadedPictureId = 308,
            .checkedPictureId = 309,
            .pictures = true,
            .captions = true};
}

PhotoStripOptions PhotoStripOptions::Transitions() {
    return {.cellWidth = 94, .cellHeight = 65, .marginX = 6, .marginY = 20, .rowGap = 2, .selectionMarks = true};
}

PhotoStripOptions PhotoStripOptions::Decorate() {
    PhotoStripOptions options = Transitions();
    options.cellWidth = 70;
    options.cellHeight = 60;
    return options;
}

}  // namespace tarveny
