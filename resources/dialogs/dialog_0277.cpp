// The collect-photos page: the banner, "Add photos" with the buttons that remove and step
// through photos, the photo strip with its scroll bar, the photo counter and the crop hint
// over the photo view, the photo's border colour, rotation, brightness, contrast and
// caption under it, the side and navigation buttons and the progress bar.
#include "resources/dialogs/dialog_tables.h"

namespace tarveny::dialogs {
namespace {
// Places the controls of a 500 by 316 page in two halves: the photo strip and its scroll bar on
// the left up to 250, the selected photo and its settings from 262 to 490. Two sets of bottom
// buttons share one row. Back and Next start hidden because their places, 300 to 356 and 362 to
// 418, cut into "Change music and settings" (282 to 338) and Save (370 to 426). Code that shows
// one set therefore has to hide the other. The photo count starts as the fixed text for 0 and
// needs a new text when photos change.
constexpr ControlTemplate kCollectPhotosControls[] = {
    {1324, ControlClass::Static, "", {8, 4, 200, 30}, kStyleNone},
    {1320, ControlClass::Static, "Number of photos: 0", {262, 38, 200, 10}, kStyleNone},
    {1294, ControlClass::Button, "Add photos", {8, 40, 56, 17}, kStyleTabStop},
    {1307, ControlClass::Button, "X", {70, 40, 22, 17}, kStyleTabStop},
    {1055, ControlClass::Button, "<=", {96, 40, 22, 17}, kStyleTabStop},
    {1054, ControlClass::Button, "=>", {122, 40, 22, 17}, kStyleTabStop},
    {1295, ControlClass::Static, "", {8, 62, 226, 180}, kStyleTabStop},
    {1314, ControlClass::Static, "", {238, 62, 12, 180}},
    {1415, ControlClass::Static, "Drag handles to crop photo", {262, 50, 200, 10}},
    {1299, ControlClass::Static, "", {262, 62, 228, 120}},
    {1964, ControlClass::Static, "Border color", {262, 190, 50, 10}},
    {1963, ControlClass::Static, "", {314, 188, 20, 13}, kStyleNotify | kStyleTabStop},
    {1965, ControlClass::Button, "All", {338, 188, 32, 17}, kStyleTabStop},
    {1181, ControlClass::Button, "Rotate left", {374, 188, 56, 17}, kStyleTabStop},
    {1296, ControlClass::Button, "Rotate right", {434, 188, 56, 17}, kStyleTabStop},
    {1731, ControlClass::Button, "Enhance photo", {434, 170, 56, 17}, kStyleTabStop | kStyleHidden},
    {1317, ControlClass::Static, "Brightness", {262, 212, 44, 10}},
    {1350, ControlClass::Static, "", {308, 212, 70, 9}, kStyleFrame},
    {1318, ControlClass::Static, "Contrast", {384, 212, 36, 10}},
    {1351, ControlClass::Static, "", {420, 212, 70, 9}, kStyleFrame},
    {1347, ControlClass::Static, "Caption", {262, 230, 44, 10}},
    {1297, ControlClass::Edit, "", {308, 228, 182, 13}, kStyleTabStop | kStyleAutoHorizontalScroll},
    {1865, ControlClass::Static, "", {8, 250, 21, 20}, kStyleHidden},
    {1432, ControlClass::Button, "Change photo", {34, 276, 56, 17}, kStyleTabStop},
    {1429, ControlClass::Button, "Edit photo", {96, 276, 56, 17}, kStyleTabStop},
    {1428, ControlClass::Button, "Change template", {158, 276, 56, 17}, kStyleTabStop},
    {1462, ControlClass::Button, "Decorate show", {220, 276, 56, 17}, kStyleTabStop},
    {1430, ControlClass::Button, "Change music and settings", {282, 276, 56, 17},
     kStyleTabStop},
    {1864, ControlClass::Static, "", {344, 250, 21, 20}, kStyleHidden},
    {1129, ControlClass::Button, "Save", {370, 276, 56, 17}, kStyleTabStop},
    {1092, ControlClass::Button, "Back", {300, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1091, ControlClass::Button, "Next", {362, 276, 56, 17}, kStyleTabStop | kStyleHidden},
    {1185, ControlClass::Button, "Back to menu", {436, 276, 56, 17}, kStyleTabStop},
    {1532, ControlClass::Button, "Help", {436, 4, 56, 17}, kStyleTabStop},
    {1325, ControlClass::Static, "", {8, 300, 420, 12}, kStyleNone},
};
}  // namespace

// Control numbers mean something within one dialog, not across them: 1181 is "Rotate left" here,
// "Remove" in the address book and "Clear all" on the print page, so a handler must know which
// template it serves. From 1865 to 1325 the rows match the decorate page in number, place and
// style; change both tables together, or the buttons jump when the user moves between the pages.
// The progress bar ends at 312, leaving 4 units below it.
const DialogTemplate kCollectPhotosDialog = {277, 500, 316, "MS Sans Serif", 8, "",
                                             kCollectPhotosControls};

}  // namespace tarveny::dialogs
